#pragma once
// Small helpers for tests that drive the real window.

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QColor>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>

// Failing checks print a colour as its name, not its bytes.
inline void PrintTo(const QColor &colour, std::ostream *out) {
  *out << colour.name(QColor::HexArgb).toStdString();
}

namespace mirvola::test_support {

// The window's widget of type W named `name`: its attribute name, which is
// also its object name ("calc_display", "weight_from", ...). Tests reach the
// widgets only through here, so the window's members may change freely. A
// widget that is missing or of another type throws, which fails the test with
// its name where a null pointer would crash the whole program.
template <class W = QWidget>
W *named(const QObject &window, const char *name) {
  W *found = window.findChild<W *>(QString::fromLatin1(name));
  if (!found) {
    throw std::logic_error(std::string("the window has no ") + W::staticMetaObject.className() +
                           " named " + name);
  }
  return found;
}

// The entries of a combo box's list, in order.
inline QStringList combo_items(const QComboBox *box) {
  QStringList items;
  for (int i = 0; i < box->count(); ++i) items << box->itemText(i);
  return items;
}

// Picks `text` from the box's open list with a click, as a user does, so the
// box's own signal fires. The list opens at the current choice; a row above it
// is scrolled to first. Returns false when the box has no such entry.
inline bool choose_from_list(QComboBox *box, const QString &text) {
  const int row = box->findText(text);
  if (row < 0) return false;
  box->showPopup();
  QAbstractItemView *list = box->view();
  if (!QTest::qWaitForWindowExposed(list->window())) return false;
  const QModelIndex index = list->model()->index(row, 0);
  list->scrollTo(index);
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(index).center());
  return true;
}

// Runs `action` once, as soon as `ready` holds, looking every 10 ms from inside
// whatever event loop runs then (a network wait's included); a slow (sanitized)
// build only takes longer. The test holds the timer: it goes when the test
// ends, failed or not, and never fires into a later one.
[[nodiscard]] inline std::unique_ptr<QTimer> once(std::function<bool()> ready,
                                                  std::function<void()> action) {
  auto poll = std::make_unique<QTimer>();
  QTimer *timer = poll.get();
  timer->callOnTimeout([timer, ready = std::move(ready), action = std::move(action)] {
    if (!ready()) return;
    timer->stop();
    action();
  });
  timer->start(10);
  return poll;
}

// Runs what a language switch leaves for the event loop: showing the new
// screen and deleting the old one.
inline void finish_rebuild() {
  QCoreApplication::processEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace mirvola::test_support
