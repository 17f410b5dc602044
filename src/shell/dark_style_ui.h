#pragma once
// The dark look of every control, drawn by a style of our own over Fusion.
// A style sheet would give the same look, but Qt then works out and keeps a
// set of rules for every widget, which costs start-up time and several MiB.

#include <QColor>

class QStyle;

namespace mirvola {

// Fields are darker than the pane and carry a border of at least 3:1 contrast
// to what surrounds them; every focusable control shows a light ring when it
// has focus; a pressed button darkens where a hovered one lightens. `accent`
// fills buttons and selections. Fonts are never changed.
QStyle *make_dark_style(const QColor &accent);

}  // namespace mirvola
