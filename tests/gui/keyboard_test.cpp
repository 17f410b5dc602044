// Keyboard use of the window: Enter converts, Ctrl+Enter translates, Tab
// leaves the translator's text boxes, the language box switches only on a
// choice from its open list, Ctrl+Tab and the tab list's keys switch tools,
// and no focus stop is empty.

#include <gtest/gtest.h>
#include <httplib.h>

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QWheelEvent>

#include "mirvola.h"
#include "shell/keyboard_ui.h"
#include "support/loopback_server.h"
#include "support/offline.h"
#include "support/qt_printing.h"
#include "support/wait_support.h"
#include "support/window_support.h"

using mirvola::test_support::named;

namespace {

using mirvola::test_support::LoopbackServer;

// Endpoints for tests that need no service. A test that does need one calls offline_endpoints()
// with that single field replaced by its loopback server's address, so the other services stay
// offline there too.
mirvola::ServiceEndpoints offline() { return mirvola::test_support::offline_endpoints(); }

// Runs every pending deleteLater() in this thread at once. Naming the DeferredDelete type lets Qt
// deliver these events even though no event loop is turning here. This is not
// test_support::settle(window), which the tests call with the window and whose result they check.
void settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

// Shows the window and makes it the active one, so focus moves as for a user.
void show_active(Mirvola &window) {
  window.show();
  QApplication::setActiveWindow(&window);
  // ASSERT_TRUE needs a void function and leaves only this helper: after a failure the calling
  // test is marked failed but still goes on to its next line.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
}

// Finds the tab by its key, so tests do not depend on tab numbers. This relies on tab_keys having
// the same order as the tabs. A key that is not listed gives -1, which the tab bar ignores, so the
// earlier tab would stay open.
void open_tab(Mirvola &window, const QString &key) {
  named<QTabWidget>(window, "tabview")
      ->setCurrentIndex(static_cast<int>(window.tab_keys.indexOf(key)));
}

// Typing already shows the result of a valid number, so the first two cases show that Enter keeps
// it, and the "abc" case shows that Enter acts at all: the label goes from "Result: " to "Error".
TEST(Keyboard, EnterInAValueFieldConverts) {
  Mirvola window(offline());
  show_active(window);
  struct Case {
    const char *tab;
    const char *amount;
    const char *result;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    const char *typed;
    // The text after Enter. It also decides what is expected before Enter: "Error" stands for an
    // empty result until the key is pressed, any other text must be there from typing alone.
    const char *shown;
  };
  // No case picks units, so the results rest on the boxes' initial choices: 1500 gives 1.5 t, and
  // 100 gives 100 × 9 / 5 + 32 = 212.0 °F. The temperature case uses the keypad's Enter, which Qt
  // reports as Key_Enter with KeypadModifier rather than Key_Return.
  const Case cases[] = {
      {"weight", "weight_amount", "weight_result", Qt::Key_Return, {}, "1500", "Result: 1.5 t"},
      {"temperature", "temp_amount", "temp_result", Qt::Key_Enter, Qt::KeypadModifier, "100",
       "Result: 212.0 °F"},
      {"length", "len_amount", "len_result", Qt::Key_Return, {}, "abc", "Error"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.tab);
    open_tab(window, QString::fromLatin1(c.tab));
    QLineEdit *amount = named<QLineEdit>(window, c.amount);
    amount->setFocus();
    QTest::keyClicks(amount, QString::fromUtf8(c.typed));
    // What typing alone shows: the result, or nothing for what is no number.
    EXPECT_EQ(named<QLabel>(window, c.result)->text(),
              QString::fromUtf8(c.shown == std::string_view("Error") ? "Result: " : c.shown));
    QTest::keyClick(amount, c.key, c.modifiers);
    EXPECT_EQ(named<QLabel>(window, c.result)->text(), QString::fromUtf8(c.shown));
  }
}

// Runs one conversion against a local rate service: the window first loads the currency list, then
// pressing Enter on 10 USD at a rate of 0.5 must show 5.0 EUR.
TEST(Keyboard, EnterInTheAmountFieldConvertsCurrency) {
  LoopbackServer rates;
  rates.set_handler([](const httplib::Request &request, httplib::Response &response) {
    // One handler serves both kinds of request: a path with "currencies.json" in it gets the list
    // of names, and whatever else is asked for gets the USD rate table.
    const bool list = request.path.find("currencies.json") != std::string::npos;
    response.set_content(
        list ? R"({"usd":"US Dollar","eur":"Euro"})" : R"({"date":"2024-01-01","usd":{"eur":0.5}})",
        "application/json");
  });
  Mirvola window(mirvola::test_support::offline_endpoints({.rate_service = rates.base_url()}));
  show_active(window);
  // The entries chosen below are built from the served list, "usd" and "US Dollar" becoming "USD -
  // US Dollar", so the list has to be in before the boxes are set.
  ASSERT_TRUE(mirvola::test_support::settle(window));
  open_tab(window, QStringLiteral("currency"));
  named<QComboBox>(window, "from_combo")->setCurrentText(QStringLiteral("USD - US Dollar"));
  named<QComboBox>(window, "to_combo")->setCurrentText(QStringLiteral("EUR - Euro"));
  named<QLineEdit>(window, "amount_entry")->setFocus();
  QTest::keyClicks(named<QLineEdit>(window, "amount_entry"), QStringLiteral("10"));
  QTest::keyClick(named<QLineEdit>(window, "amount_entry"), Qt::Key_Return);
  // The conversion may wait on the rate service, so the label is read only once the window has
  // settled again.
  ASSERT_TRUE(mirvola::test_support::settle(window));
  EXPECT_EQ(named<QLabel>(window, "result_label")->text(), "Result: 5.0 EUR");
}

// A translation service that answers every text with "HOLA".
std::string fixed_reply() { return R"([[["HOLA","hello",null,null,10]],null,"en"])"; }

// Gives each test a fresh window with the translator open and the cursor in its input box, wired
// to a server of its own. The server is declared before the window because the window's
// constructor argument reads server.base_url(); that order also destroys the window first, while
// the server still exists.
class TranslatorKeys : public ::testing::Test {
 protected:
  TranslatorKeys()
      : window(
            mirvola::test_support::offline_endpoints({.translation_service = server.base_url()})) {
    server.reply_with(fixed_reply());
    show_active(window);
    // EXPECT_TRUE and not ASSERT_TRUE, since the return hidden in an ASSERT does not compile in a
    // constructor.
    EXPECT_TRUE(mirvola::test_support::settle(window));
    open_tab(window, QStringLiteral("translator"));
    named<QPlainTextEdit>(window, "trans_input")->setFocus();
  }
  LoopbackServer server;
  Mirvola window;
};

// Plain Enter belongs to the text, Ctrl+Enter to the translation. Both Enter keys are tried with
// Ctrl, as Qt gives the main one and the keypad's different key codes.
TEST_F(TranslatorKeys, CtrlEnterTranslatesAndPlainEnterStartsANewLine) {
  QTest::keyClicks(named<QPlainTextEdit>(window, "trans_input"), QStringLiteral("hello"));
  QTest::keyClick(named<QPlainTextEdit>(window, "trans_input"), Qt::Key_Return);
  EXPECT_EQ(named<QPlainTextEdit>(window, "trans_input")->toPlainText(), "hello\n");
  // No request so far also means that starting the window and typing sent nothing to the
  // translation service.
  EXPECT_TRUE(server.requests().empty());
  EXPECT_EQ(named<QPlainTextEdit>(window, "trans_output")->toPlainText(), "");

  QTest::keyClick(named<QPlainTextEdit>(window, "trans_input"), Qt::Key_Return,
                  Qt::ControlModifier);
  ASSERT_TRUE(mirvola::test_support::settle(window));
  EXPECT_EQ(named<QPlainTextEdit>(window, "trans_output")->toPlainText(), "HOLA");
  // Exactly one request: the plain Enter before it added none, and one Ctrl+Enter does not
  // translate twice.
  EXPECT_EQ(server.requests().size(), 1u);
  EXPECT_EQ(named<QPlainTextEdit>(window, "trans_input")->toPlainText(), "hello\n")
      << "the input is left as typed";

  // Every reply is the same "HOLA", so the output is emptied first; otherwise the text left by the
  // first translation would pass the last check.
  named<QPlainTextEdit>(window, "trans_output")->clear();
  QTest::keyClick(named<QPlainTextEdit>(window, "trans_input"), Qt::Key_Enter,
                  Qt::ControlModifier | Qt::KeypadModifier);
  ASSERT_TRUE(mirvola::test_support::settle(window));
  EXPECT_EQ(named<QPlainTextEdit>(window, "trans_output")->toPlainText(), "HOLA");
}

// Outside a dialog, Qt's push buttons normally answer to Space and not to Enter, so this press
// depends on more than the button's default behaviour.
TEST_F(TranslatorKeys, EnterOnTheFocusedTranslateButtonTranslates) {
  QTest::keyClicks(named<QPlainTextEdit>(window, "trans_input"), QStringLiteral("hello"));
  auto *translate = window.findChild<QPushButton *>(QStringLiteral("translate_button"));
  ASSERT_TRUE(translate);
  translate->setFocus();
  QTest::keyClick(translate, Qt::Key_Return);
  ASSERT_TRUE(mirvola::test_support::settle(window));
  EXPECT_EQ(named<QPlainTextEdit>(window, "trans_output")->toPlainText(), "HOLA");
  EXPECT_EQ(server.requests().size(), 1u);
}

// A QPlainTextEdit by default takes Tab as a character to insert, which would trap keyboard users
// in the box. Both directions are tried from the input box and the forward one from the output
// box, checking the focus and that no text was added.
TEST_F(TranslatorKeys, TabAndShiftTabMoveOutOfTheTextBoxes) {
  QTest::keyClicks(named<QPlainTextEdit>(window, "trans_input"), QStringLiteral("hi"));
  QTest::keyClick(named<QPlainTextEdit>(window, "trans_input"), Qt::Key_Tab);
  EXPECT_EQ(named<QPlainTextEdit>(window, "trans_input")->toPlainText(), "hi")
      << "no tab character typed";
  EXPECT_FALSE(named<QPlainTextEdit>(window, "trans_input")->hasFocus());
  // Focus in an editable combo box may be reported on the box or on the line edit inside it, so
  // either one counts.
  EXPECT_TRUE(named<QComboBox>(window, "from_lang")->hasFocus() ||
              named<QComboBox>(window, "from_lang")->lineEdit()->hasFocus())
      << "the next control is the source language box";

  named<QPlainTextEdit>(window, "trans_input")->setFocus();
  // Qt usually reports Shift+Tab as a key of its own, Key_Backtab, with the Shift modifier still
  // set.
  QTest::keyClick(named<QPlainTextEdit>(window, "trans_input"), Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_FALSE(named<QPlainTextEdit>(window, "trans_input")->hasFocus());

  named<QPlainTextEdit>(window, "trans_output")->setFocus();
  QTest::keyClick(named<QPlainTextEdit>(window, "trans_output"), Qt::Key_Tab);
  EXPECT_FALSE(named<QPlainTextEdit>(window, "trans_output")->hasFocus());
  EXPECT_EQ(named<QPlainTextEdit>(window, "trans_output")->toPlainText(), "");
}

// The language box: nothing but a choice from its open list switches.
class LanguageBox : public ::testing::Test {
 protected:
  // Puts the focus on the closed language box and keeps a pointer to the current header label,
  // which rebuilt() later uses to tell whether the window's contents were replaced.
  LanguageBox() : window(offline()) {
    show_active(window);
    named<QComboBox>(window, "lang_switcher")->setFocus();
    screen = named<QLabel>(window, "header");
  }
  // True once the remembered header label is destroyed, which a language switch causes by
  // rebuilding the contents. The deferred deletions must run first, or the old label would still
  // be alive just after a switch. After a true result, screen stays null until it is pointed at
  // the new header.
  bool rebuilt() {
    settle();
    return screen.isNull();
  }
  Mirvola window;
  // A QPointer turns null by itself when its label is destroyed; a raw pointer would dangle and
  // could not show the rebuild.
  QPointer<QLabel> screen;
};

TEST_F(LanguageBox, WheelOnTheClosedBoxDoesNotSwitch) {
  QComboBox *box = named<QComboBox>(window, "lang_switcher");
  const QPointF at = QRectF(box->rect()).center();
  // 120 is one notch of a usual wheel, and a negative value turns towards the next entry. English
  // is the first entry, so the turns begin downwards, where an ordinary combo box would move on;
  // -360 is three notches in one event.
  for (const int delta : {-120, -120, 120, -360}) {
    QWheelEvent wheel(at, box->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    // sendEvent() delivers before it returns, so the wheel has been dealt with by the time the
    // checks run.
    QApplication::sendEvent(box, &wheel);
  }
  EXPECT_FALSE(rebuilt());
  EXPECT_EQ(window.current_lang, "en");
  EXPECT_EQ(box->currentText(), "English");
}

// On an ordinary closed combo box arrows, Home, End and the page keys change the entry, and
// letters jump to an entry that starts with them. Here each of these must leave both the shown
// text and the language alone.
TEST_F(LanguageBox, KeysOnTheClosedBoxDoNotSwitch) {
  QComboBox *box = named<QComboBox>(window, "lang_switcher");
  const Qt::Key keys[] = {Qt::Key_Down,     Qt::Key_Down,  Qt::Key_Up,  Qt::Key_End,
                          Qt::Key_PageDown, Qt::Key_Home,  Qt::Key_D,   Qt::Key_F,
                          Qt::Key_Return,   Qt::Key_Right, Qt::Key_Left};
  for (const Qt::Key key : keys) {
    QTest::keyClick(box, key);
    // Checked after every key, and it stops the test: an open list would change what the following
    // keys mean.
    ASSERT_EQ(QApplication::activePopupWidget(), nullptr) << "key " << key << " opened the list";
  }
  EXPECT_FALSE(rebuilt());
  EXPECT_EQ(window.current_lang, "en");
  EXPECT_EQ(box->currentText(), "English");
}

// Walks through three switches in a row, each from the language the last one left. Opening the
// list and moving in it must change nothing; only Enter in the list rebuilds the window.
TEST_F(LanguageBox, OpeningKeysThenArrowsAndEnterInTheListSwitch) {
  struct Opening {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
  };
  // English -> Русский -> 中文 -> Deutsch, each opened by another key.
  const Opening openings[] = {
      {Qt::Key_Space, {}}, {Qt::Key_F4, {}}, {Qt::Key_Down, Qt::AltModifier}};
  const char *const codes[] = {"ru", "zh", "de"};
  // i is also the row of the language shown at the start of a round: in round 0 the list opens on
  // English in row 0, and Down then Enter picks row 1, "ru", which is where round 1 begins.
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(codes[i]);
    // The previous round's switch destroyed the old header, so the pointer is set to the new one.
    // The box is looked up again each round too, as a pointer kept across a rebuild could be
    // stale.
    screen = named<QLabel>(window, "header");
    QComboBox *box = named<QComboBox>(window, "lang_switcher");
    box->setFocus();
    QTest::keyClick(box, openings[i].key, openings[i].modifiers);
    QAbstractItemView *list = box->view();
    // The list sits in a popup window of its own, which must be on screen before keys are sent to
    // it.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(list->window()));
    EXPECT_EQ(list->currentIndex().row(), i) << "the list opens at the shown language";
    EXPECT_FALSE(rebuilt()) << "opening the list switches nothing";
    QTest::keyClick(list, Qt::Key_Down);
    EXPECT_FALSE(rebuilt()) << "moving in the open list switches nothing";
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_TRUE(rebuilt());
    EXPECT_EQ(window.current_lang, codes[i]);
  }
}

// Enter with no arrow before it picks the row the list opened on. The rebuild must therefore
// follow from the choice itself and not from a change of the box's index, which stays the same
// here.
TEST_F(LanguageBox, ChoosingTheShownLanguageStillRebuilds) {
  QComboBox *box = named<QComboBox>(window, "lang_switcher");
  QTest::keyClick(box, Qt::Key_Space);
  QAbstractItemView *list = box->view();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(list->window()));
  QTest::keyClick(list, Qt::Key_Return);
  EXPECT_TRUE(rebuilt());
  EXPECT_EQ(window.current_lang, "en");
}

// The page of the open tab, inside its scroll area.
QWidget *open_page(const Mirvola &window) {
  // Falls back to the tab's own widget when that is not a scroll area.
  auto *scroll = qobject_cast<QScrollArea *>(named<QTabWidget>(window, "tabview")->currentWidget());
  return scroll ? scroll->widget() : named<QTabWidget>(window, "tabview")->currentWidget();
}

// The control that has focus, named for a failing check.
std::string focused() {
  // Gives the class and object name of the focus widget, or "nothing" when there is none, so it
  // can be streamed into a message without a null check.
  QWidget *widget = QApplication::focusWidget();
  return widget ? widget->metaObject()->className() + std::string(" ") +
                      widget->objectName().toStdString()
                : "nothing";
}

// Each press goes to whichever widget has focus: first the language box, then the control the
// previous step moved to. That is how the shortcut is tried from several places.
TEST(Keyboard, CtrlTabSwitchesToolsFromAnywhereAndFocusesTheFirstControl) {
  Mirvola window(offline());
  show_active(window);
  named<QComboBox>(window, "lang_switcher")->setFocus();
  struct Step {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    const char *tab;
    const char *first;  // objectName of the control that takes focus
  };
  // The window starts on the calculator, so the steps run: currency, data size, back to currency,
  // back to calculator, back past the start to the translator, which is the last tab, and forward
  // past the end to the calculator again.
  const Step steps[] = {
      {Qt::Key_Tab, Qt::ControlModifier, "currency", "amount_entry"},
      {Qt::Key_Tab, Qt::ControlModifier, "data_size", "size_amount"},
      {Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, "currency", "amount_entry"},
      {Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, "calculator", "calc_display"},
      {Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, "translator",
       "trans_input"},  // round the end
      {Qt::Key_Tab, Qt::ControlModifier, "calculator", "calc_display"},
  };
  for (const Step &step : steps) {
    SCOPED_TRACE(step.tab);
    QTest::keyClick(QApplication::focusWidget(), step.key, step.modifiers);
    EXPECT_EQ(window.tab_keys.value(named<QTabWidget>(window, "tabview")->currentIndex()),
              step.tab);
    ASSERT_TRUE(QApplication::focusWidget());
    EXPECT_EQ(QApplication::focusWidget()->objectName(), step.first) << focused();
  }
  // Typing then goes into the control that has focus.
  QTest::keyClick(named<QComboBox>(window, "lang_switcher"), Qt::Key_Tab, Qt::ControlModifier);
  // The steps ended on the calculator, so the Ctrl+Tab just sent opens currency, and the digits
  // must land in its amount field without a click or a setFocus().
  QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("42"));
  EXPECT_EQ(named<QLineEdit>(window, "amount_entry")->text(), "42");

