#pragma once
// Small helpers for tests that drive the real window.

#include <QColor>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QStringList>
#include <ostream>

// Failing checks print a colour as its name, not its bytes.
inline void PrintTo(const QColor &colour, std::ostream *out) {
  *out << colour.name(QColor::HexArgb).toStdString();
}

namespace mirvola::test_support {

// The entries of a combo box's list, in order.
inline QStringList combo_items(const QComboBox *box) {
  QStringList items;
  for (int i = 0; i < box->count(); ++i) items << box->itemText(i);
  return items;
}

// Runs what a language switch leaves for the event loop: showing the new
// screen and deleting the old one.
inline void finish_rebuild() {
  QCoreApplication::processEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace mirvola::test_support
