#pragma once
// Why the calculator did not take a key or a text, and what it says about it
// in the interface language: a line under the display that a screen reader
// hears too. Nothing the user types or pastes is ever dropped without one.

#include <QString>
#include <QStringList>
#include <optional>

namespace mirvola {

enum class Refusal {
  NotAKey,              // a typed or pasted character the keypad has no key for
  PercentNeedsANumber,  // "%" on a buffer that is not a single number
  TooLongToPaste,       // a clipboard text beyond kMaxPastedCharacters
  NothingToPaste,       // a clipboard without text
  LeftOut,              // "=" or "%" on an expression that holds a refused typed character
};

struct Cue {
  Refusal reason;
  QString character;  // for NotAKey and LeftOut: the character, whole (a surrogate pair stays one)

  friend bool operator==(const Cue &, const Cue &) = default;
};

// A paste longer than this is refused whole before it is looked at: the
// longest integer result (about 4932 digits) and an expression of a few of
// them fit many times over, while a stray megabyte of text never reaches the
// buffer.
inline constexpr qsizetype kMaxPastedCharacters = 100'000;

// The cue's line in `language` ("en", "ru", ...); English for a language
// outside the interface's. A space is named by its word ("space"), another
// character that does not show (a line break, a tab) by its code point, "U+000A".
QString cue_text(const QString &language, const Cue &cue);

// What the keypad's display holds, as a screen reader is told after a key that
// was pressed away from it: its text, or the word for empty.
QString spoken_display(const QString &language, const QString &shown);

// The history's menu item that puts a line's result in the display, in `language`.
QString use_result_text(const QString &language);

}  // namespace mirvola
