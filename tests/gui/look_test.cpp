// The dark look as drawn: field borders and focus rings, button fills in each
// state, and open lists that show their entries whole. Colours are read from
// the widgets' own rendering.

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <cmath>
#include <memory>

#include "mirvola.h"
#include "support/offline.h"
#include "support/window_support.h"

using mirvola::test_support::named;

namespace {

using namespace Qt::Literals::StringLiterals;

const QColor kField("#1d1e20");
const QColor kReadOnlyField("#26282b");
const QColor kBorder("#8f959e");
const QColor kFocusRing("#5eb1ff");
const QColor kButtonFocusRing("#e8f1ff");
const QColor kAccent("#1f6aa5");  // the blue theme the tests start with

class Look : public ::testing::Test {
 protected:
  void SetUp() override {
    window_ = std::make_unique<Mirvola>(mirvola::test_support::offline_endpoints());
    window_->show();
    QApplication::setActiveWindow(window_.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
  }

  template <typename T>
  T *find(const QString &name) {
    T *widget = window_->findChild<T *>(name);
    EXPECT_TRUE(widget) << name.toStdString();
    return widget;
  }

  void open_tab(const QString &key) {
    named<QTabWidget>(*window_, "tabview")
        ->setCurrentIndex(static_cast<int>(window_->tab_keys.indexOf(key)));
  }

  std::unique_ptr<Mirvola> window_;
};

// The colour at (x, y) of the widget as it draws itself now.
QColor drawn_at(QWidget *widget, int x, int y) { return widget->grab().toImage().pixelColor(x, y); }

// WCAG contrast ratio of two opaque colours.
double contrast(const QColor &a, const QColor &b) {
  const auto luminance = [](const QColor &c) {
    const auto channel = [](double v) {
      return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
  };
  const double la = luminance(a) + 0.05;
  const double lb = luminance(b) + 0.05;
  return std::max(la, lb) / std::min(la, lb);
}

TEST_F(Look, FieldsShowABorderAndAFocusRing) {
  open_tab(u"weight"_s);
  struct Field {
    QWidget *widget;
    QColor fill;
  };
  QWidget *page = find<QWidget>(u"weight_tab"_s);
  for (const Field &field : {Field{find<QLineEdit>(u"weight_amount"_s), kField},
                             Field{find<QComboBox>(u"weight_from"_s), kField}}) {
    QWidget *widget = field.widget;
    SCOPED_TRACE(widget->objectName().toStdString());
    const int middle = widget->height() / 2;
    widget->clearFocus();
    EXPECT_EQ(drawn_at(widget, 0, middle), kBorder);
    EXPECT_EQ(drawn_at(widget, 1, middle), field.fill);
    EXPECT_EQ(drawn_at(widget, widget->width() / 2, 2), field.fill);
    // The border stands out from the pane around the field.
    const QPoint outside = widget->mapTo(page, QPoint(-3, middle));
    EXPECT_GE(contrast(kBorder, drawn_at(page, outside.x(), outside.y())), 3.0);

    widget->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(QTest::qWaitFor([&] { return widget->hasFocus(); }));
    EXPECT_EQ(drawn_at(widget, 0, middle), kFocusRing);
    EXPECT_EQ(drawn_at(widget, 1, middle), kFocusRing);
    EXPECT_EQ(drawn_at(widget, 2, middle), field.fill);
  }

  open_tab(u"translator"_s);
  QPlainTextEdit *input = find<QPlainTextEdit>(u"trans_input"_s);
  input->setFocus(Qt::TabFocusReason);
  ASSERT_TRUE(QTest::qWaitFor([&] { return input->hasFocus(); }));
  EXPECT_EQ(drawn_at(input, 1, input->height() / 2), kFocusRing);
  EXPECT_EQ(drawn_at(input, input->width() / 2, input->height() / 2), kField);

  // The display is read-only, and looks it.
  open_tab(u"calculator"_s);
  QLineEdit *display = find<QLineEdit>(u"calc_display"_s);
  EXPECT_EQ(drawn_at(display, display->width() / 2, 3), kReadOnlyField);
}

TEST_F(Look, ButtonsLightenUnderTheMouseDarkenWhenPressedAndRingWhenFocused) {
  open_tab(u"weight"_s);
  QWidget *page = find<QWidget>(u"weight_tab"_s);
  auto *button = page->findChild<QPushButton *>();
  ASSERT_TRUE(button);
  // A strip clear of the caption, inside the ring's width.
  const auto fill = [&] { return drawn_at(button, button->width() / 2, 4); };
  EXPECT_EQ(fill(), kAccent);
  EXPECT_EQ(drawn_at(button, button->width() / 2, 0),
            drawn_at(page, button->x() + 5, button->y() - 1))
      << "no ring without focus";

  QTest::mouseMove(button);
  ASSERT_TRUE(QTest::qWaitFor([&] { return button->underMouse(); }));
  const QColor hovered = fill();
  EXPECT_GT(hovered.lightness(), kAccent.lightness());
  button->setDown(true);
  EXPECT_LT(fill().lightness(), kAccent.lightness());
  button->setDown(false);
  QTest::mouseMove(named<QTabWidget>(*window_, "tabview")->tabBar());

  button->setFocus(Qt::TabFocusReason);
  ASSERT_TRUE(QTest::qWaitFor([&] { return button->hasFocus(); }));
  EXPECT_EQ(drawn_at(button, button->width() / 2, 0), kButtonFocusRing);
  EXPECT_EQ(drawn_at(button, button->width() / 2, 1), kButtonFocusRing);
  EXPECT_EQ(fill(), kAccent);
}

// Every language fits the open list: every entry is whole and nothing scrolls.
TEST_F(Look, TheOpenLanguageListShowsEveryLanguageWhole) {
  QComboBox *box = named<QComboBox>(*window_, "lang_switcher");
  box->showPopup();
  QAbstractItemView *list = box->view();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(list->window()));
  const QRect visible = list->viewport()->rect();
  for (int row = 0; row < box->count(); ++row) {
    SCOPED_TRACE(box->itemText(row).toStdString());
    EXPECT_TRUE(visible.contains(list->visualRect(list->model()->index(row, 0))));
  }
  EXPECT_FALSE(list->verticalScrollBar()->isVisible());
  box->hidePopup();
}

// The look comes from the style alone: a style sheet would make Qt keep rules
// for every widget, several MiB at start-up.
TEST_F(Look, NoStyleSheetIsSet) {
  EXPECT_TRUE(qApp->styleSheet().isEmpty());
  for (QWidget *widget : QApplication::allWidgets()) {
    EXPECT_TRUE(widget->styleSheet().isEmpty()) << widget->objectName().toStdString();
  }
}

}  // namespace
