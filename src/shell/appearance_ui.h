#pragma once
// Process-wide look, set by the entry point before any window exists.

#include <QString>

namespace mirvola {

// "dark" or "light": the Fusion style with a matching palette.
void set_appearance_mode(const QString &mode);
// "blue": the accent of buttons, selections, focus and combo boxes.
void set_default_color_theme(const QString &theme);

}  // namespace mirvola
