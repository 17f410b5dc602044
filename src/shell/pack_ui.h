#pragma once
// Adds widgets to a box layout one after another, each with its own outer
// margins, stretched along either axis or kept at its natural size.

#include <QMargins>

class QBoxLayout;
class QWidget;

namespace mirvola {

enum class Fill { None, X, Y, Both };

struct Placement {
  QMargins outer;          // space outside the widget: left, top, right, bottom
  Fill fill = Fill::None;  // stretch the widget across its slot
  bool expand = false;     // the slot takes the box's spare room
  // With Fill::None, where the widget stands across the box: centred by
  // default, or Qt::AlignLeft / Qt::AlignRight (AlignTop / AlignBottom in a row).
  int align = 0;
  // With a fill across the box: wider (in a row, taller) than this the widget
  // grows no further and stands centred. 0: no limit.
  int max_across = 0;
};

// Adds `widget` to `box` (a QVBoxLayout or QHBoxLayout) as `placement` says.
// The margins live in a nested layout, so the widget tree holds only `widget`;
// returns that layout, whose margins can change later.
QBoxLayout *pack(QBoxLayout *box, QWidget *widget, const Placement &placement);

// Equal margins on every side / one value for the sides and one above and below.
inline QMargins margins(int all) { return {all, all, all, all}; }
inline QMargins margins(int x, int y) { return {x, y, x, y}; }

// Keeps every word-wrapped label under `root` at least as tall as its text
// needs at the width it is given, whenever its width, text or font changes.
// Qt's layouts honour a wrapped label's height for its width only in part: in
// a tab's scroll area, a line that wraps once more in the width the scroll bar
// leaves would otherwise be cut at its top and bottom. Each label is looked
// after once, however often this runs.
void keep_wrapped_lines_whole(QWidget *root);

// `layout` with no margins and no spacing: its items' own placements say
// where they stand.
template <class Layout>
Layout *tight(Layout *layout) {
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  return layout;
}

}  // namespace mirvola
