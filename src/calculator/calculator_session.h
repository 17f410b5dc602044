#pragma once
// What one keypad key does: the calculator's expression buffer in, the new
// buffer, the line it adds to the history and the display's text out. The
// calculator tab only applies this to its widgets.

#include <QString>
#include <optional>

namespace mirvola {

struct KeyEffect {
  QString buffer;                       // the expression buffer after the key
  std::optional<QString> history_line;  // appended to the history, after "=" only
  QString shown;                        // the display's text for the new buffer
};

// `key` is the caption of the key pressed (key_captions.h): clear, backspace,
// percent and equals act, any other caption is appended; `error_text` is the
// current language's text for a failed "=".
KeyEffect press_key(const QString &buffer, const QString &key, const QString &error_text);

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
