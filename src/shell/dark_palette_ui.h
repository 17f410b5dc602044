#pragma once
// The window's colours, in one place: the application palette
// (appearance_ui.cpp), the dark style's own drawing (dark_style_ui.cpp), the
// header, the calculator's keys and the cue lines all take them from here.

#include <QColor>

namespace mirvola::dark_palette {

inline const QColor kWindow(0x24, 0x24, 0x24);
inline const QColor kBase(0x34, 0x36, 0x38);
inline const QColor kText(0xdc, 0xe4, 0xee);
inline const QColor kMutedText(0x8a, 0x8f, 0x96);
inline const QColor kButton(0x2b, 0x2d, 0x30);  // also the panes behind the forms
// Buttons, selections and the current entry of an open list.
inline const QColor kAccent(0x1f, 0x6a, 0xa5);

inline const QColor kField(0x1d, 0x1e, 0x20);
inline const QColor kReadOnlyField(0x26, 0x28, 0x2b);
inline const QColor kFieldBorder(0x8f, 0x95, 0x9e);
inline const QColor kFocusRing(0x5e, 0xb1, 0xff);
inline const QColor kButtonFocusRing(0xe8, 0xf1, 0xff);
inline const QColor kPaneBorder(0x3c, 0x3f, 0x44);
// The program's name above the language bar.
inline const QColor kHeader(0x00, 0xff, 0xcc);

// The calculator's keys by class, each a fill and its hover: "=", the keys
// that clear or take back ("C", "←"), and the digits and operators.
inline const QColor kEqualsKey(0x00, 0xcc, 0x66);
inline const QColor kEqualsKeyHover(0x00, 0xb3, 0x5c);
inline const QColor kControlKey(0xff, 0x44, 0x44);
inline const QColor kControlKeyHover(0xe6, 0x3b, 0x3b);
inline const QColor kInputKey(0x1f, 0x53, 0x8d);
inline const QColor kInputKeyHover(0x1a, 0x46, 0x77);

// Lines that warn: the calculator's line that says why a key or text was not
// taken, the mark on a typed character that is no key, and rates that have
// grown old.
inline const QColor kCue(0xff, 0xb0, 0x60);

}  // namespace mirvola::dark_palette