  // Back from the language box, in each form the platforms deliver the press
  // in (X11 gives Ctrl+Shift+Tab as Tab with Shift): one tool back each time.
  QTabWidget *tabs = named<QTabWidget>(window, "tabview");
  struct Press {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
  };
  // The currency tab, index 1, is open at this point, so the three presses lead to index 0, then
  // round to the last tab, then to the one before it.
  for (const Press &press : {Press{Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier},
                             Press{Qt::Key_Tab, Qt::ControlModifier | Qt::ShiftModifier},
                             Press{Qt::Key_Backtab, Qt::ControlModifier}}) {
    SCOPED_TRACE(QKeySequence(press.key | press.modifiers).toString().toStdString());
    const int before = tabs->currentIndex();
    QComboBox *box = named<QComboBox>(window, "lang_switcher");
    box->setFocus();
    QTest::keyClick(box, press.key, press.modifiers);
    // Adding count() before the remainder keeps the value from going negative: from index 0 with n
    // tabs it is (0 - 1 + n) % n = n - 1, the last tab.
    EXPECT_EQ(tabs->currentIndex(), (before - 1 + tabs->count()) % tabs->count());
    EXPECT_NE(QApplication::focusWidget(), box);
  }
}

// Covers the tab list twice: how its own keys move the selection, and what it reports through the
// accessibility interface afterwards.
TEST(Keyboard, TheTabListMovesByArrowsHomeAndEndAndSaysWhichIsSelected) {
  Mirvola window(offline());
  show_active(window);
  QTabBar *list = named<QTabWidget>(window, "tabview")->tabBar();
  list->setFocus();
  const int last = list->count() - 1;
  struct Step {
    Qt::Key key;
    int index;
  };
  // Unlike Ctrl+Tab these keys stop at the ends: Down on the last tab and Up on the first change
  // nothing. Left and Right act as Up and Down. The final Right leaves index 1 selected, which the
  // checks below count on.
  for (const Step &step :
       {Step{Qt::Key_Down, 1}, Step{Qt::Key_Down, 2}, Step{Qt::Key_Up, 1}, Step{Qt::Key_End, last},
        Step{Qt::Key_Down, last}, Step{Qt::Key_Left, last - 1}, Step{Qt::Key_Home, 0},
        Step{Qt::Key_Up, 0}, Step{Qt::Key_Right, 1}}) {
    QTest::keyClick(list, step.key);
    EXPECT_EQ(named<QTabWidget>(window, "tabview")->currentIndex(), step.index)
        << "key " << std::hex << step.key;
  }
  // Moving by these keys keeps the focus in the list, whereas Ctrl+Tab hands it to a control of
  // the tool.
  EXPECT_TRUE(list->hasFocus());

  // Every tool, the current one selected and focused, the others selectable.
  QAccessibleInterface *tabs = QAccessible::queryAccessibleInterface(list);
  ASSERT_EQ(tabs->role(), QAccessible::PageTabList);
  ASSERT_EQ(tabs->childCount(), window.tab_keys.size())
      << "the hidden scroll buttons are not counted";
  for (int i = 0; i < tabs->childCount(); ++i) {
    QAccessibleInterface *tab = tabs->child(i);
    ASSERT_TRUE(tab);
    EXPECT_EQ(tab->role(), QAccessible::PageTab);
    EXPECT_EQ(tab->text(QAccessible::Name), named<QTabWidget>(window, "tabview")->tabText(i));
    // Parent and child must agree in both directions: the index that gave this child is the one
    // the list reports for it, and the child names the list as its parent.
    EXPECT_EQ(tabs->indexOfChild(tab), i);
    EXPECT_EQ(tab->parent(), tabs);
    EXPECT_TRUE(tab->state().selectable);
    // Index 1 is where the key steps above ended; every other tab must report neither selected nor
    // focused.
    EXPECT_EQ(tab->state().selected, i == 1) << i;
    EXPECT_EQ(tab->state().focused, i == 1) << i;
  }
  EXPECT_EQ(tabs->focusChild(), tabs->child(1));
  // A screen reader's press selects the tab.
  tabs->child(4)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  EXPECT_EQ(named<QTabWidget>(window, "tabview")->currentIndex(), 4);
  EXPECT_TRUE(tabs->child(4)->state().selected);
  // The selected state has to leave the old tab as well as reach the new one.
  EXPECT_FALSE(tabs->child(1)->state().selected);
}

