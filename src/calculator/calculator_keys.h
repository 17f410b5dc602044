#pragma once
// Which calculator key a key typed on the keyboard stands for. Typed keys are
// pressed through the same session as clicks, so the buffer, the history and
// the spoken result are the same either way.

#include <QString>
#include <Qt>
#include <optional>

namespace mirvola {

// The caption of the calculator key that the keyboard key `key` (a Qt::Key)
// with `modifiers` and the typed `text` presses: "7", "÷", "=", "←", "C", ...
// Nothing for a key the calculator does not take, and nothing under Ctrl, Alt
// or Meta, so the window's own shortcuts (Ctrl+Tab, Ctrl+C) stay theirs.
std::optional<QString> calculator_key(int key, Qt::KeyboardModifiers modifiers,
                                      const QString &text);

}  // namespace mirvola
