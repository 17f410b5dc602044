// The window's layout in every language at the start size and in a small
// window: no two widgets of a tab overlap, every caption fits its button and
// all ten tabs stand in full view.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include "mirvola.h"
#include "support/loopback_server.h"

namespace {

mirvola::ServiceEndpoints offline() {
  return {.rate_service = mirvola::test_support::refusing_url(),
          .rate_mirror = mirvola::test_support::refusing_url(),
          .translation_service = mirvola::test_support::refusing_url()};
}

// Layouts settle through posted events, a few rounds deep.
void settle_layout() {
  for (int round = 0; round < 4; ++round) {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QCoreApplication::processEvents();
  }
}

void resize_and_settle(Mirvola &window, QSize size) {
  window.resize(size);
  EXPECT_TRUE(QTest::qWaitFor([&] { return window.size() == size; }, 2000));
  settle_layout();
}

// What a user reads or operates; the edit field inside an editable combo box
// is part of the box.
bool is_control(const QWidget *widget) {
  if (qobject_cast<const QLineEdit *>(widget) &&
      qobject_cast<const QComboBox *>(widget->parentWidget())) {
    return false;
  }
  return qobject_cast<const QLabel *>(widget) || qobject_cast<const QLineEdit *>(widget) ||
         qobject_cast<const QComboBox *>(widget) || qobject_cast<const QPushButton *>(widget) ||
         qobject_cast<const QPlainTextEdit *>(widget);
}

struct Placed {
  QString name;
  QRect rect;  // in the tab page's coordinates
};

std::vector<Placed> controls_of(QWidget *page) {
  std::vector<Placed> found;
  for (QWidget *widget : page->findChildren<QWidget *>()) {
    if (!is_control(widget) || !widget->isVisibleTo(page)) continue;
    const QString name = widget->objectName().isEmpty()
                             ? QString::fromLatin1(widget->metaObject()->className()) + u' ' +
                                   widget->property("text").toString()
                             : widget->objectName();
    found.push_back({name, QRect(widget->mapTo(page, QPoint(0, 0)), widget->size())});
  }
  return found;
}

QWidget *page_of(const Mirvola &window, int index) {
  auto *scroll = qobject_cast<QScrollArea *>(window.tabview->widget(index));
  return scroll ? scroll->widget() : window.tabview->widget(index);
}

const QSize kStartSize(1000, 750);
const QSize kSmallSize(700, 500);

class EveryLanguage : public ::testing::TestWithParam<const char *> {
 protected:
  EveryLanguage() : window(offline()) {
    window.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.change_language(QString::fromUtf8(GetParam()));
    settle_layout();
  }
  Mirvola window;
};

TEST_P(EveryLanguage, NoTwoWidgetsOfATabOverlap) {
  for (const QSize size : {kStartSize, kSmallSize}) {
    resize_and_settle(window, size);
    for (int tab = 0; tab < window.tabview->count(); ++tab) {
      window.tabview->setCurrentIndex(tab);
      settle_layout();
      QWidget *page = page_of(window, tab);
      const std::vector<Placed> controls = controls_of(page);
      ASSERT_GE(controls.size(), 4u) << window.tab_keys[tab].toStdString();
      for (std::size_t a = 0; a < controls.size(); ++a) {
        EXPECT_FALSE(controls[a].rect.isEmpty()) << controls[a].name.toStdString();
        for (std::size_t b = a + 1; b < controls.size(); ++b) {
          EXPECT_FALSE(controls[a].rect.intersects(controls[b].rect))
              << controls[a].name.toStdString() << " and " << controls[b].name.toStdString()
              << " overlap in " << window.tab_keys[tab].toStdString() << " at " << size.width()
              << "x" << size.height();
        }
      }
      // A caption never runs to its button's edge, and keys keep a readable size.
      for (QPushButton *button : page->findChildren<QPushButton *>()) {
        if (button->objectName().startsWith(u"calc_key_")) {
          EXPECT_GE(button->height(), 40) << button->objectName().toStdString();
          EXPECT_GE(button->width(),
                    button->fontMetrics().horizontalAdvance(QStringLiteral("00")) + 20);
        } else {
          EXPECT_GE(button->width(), button->sizeHint().width())
              << button->text().toStdString() << " is squeezed";
          EXPECT_GE(button->width(), button->fontMetrics().horizontalAdvance(button->text()) + 32)
              << button->text().toStdString() << " has no room around its caption";
        }
      }
    }
  }
}

TEST_P(EveryLanguage, AllTenTabsStandInFullViewAtTheStartSize) {
  resize_and_settle(window, kStartSize);
  QTabBar *bar = window.tabview->tabBar();
  ASSERT_EQ(bar->count(), 10);
  const QRect shown = bar->rect().intersected(
      QRect(bar->mapFrom(window.tabview, QPoint(0, 0)), window.tabview->size()));
  for (int i = 0; i < bar->count(); ++i) {
    EXPECT_TRUE(shown.contains(bar->tabRect(i)))
        << bar->tabText(i).toStdString() << " lies outside the bar's visible area";
    // The whole name fits its tab.
    EXPECT_GE(bar->tabRect(i).width(), bar->fontMetrics().horizontalAdvance(bar->tabText(i)));
  }
  for (const QToolButton *arrow : bar->findChildren<QToolButton *>()) {
    EXPECT_FALSE(arrow->isVisible()) << "scroll arrows shown";
  }
  // One click opens each tab.
  for (int i = bar->count() - 1; i >= 0; --i) {
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(i).center());
    EXPECT_EQ(window.tabview->currentIndex(), i) << bar->tabText(i).toStdString();
  }
}

std::string language_code(const ::testing::TestParamInfo<const char *> &info) {
  static const char *const kCodes[] = {"en", "ru", "zh", "de", "fr", "uk"};
  return kCodes[info.index];
}

INSTANTIATE_TEST_SUITE_P(Layout, EveryLanguage,
                         ::testing::Values("English", "Русский", "中文", "Deutsch", "Français",
                                           "Українська"),
                         language_code);

// Down to the smallest size, the content is cut off or scrolls; the window
// itself keeps no minimum size.
TEST(Layout, SmallWindowsScrollInsteadOfOverlapping) {
  Mirvola window(offline());
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  resize_and_settle(window, QSize(400, 300));
  EXPECT_EQ(window.size(), QSize(400, 300));
  for (int tab = 0; tab < window.tabview->count(); ++tab) {
    window.tabview->setCurrentIndex(tab);
    settle_layout();
    const std::vector<Placed> controls = controls_of(page_of(window, tab));
    for (std::size_t a = 0; a < controls.size(); ++a) {
      for (std::size_t b = a + 1; b < controls.size(); ++b) {
        EXPECT_FALSE(controls[a].rect.intersects(controls[b].rect))
            << controls[a].name.toStdString() << " and " << controls[b].name.toStdString();
      }
    }
    auto *scroll = qobject_cast<QScrollArea *>(window.tabview->widget(tab));
    ASSERT_NE(scroll, nullptr);
    EXPECT_TRUE(scroll->verticalScrollBar()->isVisible() ||
                scroll->horizontalScrollBar()->isVisible())
        << window.tab_keys[tab].toStdString() << " neither fits nor scrolls";
  }
}

}  // namespace