// In a window too short for the list its scroll buttons show, and follow the
// tools in the list, named.
TEST(Keyboard, TheTabListCountsItsScrollButtonsOnlyWhileTheyShow) {
  Mirvola window(offline());
  show_active(window);
  QTabBar *list = named<QTabWidget>(window, "tabview")->tabBar();
  QAccessibleInterface *tabs = QAccessible::queryAccessibleInterface(list);
  const int tools = int(window.tab_keys.size());
  ASSERT_EQ(tabs->childCount(), tools);
  window.resize(1000, 200);
  // The new layout may come only after events are processed, so the count is polled. The two
  // scroll buttons raise it from tools to tools + 2.
  ASSERT_TRUE(QTest::qWaitFor([&] { return tabs->childCount() == tools + 2; }))
      << "no scroll buttons in a window 200 pixels high";
  // The buttons take the indexes after the tabs, so a tab's own index is the same with or without
  // them.
  for (int i = tools; i < tools + 2; ++i) {
    QAccessibleInterface *button = tabs->child(i);
    ASSERT_TRUE(button);
    EXPECT_EQ(button->role(), QAccessible::Button);
    EXPECT_FALSE(button->text(QAccessible::Name).isEmpty());
    EXPECT_EQ(tabs->indexOfChild(button), i);
  }
  EXPECT_EQ(tabs->child(tools)->text(QAccessible::Name), "Scroll up");
  window.resize(1000, 750);
  // Once the window is tall enough again, the buttons must drop out of the count.
  EXPECT_TRUE(QTest::qWaitFor([&] { return tabs->childCount() == tools; }));
}

