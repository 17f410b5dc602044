#pragma once
// What keypad keys do: the calculator's expression buffer in, the new buffer,
// the lines they add to the history, the display's text and how a screen
// reader is told of its change out. The calculator tab only applies this to
// its widgets.

#include <QString>
#include <QStringList>
#include <QStringView>
#include <optional>

#include "calculator/calculator_cues.h"

namespace mirvola {

// A change of a text as a screen reader is told of it: `removed` at
// `position` gave way to `inserted`. Both empty: nothing changed.
struct TextChange {
  qsizetype position = 0;
  QString removed;
  QString inserted;

  friend bool operator==(const TextChange &, const TextChange &) = default;
};

struct KeyEffect {
  QString buffer;             // the expression buffer after the keys
  QStringList history_lines;  // added to the history, one for each successful "="
  QString shown;              // the display's text for the new buffer
  // From the display's text before the keys to `shown`: appending keys insert
  // at the end, "←" removes what it took, "C" removes everything, and "=" and
  // "%" replace the whole text with their result.
  TextChange change;
  std::optional<Cue> cue;  // a key that changed nothing, and why
  QString left_out;        // the gap still in the expression after the keys (press_keys)
};

// Presses the keys `keys`, one caption per character (key_captions.h), in
// order: clear, backspace, percent and equals act, any other caption is
// appended. `error_text` is the current language's text for a failed "=".
// `left_out` is a typed character that was refused from the expression in the
// buffer (leaves_a_gap): while there is one, "=" computes nothing and gives
// the cue, so "(2+3)×4" never yields 2+3×4; "C", "←" and a "%" that acts end
// it. A run of keys costs time in proportion to its length, as one key does.
KeyEffect press_keys(const QString &buffer, QStringView keys, const QString &error_text,
                     const QString &left_out = {});

// The display shows at most this many characters. Laying out a line costs
// time in proportion to its length at every key press, and no display shows
// more than a line's width anyway.
constexpr qsizetype kDisplayedCharacters = 2000;

// The buffer in the keypad's signs, whole: "*" as "×", "/" as "÷". What
// copying the display gives.
QString keypad_text(const QString &buffer);

// The buffer as the display shows it: its keypad_text, or for a buffer longer
// than kDisplayedCharacters, "…" and the end of it.
QString display_text(const QString &buffer);

}  // namespace mirvola
