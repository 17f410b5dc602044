#pragma once
// Switches a tab's margins, faces and spacings between their normal sizes and
// small ones as the width of the tab's view crosses kNarrowViewWidth, so a
// narrow window still shows the whole tab across.

#include <QFont>
#include <QList>
#include <QMargins>
#include <QObject>
#include <QPointer>
#include <functional>

class QBoxLayout;
class QWidget;

namespace mirvola {

// Below this width of its tab's view a tab trades its margins for room.
inline constexpr int kNarrowViewWidth = 440;

class NarrowFit : public QObject {
 public:
  // Watches the width of the view a tab's `page` scrolls in (of the page
  // itself outside a scroll area); lives as long as `parent`.
  NarrowFit(QWidget *page, QObject *parent);

  // `slot`'s margins become `narrow` in a narrow view.
  void add(QBoxLayout *slot, QMargins narrow);

  // A smaller face for `widget` (a result line whose one long word, such as
  // "Umrechnungsfehler", cannot wrap).
  void add(QWidget *widget, const QFont &narrow);

  // Anything else: `apply(true)` in a narrow view, `apply(false)` back.
  void add(std::function<void(bool narrow)> apply);

 protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

 private:
  struct Slot {
    QPointer<QBoxLayout> layout;
    QMargins wide;
    QMargins narrow;
  };
  struct Font {
    QPointer<QWidget> widget;
    QFont wide;
    QFont narrow;
  };
  QList<Slot> slots_;
  QList<Font> fonts_;
  QList<std::function<void(bool)>> others_;
  bool narrow_ = false;
};

}  // namespace mirvola
