// The window's layout in every language at the start size and in smaller and
// larger windows: no two widgets of a tab overlap, every caption fits its
// button, every tab stands in view with a readable name, what an action
// writes is in view when it is written, forms line up and keep their shape.

#include <QtTest/qtestspontaneevent.h>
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
#include <QWheelEvent>
#include <algorithm>

#include "converters/unit_tables.h"
#include "mirvola.h"
#include "shell/interface_languages.h"
#include "support/hanging_server.h"
#include "support/loopback_server.h"
#include "support/offline.h"
#include "support/qt_printing.h"
#include "support/wait_support.h"
#include "support/window_support.h"

using mirvola::test_support::named;

namespace {

mirvola::ServiceEndpoints offline() { return mirvola::test_support::offline_endpoints(); }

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
  auto *scroll = qobject_cast<QScrollArea *>(named<QTabWidget>(window, "tabview")->widget(index));
  return scroll ? scroll->widget() : named<QTabWidget>(window, "tabview")->widget(index);
}

const QSize kStartSize(1000, 750);
const QSize kSmallSize(700, 500);
const QSize kTinySize(400, 300);
const QSize kLargeSize(1600, 1200);

QString size_text(QSize size) {
  return QString::number(size.width()) + u'x' + QString::number(size.height());
}

QScrollArea *scroll_area_of(const Mirvola &window, const QString &tab_key) {
  return qobject_cast<QScrollArea *>(
      named<QTabWidget>(window, "tabview")->widget(window.tab_keys.indexOf(tab_key)));
}

// The part of `widget` that shows in its tab's scroll area, in the widget's coordinates.
QRect shown_part(QScrollArea *scroll, QWidget *widget) {
  const QRect viewport(widget->mapFrom(scroll->viewport(), QPoint(0, 0)),
                       scroll->viewport()->size());
  return widget->rect().intersected(viewport);
}

void scroll_to_top(QScrollArea *scroll) {
  scroll->verticalScrollBar()->setValue(0);
  scroll->horizontalScrollBar()->setValue(0);
}

// The converter forms, by their object names' prefix: the currency tab's
// (named on its own) and every unit converter's, from its record.
struct FormNames {
  QString tab_key;
  QString prefix;
};
const std::vector<FormNames> &forms() {
  static const std::vector<FormNames> all = [] {
    std::vector<FormNames> names{{QStringLiteral("currency"), QString()}};
    for (const mirvola::UnitConverter &converter : mirvola::unit_converters())
      names.push_back({converter.key, mirvola::widget_prefix(converter)});
    return names;
  }();
  return all;
}

struct Form {
  QLineEdit *value = nullptr;
  QComboBox *from = nullptr;
  QComboBox *to = nullptr;
  QPushButton *button = nullptr;
  QLabel *result = nullptr;
};

Form form_of(const Mirvola &window, const FormNames &names) {
  if (names.prefix.isEmpty()) {
    return {named<QLineEdit>(window, "amount_entry"), named<QComboBox>(window, "from_combo"),
            named<QComboBox>(window, "to_combo"),
            named<QLineEdit>(window, "amount_entry")->parentWidget()->findChild<QPushButton *>(),
            named<QLabel>(window, "result_label")};
  }
  QWidget *screen = window.centralWidget();
  const QString &prefix = names.prefix;
  Form form{screen->findChild<QLineEdit *>(prefix + "_amount"),
            screen->findChild<QComboBox *>(prefix + "_from"),
            screen->findChild<QComboBox *>(prefix + "_to"), nullptr,
            screen->findChild<QLabel *>(prefix + "_result")};
  if (form.value) form.button = form.value->parentWidget()->findChild<QPushButton *>();
  return form;
}

// By language code, which CTest's list and a failure show as it is.
class EveryLanguage : public ::testing::TestWithParam<QString> {
 protected:
  EveryLanguage() : window(offline()) {
    window.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.change_language(mirvola::interface_language_names().at(
        mirvola::interface_language_codes().indexOf(GetParam())));
    settle_layout();
  }
  Mirvola window;
};

