#pragma once
// What one keypad key does: the calculator's expression buffer in, the new
// buffer, the line it adds to the history and the display's text out. The
// calculator tab only applies this to its widgets.

#include <QString>

#include <optional>

namespace mirvola {

struct KeyEffect {
  QString buffer;                      // the expression buffer after the key
  std::optional<QString> history_line;  // appended to the history, after "=" only
  QString shown;                       // the display's text for the new buffer
};

// `key` is the caption of the key pressed ("C", "←", "%", "=" or a character to
// append); `error_text` is the current language's text for a failed "=".
KeyEffect press_key(const QString &buffer, const QString &key, const QString &error_text);

// The buffer as the display shows it: "*" as "×", "/" as "÷".
QString display_text(const QString &buffer);

}  // namespace mirvola
