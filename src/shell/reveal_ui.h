#pragma once
// Brings what an action just wrote into view: each tab scrolls when the window
// is smaller than its content, and a result below the fold looks as if the
// action did nothing.

#include <QList>

class QWidget;

namespace mirvola {

// Scrolls the scroll area that holds `widgets` so the rectangle around all of
// them is in view; where it is taller than the view, its top is. Pending
// layout changes (a longer result line) are applied first. Widgets that are
// not inside a scroll area, and null ones, are left alone.
void reveal(const QList<QWidget *> &widgets);

}  // namespace mirvola