TEST_P(EveryLanguage, NoTwoWidgetsOfATabOverlap) {
  for (const QSize size : {kStartSize, kSmallSize}) {
    resize_and_settle(window, size);
    for (int tab = 0; tab < named<QTabWidget>(window, "tabview")->count(); ++tab) {
      named<QTabWidget>(window, "tabview")->setCurrentIndex(tab);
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

TEST_P(EveryLanguage, EveryTabStandsInFullViewAtTheStartSize) {
  resize_and_settle(window, kStartSize);
  QTabBar *bar = named<QTabWidget>(window, "tabview")->tabBar();
  ASSERT_EQ(bar->count(), window.tab_keys.size());
  const QRect shown = bar->rect().intersected(
      QRect(bar->mapFrom(named<QTabWidget>(window, "tabview"), QPoint(0, 0)),
            named<QTabWidget>(window, "tabview")->size()));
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
    EXPECT_EQ(named<QTabWidget>(window, "tabview")->currentIndex(), i)
        << bar->tabText(i).toStdString();
  }
}

// Every wrapped line shown on `page` is as tall as its text at its width:
// none is cut short at its top or bottom.
void expect_no_line_cut(QWidget *page) {
  for (QLabel *label : page->findChildren<QLabel *>()) {
    if (!label->isVisible() || !label->wordWrap() || label->text().isEmpty()) continue;
    EXPECT_GE(label->height(), label->heightForWidth(label->width()))
        << label->objectName().toStdString() << " cuts \"" << label->text().toStdString()
        << "\" at " << label->width() << " pixels wide (" << label->height() << " high, min "
        << label->minimumHeight() << ")";
  }
}

// After Enter in the value field, after a click on Convert and after
// Translate, what was written is in view without scrolling by hand, its lines whole.
TEST_P(EveryLanguage, TheOutcomeOfAnActionIsInView) {
  int value = 4;  // a new value at each size, so each Enter writes a new line
  for (const QSize size : {kStartSize, kSmallSize, kTinySize}) {
    resize_and_settle(window, size);
    ++value;
    for (const FormNames &names : forms()) {
      SCOPED_TRACE(names.tab_key.toStdString() + " at " + size_text(size).toStdString());
      named<QTabWidget>(window, "tabview")->setCurrentIndex(window.tab_keys.indexOf(names.tab_key));
      settle_layout();
      const Form form = form_of(window, names);
      ASSERT_TRUE(form.value && form.button && form.result);
      QScrollArea *scroll = scroll_area_of(window, names.tab_key);
      // A unit converter's line follows the value as it is typed; Enter writes it again.
      const QString before = form.result->text();
      form.value->setText(QString::number(value) + QStringLiteral("e9"));

      scroll_to_top(scroll);
      QTest::keyClick(form.value, Qt::Key_Return);
      ASSERT_TRUE(mirvola::test_support::settle(window));
      if (!names.prefix.isEmpty()) {  // offline, currency shows the same error text each time
        EXPECT_NE(form.result->text(), before) << "Enter converted nothing";
      }
      EXPECT_EQ(shown_part(scroll, form.result), form.result->rect()) << "after Enter";

      scroll_to_top(scroll);
      QTest::mouseClick(form.button, Qt::LeftButton);
      ASSERT_TRUE(mirvola::test_support::settle(window));
      EXPECT_EQ(shown_part(scroll, form.result), form.result->rect()) << "after Convert";
      expect_no_line_cut(scroll->widget());
    }

    SCOPED_TRACE("translator at " + size_text(size).toStdString());
    named<QTabWidget>(window, "tabview")
        ->setCurrentIndex(window.tab_keys.indexOf(QStringLiteral("translator")));
    settle_layout();
    QScrollArea *scroll = scroll_area_of(window, QStringLiteral("translator"));
    scroll_to_top(scroll);
    named<QPlainTextEdit>(window, "trans_input")->setPlainText(QStringLiteral("hello"));
    QTest::keyClick(named<QPlainTextEdit>(window, "trans_input"), Qt::Key_Return,
                    Qt::ControlModifier);
    ASSERT_TRUE(mirvola::test_support::settle(window));
    EXPECT_FALSE(named<QPlainTextEdit>(window, "trans_output")->toPlainText().isEmpty());
    expect_no_line_cut(scroll->widget());
    // The box is taller than a tiny window's view; its first lines show.
    const QRect output = shown_part(scroll, named<QPlainTextEdit>(window, "trans_output"));
    EXPECT_EQ(output.topLeft(), QPoint(0, 0));
    EXPECT_GE(output.height(),
              std::min(named<QPlainTextEdit>(window, "trans_output")->height(), 90));
  }
}

// Down to a half-screen window the calculator shows its display and its "="
// row together, without scrolling.
TEST_P(EveryLanguage, TheCalculatorShowsItsDisplayAndEqualsKeyTogether) {
  for (const QSize size : {kStartSize, kSmallSize}) {
    resize_and_settle(window, size);
    named<QTabWidget>(window, "tabview")
        ->setCurrentIndex(window.tab_keys.indexOf(QStringLiteral("calculator")));
    settle_layout();
    QScrollArea *scroll = scroll_area_of(window, QStringLiteral("calculator"));
    auto *equals = window.centralWidget()->findChild<QWidget *>(QStringLiteral("calc_key_equals"));
    ASSERT_NE(equals, nullptr);
    EXPECT_EQ(shown_part(scroll, named<QLineEdit>(window, "calc_display")),
              named<QLineEdit>(window, "calc_display")->rect())
        << size_text(size).toStdString();
    EXPECT_EQ(shown_part(scroll, equals), equals->rect()) << size_text(size).toStdString();
    EXPECT_GE(named<QPlainTextEdit>(window, "history_text")->height(), 60)
        << size_text(size).toStdString();
  }
}

// In a short window the title gives its height to the tools; the list of
// tabs keeps a readable name for every tab and at most a third of the width.
TEST_P(EveryLanguage, TheHeaderGivesWayAndEveryTabShowsAReadableName) {
  QTabBar *bar = named<QTabWidget>(window, "tabview")->tabBar();
  EXPECT_EQ(bar->font().pixelSize(), window.font_label.pixelSize());
  for (const QSize size : {kStartSize, kSmallSize, kTinySize}) {
    SCOPED_TRACE(size_text(size).toStdString());
    resize_and_settle(window, size);
    EXPECT_EQ(named<QLabel>(window, "header")->isVisible(), size.height() >= 600);
    if (size.height() < 600) {
      EXPECT_GE(named<QTabWidget>(window, "tabview")->height(), size.height() - 75);
    }

    const QStringList shown = bar->property("shown_names").toStringList();
    ASSERT_EQ(shown.size(), window.tab_keys.size());
    // The rows get as low as a line of text and a few pixels; only a list too
    // long even so scrolls.
    const bool rows_fit =
        bar->count() * (bar->fontMetrics().height() + 4) <= bar->parentWidget()->height();
    for (int i = 0; i < bar->count(); ++i) {
      const QString &name = shown[i];
      const qsizetype ellipsis = name.indexOf(QChar(0x2026));
      // Whole (the name or its short form), or elided after several letters.
      EXPECT_TRUE(ellipsis < 0 ? !name.trimmed().isEmpty() : ellipsis >= 4)
          << bar->tabText(i).toStdString() << " shows as '" << name.toStdString() << "'";
      EXPECT_GE(bar->tabRect(i).width(), bar->fontMetrics().horizontalAdvance(name));
      if (!rows_fit) {
        // Reachable: the list scrolls the chosen tab into view.
        bar->setCurrentIndex(i);
        settle_layout();
      }
      EXPECT_TRUE(bar->rect().contains(bar->tabRect(i))) << name.toStdString();
    }
    bar->setCurrentIndex(0);
    if (size == kStartSize) {
      EXPECT_EQ(shown, [&] {
        QStringList whole;
        for (int i = 0; i < bar->count(); ++i) whole << bar->tabText(i);
        return whole;
      }()) << "names shortened at the start size";
    }
    EXPECT_LE(bar->width(), named<QTabWidget>(window, "tabview")->width() / 3 + 1);
    for (const QToolButton *arrow : bar->findChildren<QToolButton *>()) {
      EXPECT_EQ(arrow->isVisible(), !rows_fit) << "scroll arrows";
    }
  }
}

// The From and To boxes start at one x, and so do their captions, at every width.
TEST_P(EveryLanguage, FromAndToBoxesLineUp) {
  for (const QSize size : {kLargeSize, kStartSize, kSmallSize, kTinySize}) {
    resize_and_settle(window, size);
    for (const FormNames &names : forms()) {
      named<QTabWidget>(window, "tabview")->setCurrentIndex(window.tab_keys.indexOf(names.tab_key));
      settle_layout();
      const Form form = form_of(window, names);
      QWidget *page = form.value->window();
      auto left_of = [&](QWidget *widget) { return widget->mapTo(page, QPoint(0, 0)).x(); };
      EXPECT_EQ(left_of(form.from), left_of(form.to))
          << names.tab_key.toStdString() << " at " << size_text(size).toStdString();
      QList<QLabel *> captions;
      for (QLabel *label : form.value->parentWidget()->findChildren<QLabel *>()) {
        if (label->buddy() == form.from || label->buddy() == form.to) captions << label;
      }
      ASSERT_EQ(captions.size(), 2);
      EXPECT_EQ(left_of(captions[0]), left_of(captions[1]));
    }
  }
}

// In the smallest window every tool fits across its view: a narrow view takes
// the margins in, so nothing (the Translate button, a key) sits off to the
// side behind a sideways scroll.
TEST_P(EveryLanguage, NoToolScrollsSidewaysInTheSmallestWindow) {
  resize_and_settle(window, kTinySize);
  QTabWidget *tabs = named<QTabWidget>(window, "tabview");
  for (int tab = 0; tab < tabs->count(); ++tab) {
    tabs->setCurrentIndex(tab);
    settle_layout();
    auto *scroll = qobject_cast<QScrollArea *>(tabs->widget(tab));
    ASSERT_NE(scroll, nullptr);
    EXPECT_FALSE(scroll->horizontalScrollBar()->isVisible())
        << window.tab_keys[tab].toStdString() << " needs "
        << scroll->widget()->minimumSizeHint().width() << " pixels across a view of "
        << scroll->viewport()->width();
  }
}

std::string language_code(const ::testing::TestParamInfo<QString> &info) {
  return info.param.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Layout, EveryLanguage,
                         ::testing::ValuesIn(mirvola::interface_language_codes()), language_code);

// Down to the smallest size, the content is cut off or scrolls; the window
// itself keeps no minimum size.
TEST(Layout, SmallWindowsScrollInsteadOfOverlapping) {
  Mirvola window(offline());
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  // The currency list's refusal first: where it comes late (under Wine),
  // the form would be measured as it changes back from the wait.
  ASSERT_TRUE(mirvola::test_support::settle(window));
  resize_and_settle(window, QSize(400, 300));
  EXPECT_EQ(window.size(), QSize(400, 300));
  for (int tab = 0; tab < named<QTabWidget>(window, "tabview")->count(); ++tab) {
    named<QTabWidget>(window, "tabview")->setCurrentIndex(tab);
    settle_layout();
    const std::vector<Placed> controls = controls_of(page_of(window, tab));
    for (std::size_t a = 0; a < controls.size(); ++a) {
      for (std::size_t b = a + 1; b < controls.size(); ++b) {
        EXPECT_FALSE(controls[a].rect.intersects(controls[b].rect))
            << controls[a].name.toStdString() << " and " << controls[b].name.toStdString();
      }
    }
    auto *scroll = qobject_cast<QScrollArea *>(named<QTabWidget>(window, "tabview")->widget(tab));
    ASSERT_NE(scroll, nullptr);
    EXPECT_TRUE(scroll->verticalScrollBar()->isVisible() ||
                scroll->horizontalScrollBar()->isVisible())
        << window.tab_keys[tab].toStdString() << " neither fits nor scrolls";
  }
}

// One notch of the mouse wheel over `widget`, delivered as Qt delivers one
// from the mouse: the first widget under the pointer that takes focus from the
// wheel gets it, then the turn goes to `widget` and on up its parents until
// one accepts it. (Qt does that walk only for events from the window system,
// which a test cannot send.)
void turn_wheel_down(QWidget *widget) {
  for (QWidget *under = widget; under && !under->isWindow(); under = under->parentWidget()) {
    if ((under->focusPolicy() & Qt::WheelFocus) == Qt::WheelFocus) {
      under->setFocus(Qt::MouseFocusReason);
      break;
    }
  }
  const QPoint spot = widget->mapToGlobal(widget->rect().center());
  for (QWidget *target = widget; target; target = target->parentWidget()) {
    QWheelEvent wheel(target->mapFromGlobal(QPointF(spot)), QPointF(spot), QPoint(),
                      QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(target, &wheel);
    if (wheel.isAccepted() || target->isWindow()) break;
  }
}

// Scrolling a small window's page with the pointer over a box leaves the box's
// choice alone; a box that has focus still takes the wheel.
TEST(Layout, AWheelTurnOverABoxWithoutFocusScrollsThePage) {
  Mirvola window(offline());
  window.show();
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  resize_and_settle(window, kTinySize);
  for (const FormNames &names : forms()) {
    SCOPED_TRACE(names.tab_key.toStdString());
    named<QTabWidget>(window, "tabview")->setCurrentIndex(window.tab_keys.indexOf(names.tab_key));
    settle_layout();
    const Form form = form_of(window, names);
    QScrollBar *page_bar = scroll_area_of(window, names.tab_key)->verticalScrollBar();
    for (QComboBox *box : {form.from, form.to}) {
      form.value->setFocus(Qt::TabFocusReason);
      page_bar->setValue(0);
      const QString shown = box->currentText();
      turn_wheel_down(box->lineEdit());  // the pointer is over the box's text
      EXPECT_EQ(box->currentText(), shown) << box->objectName().toStdString();
      EXPECT_GT(page_bar->value(), 0) << box->objectName().toStdString() << " kept the wheel";
    }
    form.from->setFocus(Qt::TabFocusReason);
    page_bar->setValue(0);
    const int chosen = form.from->currentIndex();
    turn_wheel_down(form.from->lineEdit());
    EXPECT_EQ(form.from->currentIndex(), chosen + 1);
    EXPECT_EQ(page_bar->value(), 0);
  }

  named<QTabWidget>(window, "tabview")
      ->setCurrentIndex(window.tab_keys.indexOf(QStringLiteral("translator")));
  settle_layout();
  QScrollBar *page_bar = scroll_area_of(window, QStringLiteral("translator"))->verticalScrollBar();
  for (QComboBox *box :
       {named<QComboBox>(window, "from_lang"), named<QComboBox>(window, "to_lang")}) {
    named<QPlainTextEdit>(window, "trans_input")->setFocus(Qt::TabFocusReason);
    page_bar->setValue(0);
    const QString shown = box->currentText();
    turn_wheel_down(box->lineEdit());
    EXPECT_EQ(box->currentText(), shown) << box->objectName().toStdString();
    EXPECT_GT(page_bar->value(), 0) << box->objectName().toStdString() << " kept the wheel";
  }
}

// A unit box entered with Tab selects its label and shows it from the start,
// where the unit is, however narrow the box.
TEST(Layout, ABoxEnteredWithTabShowsItsLabelFromTheStart) {
  Mirvola window(offline());
  window.show();
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  resize_and_settle(window, kTinySize);
  for (const FormNames &names : forms()) {
    SCOPED_TRACE(names.tab_key.toStdString());
    named<QTabWidget>(window, "tabview")->setCurrentIndex(window.tab_keys.indexOf(names.tab_key));
    settle_layout();
    const Form form = form_of(window, names);
    form.value->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(form.value, Qt::Key_Tab);
    ASSERT_TRUE(form.from->hasFocus());
    QLineEdit *edit = form.from->lineEdit();
    EXPECT_EQ(edit->selectedText(), edit->text());
    EXPECT_EQ(edit->cursorPosition(), 0);
    // The text's first letter stands at the box's left edge, not scrolled away.
    EXPECT_LT(edit->inputMethodQuery(Qt::ImCursorRectangle).toRect().left(),
              edit->fontMetrics().averageCharWidth())
        << edit->text().toStdString();
  }
}

// In a large window the forms keep a readable width, centred, and the
// calculator's history grows with the window while its keys stop growing.
TEST(Layout, LargeWindowsKeepTheFormsInShape) {
  Mirvola window(offline());
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  resize_and_settle(window, kStartSize);
  const int history_at_start = named<QPlainTextEdit>(window, "history_text")->height();
  resize_and_settle(window, kLargeSize);
  EXPECT_GT(named<QPlainTextEdit>(window, "history_text")->height(), history_at_start + 150);
  auto *equals = window.centralWidget()->findChild<QWidget *>(QStringLiteral("calc_key_equals"));
  EXPECT_LE(equals->height(), 90);
  EXPECT_LE(named<QLineEdit>(window, "calc_display")->width(), 720);

  auto expect_capped_and_centred = [&](QWidget *frame, int cap) {
    const QWidget *page = frame->parentWidget();
    EXPECT_LE(frame->width(), cap);
    EXPECT_GE(frame->width(), cap - 1) << "the form does not use the room it has";
    EXPECT_NEAR(frame->x(), page->width() - frame->geometry().right() - 1, 2) << "not centred";
  };
  for (const FormNames &names : forms()) {
    SCOPED_TRACE(names.tab_key.toStdString());
    named<QTabWidget>(window, "tabview")->setCurrentIndex(window.tab_keys.indexOf(names.tab_key));
    settle_layout();
    expect_capped_and_centred(form_of(window, names).value->parentWidget(), 720);
  }
  named<QTabWidget>(window, "tabview")
      ->setCurrentIndex(window.tab_keys.indexOf(QStringLiteral("translator")));
  settle_layout();
  expect_capped_and_centred(
      window.centralWidget()->findChild<QWidget *>(QStringLiteral("translator_frame")), 960);
}

}  // namespace

// While the currency list is on its way, its wait line stands between the
// button and the result at every size, on top of nothing.
TEST(Layout, TheLineOfTheCurrencyListOverlapsNothing) {
  mirvola::test_support::HangingServer server;  // never answers
  Mirvola window(mirvola::test_support::offline_endpoints({.rate_service = server.base_url()}));
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  const int currency = static_cast<int>(window.tab_keys.indexOf(QStringLiteral("currency")));
  for (const QSize size : {kStartSize, kSmallSize, QSize(400, 300)}) {
    resize_and_settle(window, size);
    named<QTabWidget>(window, "tabview")->setCurrentIndex(currency);
    settle_layout();
    ASSERT_TRUE(mirvola::test_support::waiting(window));
    const std::vector<Placed> controls = controls_of(page_of(window, currency));
    EXPECT_TRUE(std::any_of(controls.begin(), controls.end(),
                            [](const Placed &c) { return c.name == u"currency_list_note"; }));
    for (std::size_t a = 0; a < controls.size(); ++a) {
      for (std::size_t b = a + 1; b < controls.size(); ++b) {
        EXPECT_FALSE(controls[a].rect.intersects(controls[b].rect))
            << controls[a].name.toStdString() << " and " << controls[b].name.toStdString() << " at "
            << size_text(size).toStdString();
      }
    }
  }
}
