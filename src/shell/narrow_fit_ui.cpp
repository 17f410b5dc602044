/*
 * Swaps registered margins, fonts and callbacks between wide and narrow forms when a watched view
 * crosses a width limit. Each add() files its item in a list and applies the narrow form at once
 * if the view is already narrow. After that, the resize filter walks the lists.
 */
#include "shell/narrow_fit_ui.h"

#include <QBoxLayout>
#include <QEvent>
#include <QResizeEvent>
#include <QWidget>
#include <utility>

namespace mirvola {

NarrowFit::NarrowFit(QWidget *page, QObject *parent) : QObject(parent) {
  setObjectName(QStringLiteral("narrow_fit"));
  QWidget *view = page->parentWidget() ? page->parentWidget() : page;
  view->installEventFilter(this);
}

void NarrowFit::add(QBoxLayout *slot, QMargins narrow) {
  // The current margins become the wide ones, so they must be the normal ones when the slot is
  // added.
  slots_.push_back({slot, slot->contentsMargins(), narrow});
  if (narrow_) slot->setContentsMargins(narrow);
}

void NarrowFit::add(QWidget *widget, const QFont &narrow) {
  fonts_.push_back({widget, widget->font(), narrow});
  if (narrow_) widget->setFont(narrow);
}

void NarrowFit::add(std::function<void(bool narrow)> apply) {
  if (narrow_) apply(true);
  others_.push_back(std::move(apply));
}

bool NarrowFit::eventFilter(QObject *watched, QEvent *event) {
  if (event->type() == QEvent::Resize) {
    const bool narrow = static_cast<QResizeEvent *>(event)->size().width() < kNarrowViewWidth;
    // Only a crossing does work: 440 to 439 switches, 439 to 300 does not.
    if (narrow != narrow_) {
      narrow_ = narrow;
      for (const Slot &slot : slots_) {
        if (slot.layout) slot.layout->setContentsMargins(narrow ? slot.narrow : slot.wide);
      }
      for (const Font &font : fonts_) {
        if (font.widget) font.widget->setFont(narrow ? font.narrow : font.wide);
      }
      for (const auto &apply : others_) apply(narrow);
    }
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace mirvola
