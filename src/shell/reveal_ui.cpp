#include "shell/reveal_ui.h"

#include <QCoreApplication>
#include <QEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QWidget>

namespace mirvola {

namespace {

QScrollArea *scroll_area_of(QWidget *widget) {
  for (QWidget *up = widget ? widget->parentWidget() : nullptr; up; up = up->parentWidget()) {
    if (auto *area = qobject_cast<QScrollArea *>(up)) return area;
  }
  return nullptr;
}

// Brings `range` (in content coordinates, along one axis) into a view of
// `extent` scrolled to `bar`'s value, moving as little as possible; the start
// wins where the range is longer than the view.
void scroll_to(QScrollBar *bar, int start, int end, int extent) {
  int value = bar->value();
  if (end > value + extent) value = end - extent;
  if (start < value) value = start;
  bar->setValue(value);
}

}  // namespace

void reveal(const QList<QWidget *> &widgets) {
  QWidget *first = nullptr;
  for (QWidget *widget : widgets) {
    if (widget) {
      first = widget;
      break;
    }
  }
  QScrollArea *area = scroll_area_of(first);
  if (!area || !area->widget()) return;

  // A new text resizes its label only once the posted layout requests run;
  // they may post further ones up the tree, which the same call handles.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);

  QWidget *content = area->widget();
  QRect wanted;
  for (QWidget *widget : widgets) {
    // A hidden widget has no place on screen to bring into view.
    if (!widget || !content->isAncestorOf(widget) || !widget->isVisibleTo(content)) continue;
    wanted |= QRect(widget->mapTo(content, QPoint(0, 0)), widget->size());
  }
  if (wanted.isEmpty()) return;
  const QSize view = area->viewport()->size();
  constexpr int kRoom = 12;  // a little space around, so the text does not touch the edge
  wanted.adjust(-kRoom, -kRoom, kRoom, kRoom);
  scroll_to(area->verticalScrollBar(), wanted.top(), wanted.bottom() + 1, view.height());
  scroll_to(area->horizontalScrollBar(), wanted.left(), wanted.right() + 1, view.width());
}

}  // namespace mirvola
