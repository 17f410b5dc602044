#include "shell/pack_ui.h"

#include <QBoxLayout>
#include <QEvent>
#include <QLabel>
#include <QWidget>

namespace mirvola {

namespace {

// Sets its label's minimum height to what the text needs at the label's
// width, once a change that may alter it has been laid out.
class WholeLines : public QObject {
 public:
  static constexpr const char *kName = "whole_lines";

  explicit WholeLines(QLabel *label) : QObject(label), label_(label) {
    setObjectName(QLatin1String(kName));
    label->installEventFilter(this);
    // A new text sends the label no event; it asks its parent's layout to lay
    // it out anew.
    if (QWidget *parent = label->parentWidget()) parent->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject *watched, QEvent *event) override {
    const QEvent::Type type = event->type();
    const bool may_change = watched == label_ ? type == QEvent::Resize || type == QEvent::Show ||
                                                    type == QEvent::FontChange
                                              : type == QEvent::LayoutRequest;
    if (may_change && !pending_) {
      pending_ = true;
      QMetaObject::invokeMethod(this, &WholeLines::fit, Qt::QueuedConnection);
    }
    return false;
  }

 private:
  void fit() {
    pending_ = false;
    if (!label_->wordWrap() || !label_->isVisible()) return;
    const int need = label_->heightForWidth(label_->width());
    if (need > 0 && need != label_->minimumHeight()) label_->setMinimumHeight(need);
  }

  QLabel *label_;
  bool pending_ = false;
};

}  // namespace

void keep_wrapped_lines_whole(QWidget *root) {
  for (QLabel *label : root->findChildren<QLabel *>()) {
    if (!label->wordWrap()) continue;
    // By name: the class has no meta-object of its own to be found by.
    if (label->findChild<QObject *>(QLatin1String(WholeLines::kName), Qt::FindDirectChildrenOnly))
      continue;
    new WholeLines(label);
  }
}

QBoxLayout *pack(QBoxLayout *box, QWidget *widget, const Placement &placement) {
  const bool vertical_box =
      box->direction() == QBoxLayout::TopToBottom || box->direction() == QBoxLayout::BottomToTop;
  // The nested layout runs across the box, so it can centre or stretch the widget there.
  auto *slot = new QBoxLayout(vertical_box ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
  slot->setContentsMargins(placement.outer);
  slot->setSpacing(0);

  const bool fill_across =
      placement.fill == Fill::Both || placement.fill == (vertical_box ? Fill::X : Fill::Y);
  const bool fill_along =
      placement.fill == Fill::Both || placement.fill == (vertical_box ? Fill::Y : Fill::X);

  QSizePolicy policy = widget->sizePolicy();
  if (fill_across) {
    (vertical_box ? policy.setHorizontalPolicy(QSizePolicy::Expanding)
                  : policy.setVerticalPolicy(QSizePolicy::Expanding));
  }
  if (fill_along) {
    (vertical_box ? policy.setVerticalPolicy(QSizePolicy::Expanding)
                  : policy.setHorizontalPolicy(QSizePolicy::Expanding));
  } else if (!placement.expand) {
    // A widget that does not fill keeps its natural size along the box.
    (vertical_box ? policy.setVerticalPolicy(QSizePolicy::Fixed)
                  : policy.setHorizontalPolicy(QSizePolicy::Fixed));
  }
  widget->setSizePolicy(policy);

  if (fill_across && placement.max_across > 0) {
    (vertical_box ? widget->setMaximumWidth(placement.max_across)
                  : widget->setMaximumHeight(placement.max_across));
    // The widget's share dwarfs the stretches' until it stops growing; then
    // they split what is left, one on each side.
    slot->addStretch(1);
    slot->addWidget(widget, 1000);
    slot->addStretch(1);
  } else if (fill_across) {
    slot->addWidget(widget);
  } else {
    const Qt::Alignment centred = vertical_box ? Qt::AlignHCenter : Qt::AlignVCenter;
    const Qt::Alignment align = placement.align ? Qt::Alignment(placement.align) : centred;
    slot->addWidget(widget, 0, align);
  }
  box->addLayout(slot, placement.expand || fill_along ? 1 : 0);
  return slot;
}

}  // namespace mirvola