// From the tab list, Tab goes straight into the open tool's controls: no
// scroll area or page takes focus on the way, in any tab.
TEST(Keyboard, TabFromTheListEntersEachToolAtAControl) {
  Mirvola window(offline());
  show_active(window);
  // Goes over the tabs by index, so a newly added tool is covered without a change here.
  for (int tab = 0; tab < named<QTabWidget>(window, "tabview")->count(); ++tab) {
    named<QTabWidget>(window, "tabview")->setCurrentIndex(tab);
    named<QTabWidget>(window, "tabview")->tabBar()->setFocus();
    QTest::keyClick(named<QTabWidget>(window, "tabview")->tabBar(), Qt::Key_Tab);
    QWidget *now = QApplication::focusWidget();
    ASSERT_TRUE(now) << "tab " << tab;
    EXPECT_TRUE(open_page(window)->isAncestorOf(now)) << "tab " << tab << ": " << focused();
    EXPECT_EQ(qobject_cast<QScrollArea *>(now), nullptr) << "tab " << tab;
    // A separate check is needed because isAncestorOf() also returns true for the page itself.
    EXPECT_NE(now, open_page(window)) << "tab " << tab;
  }
}

TEST(Keyboard, EnterOnAFocusedConvertButtonConverts) {
  Mirvola window(offline());
  show_active(window);
  open_tab(window, QStringLiteral("weight"));
  named<QLineEdit>(window, "weight_amount")->setText(QStringLiteral("2500"));
  // Takes the first push button found under the amount field's parent as the convert button, so
  // the order of the children there matters to this test.
  auto *convert = qobject_cast<QPushButton *>(
      named<QLineEdit>(window, "weight_amount")->parentWidget()->findChild<QPushButton *>());
  ASSERT_TRUE(convert);
  convert->setFocus();
  QTest::keyClick(convert, Qt::Key_Return);
  EXPECT_EQ(named<QLabel>(window, "weight_result")->text(), "Result: 2.5 t");
  // A different amount makes the second result differ from the first: 2500 gave 2.5 t and 1000
  // must give 1.0 t, so a label left unchanged by the keypad's Enter would show.
  named<QLineEdit>(window, "weight_amount")->setText(QStringLiteral("1000"));
  QTest::keyClick(convert, Qt::Key_Enter, Qt::KeypadModifier);
  EXPECT_EQ(named<QLabel>(window, "weight_result")->text(), "Result: 1.0 t");
}

