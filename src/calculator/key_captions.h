#pragma once
// The captions of the calculator's keys other than the digits, which are their
// own. The keypad shows them, typed keys press them, the session acts on them
// and the evaluator reads the keypad's signs: each is written here alone.

namespace mirvola::key_caption {

inline constexpr char16_t kClear = u'C';
inline constexpr char16_t kBackspace = u'\u2190';
inline constexpr char16_t kPercent = u'%';
inline constexpr char16_t kEquals = u'=';
inline constexpr char16_t kDivide = u'\u00f7';
inline constexpr char16_t kTimes = u'\u00d7';
inline constexpr char16_t kMinus = u'-';
inline constexpr char16_t kPlus = u'+';
inline constexpr char16_t kPoint = u'.';
// No key of its own: a typed "e" or "E" right after a number's digits, written
// as number_text writes it ("1.5e-05"), so every number shown can be typed back.
inline constexpr char16_t kExponent = u'e';

}  // namespace mirvola::key_caption
