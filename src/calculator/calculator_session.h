#pragma once
// What keypad keys and typed text do: the calculator's expression buffer in,
// the new buffer, the lines they add to the history, the display's text and
// how a screen reader is told of its change out. The calculator tab only
// applies this to its widgets.
//
// The expression is what was typed, shown whole: a typed character the keypad
// has no key for is kept where it was typed (its place is in `refused`) and
// marked in the display, with the cue line under it, for as long as it is in
// the buffer. While one is there, "=" and "%" compute nothing, so the
// evaluator never reads one and "(2+3)×4" never yields 2+3×4. Such characters
// are only ever added at the end, and only "←" (the last character, whatever
// it is) and "C" take them away.

#include <QList>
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

// `length` UTF-16 units of a text from `start`.
struct TextSpan {
  qsizetype start = 0;
  qsizetype length = 0;

  friend bool operator==(const TextSpan &, const TextSpan &) = default;
};

struct KeyEffect {
  QString buffer;  // the expression buffer after the keys
  // Where in `buffer` each typed character the keypad has no key for starts,
  // in order.
  QList<qsizetype> refused;
  QStringList history_lines;  // added to the history, one for each successful "="
  QString shown;              // the display's text for the new buffer
  QList<TextSpan> marked;     // the refused characters in `shown`, which the display marks
  // From the display's text before the keys to `shown`: appending keys insert
  // at the end, "←" removes what it took, "C" removes everything, and "=" and
  // "%" replace the whole text with their result.
  TextChange change;
  // The line under the display: why the last key did nothing, else which
  // character the expression holds that is no key; none hides the line.
  std::optional<Cue> cue;
  bool cue_is_new = false;  // the keys gave the cue, so a screen reader is told it
};

// Presses the keys `keys`, one caption per character (key_captions.h), in
// order: clear, backspace, percent and equals act, any other caption is
// appended. `error_text` is the current language's text for a failed "=";
// `refused` is where the buffer holds refused characters (KeyEffect). With no
// keys, the effect shows the expression as it stands (after a rebuild). A run
// of keys costs time in proportion to its length, as one key does.
KeyEffect press_keys(const QString &buffer, QStringView keys, const QString &error_text,
                     const QList<qsizetype> &refused = {});

// Types `text` from the keyboard: each character presses the keys it stands
// for (captions_of_character, calculator_keys.h), "e" or "E" after a
// number's digits is its exponent mark, white space is told and left out,
// and any other character goes into the expression refused, with the cue.
KeyEffect type_text(const QString &buffer, QStringView text, const QString &error_text,
                    const QList<qsizetype> &refused = {});

// Puts the result of `history_line` (one of history_lines, "12×3 = 36") in
// place of the buffer, as "=" leaves one: the next key goes on from it.
KeyEffect recall_result(const QString &buffer, const QString &history_line);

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