// Every tool with a From and a To box (each converter and the translator;
// the tabs come from the window) has a swap button between them: Tab from the
// From box reaches it, Space trades the boxes' choices, Tab goes on to To.
TEST(Keyboard, SpaceOnEachSwapButtonTradesFromAndTo) {
  Mirvola window(offline());
  show_active(window);
  ASSERT_TRUE(mirvola::test_support::settle(window));  // the currency list's refusal
  QStringList swap_names;
  for (const QString &key : window.tab_keys) {
    SCOPED_TRACE(key.toStdString());
    open_tab(window, key);
    QWidget *page = named<QTabWidget>(window, "tabview")->currentWidget();
    // The two boxes are told apart by object name: one with "from" in it is the From box, and any
    // other combo box on the page is taken as the To box.
    QComboBox *from = nullptr;
    QComboBox *to = nullptr;
    for (QComboBox *box : page->findChildren<QComboBox *>()) {
      (box->objectName().contains(u"from") ? from : to) = box;
    }
    if (!from && !to) continue;  // the calculator
    // A page with only one of the two boxes fails here and is not passed over like one with none.
    ASSERT_TRUE(from && to);
    const QList<QPushButton *> swaps =
        page->findChildren<QPushButton *>(QRegularExpression(QStringLiteral("_swap$")));
    ASSERT_EQ(swaps.size(), 1);
    QPushButton *swap = swaps.front();
    // Collected so that the check after the loop can notice a tool that was skipped for want of
    // boxes.
    swap_names << swap->objectName();
    EXPECT_FALSE(swap->accessibleName().isEmpty());
    EXPECT_FALSE(swap->toolTip().isEmpty());
    // On screen too it stands between the two rows.
    EXPECT_GT(swap->mapTo(page, QPoint(0, 0)).y(), from->mapTo(page, QPoint(0, 0)).y());
    // mapTo(page) puts all three widgets in the page's coordinates; their own y() values are
    // relative to their parents and may not be comparable.
    EXPECT_LT(swap->mapTo(page, QPoint(0, 0)).y(), to->mapTo(page, QPoint(0, 0)).y());

    const QString was_from = from->currentText();
    const QString was_to = to->currentText();
    // With equal choices a swap would change nothing and the checks after it would prove nothing.
    ASSERT_NE(was_from, was_to);
    from->setFocus(Qt::TabFocusReason);
    // Sent to the focus widget and not to the From box, since an editable box may leave the focus
    // on its line edit.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), swap) << "Tab from the From box";
    QTest::keyClick(swap, Qt::Key_Space);
    EXPECT_EQ(from->currentText(), was_to);
    EXPECT_EQ(to->currentText(), was_from);
    QTest::keyClick(swap, Qt::Key_Space);
    EXPECT_EQ(from->currentText(), was_from);
    QTest::keyClick(swap, Qt::Key_Tab);
    EXPECT_TRUE(QApplication::focusWidget() == to || QApplication::focusWidget() == to->lineEdit())
        << "Tab from the swap button";
  }
  // The names were gathered in tab order; sorting makes the comparison independent of how the tabs
  // are arranged.
  swap_names.sort();
  EXPECT_EQ(swap_names,
            QStringList({"currency_swap", "len_swap", "size_swap", "speed_swap", "temp_swap",
                         "time_swap", "trans_swap", "vol_swap", "weight_swap"}));
}

