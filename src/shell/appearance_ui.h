#pragma once
// Process-wide look, set by the entry point before any window exists.

#include <QString>

class QComboBox;

namespace mirvola {

// "dark" or "light": the Fusion style with a matching palette.
void set_appearance_mode(const QString &mode);
// "blue": the accent of buttons, selections, focus and combo boxes.
void set_default_color_theme(const QString &theme);

// Gives the parts of `box` that the style sheet treats as belonging to the box
// (its edit field and the frame of its list) rules of their own. Qt keeps what
// it works out for such parts after they are gone unless they carry a style
// sheet; with one, the record ends with the box.
void style_combo_box_parts(QComboBox *box);

}  // namespace mirvola
