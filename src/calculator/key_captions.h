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

}  // namespace mirvola::key_caption