// F1 from anywhere shows the list of keys in the interface language, read as
// text; Esc closes it, and focus is back where it was.
TEST(Keyboard, F1ShowsTheKeysAndEscClosesThem) {
  // Tries F1 in two languages and on two tabs, following the key list from opening to its
  // destruction, then checks that F1 pressed inside the list closes it too.
  Mirvola window(offline());
  show_active(window);
  struct Case {
    const char *language;
    const char *tab;
    const char *title;
    const char *line;  // one line of the list
  };
  const Case cases[] = {
      {"English", "calculator", "Keys", "^ — power (××)"},
      {"Deutsch", "weight", "Tasten",
       "Strg+Tab, Strg+Umschalt+Tab — nächstes oder vorheriges Werkzeug"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.language);
    window.change_language(QString::fromUtf8(c.language));
    // The language change replaces the window's widgets, so the rebuild must be complete before
    // any of them is looked up or focused.
    mirvola::test_support::finish_rebuild();
    open_tab(window, QString::fromLatin1(c.tab));
    QWidget *page = named<QTabWidget>(window, "tabview")->currentWidget();
    mirvola::focus_first_control(qobject_cast<QScrollArea *>(page)->widget());
    // Remembered to compare with the focus after Esc. Inside this loop the variable hides the
    // focused() helper of the same name.
    QWidget *focused = QApplication::focusWidget();
    ASSERT_TRUE(focused && page->isAncestorOf(focused));

    QTest::keyClick(focused, Qt::Key_F1);
    QDialog *list = nullptr;
    // The lambda assigns and tests in one expression: it looks for the dialog among the window's
    // children on each poll and leaves the pointer in list once found.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return (list = window.findChild<QDialog *>(QStringLiteral("key_list"))); }, 2000));
    ASSERT_TRUE(QTest::qWaitForWindowActive(list));
    EXPECT_EQ(list->windowTitle(), QString::fromUtf8(c.title));
    auto *text = list->findChild<QPlainTextEdit *>(QStringLiteral("key_list_text"));
    ASSERT_NE(text, nullptr);
    EXPECT_TRUE(QTest::qWaitFor([&] { return text->hasFocus(); }, 2000)) << "the list has no focus";
    EXPECT_TRUE(text->isReadOnly());
    EXPECT_TRUE(text->toPlainText().split(u'\n').contains(QString::fromUtf8(c.line)));
    // Text to a screen reader, named by the list's title.
    QAccessibleInterface *read = QAccessible::queryAccessibleInterface(text);
    ASSERT_NE(read, nullptr);
    // The role stays EditableText although the box is read-only; the text interface checked next
    // is what lets a screen reader go through the content.
    EXPECT_EQ(read->role(), QAccessible::EditableText);
    EXPECT_NE(read->textInterface(), nullptr);
    EXPECT_EQ(read->text(QAccessible::Name), QString::fromUtf8(c.title));

    // Turns null only when the dialog is destroyed, so a dialog that Esc merely hid would fail the
    // wait below.
    const QPointer<QDialog> open(list);
    QTest::keyClick(text, Qt::Key_Escape);
    EXPECT_TRUE(QTest::qWaitFor([&] { return open.isNull(); }, 2000)) << "Esc left it open";
    // Focus returns along with the window's activation, so that is waited for before the focus
    // widget is compared.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    EXPECT_EQ(QApplication::focusWidget(), focused) << "focus went elsewhere";
  }
  // F1 closes what F1 opened.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
  // A QPointer this time, because the waits below go on reading it while events run and the dialog
  // may be destroyed meanwhile.
  QPointer<QDialog> list;
  ASSERT_TRUE(QTest::qWaitFor(
      [&] { return (list = window.findChild<QDialog *>(QStringLiteral("key_list"))); }, 2000));
  // Waits until the focus is inside the dialog, so that the next F1 goes to the list and not to
  // the main window.
  ASSERT_TRUE(QTest::qWaitFor(
      [&] { return list && list->isAncestorOf(QApplication::focusWidget()); }, 2000));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
  EXPECT_TRUE(QTest::qWaitFor([&] { return list.isNull(); }, 2000)) << "F1 left it open";
}

}  // namespace
