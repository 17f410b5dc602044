// Keyboard use of the window: Enter converts, Ctrl+Enter translates, Tab
// leaves the translator's text boxes, and the language box switches only on a
// choice from its open list.

#include <gtest/gtest.h>
#include <httplib.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTabWidget>
#include <QTest>
#include <QWheelEvent>

#include "mirvola.h"
#include "support/loopback_server.h"

namespace {

using mirvola::test_support::LoopbackServer;

mirvola::ServiceEndpoints offline() {
  return {.rate_service = mirvola::test_support::refusing_url(),
          .rate_mirror = mirvola::test_support::refusing_url(),
          .translation_service = mirvola::test_support::refusing_url()};
}

void settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

// Shows the window and makes it the active one, so focus moves as for a user.
void show_active(Mirvola &window) {
  window.show();
  QApplication::setActiveWindow(&window);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
}

void open_tab(Mirvola &window, const QString &key) {
  window.tabview->setCurrentIndex(static_cast<int>(window.tab_keys.indexOf(key)));
}

TEST(Keyboard, EnterInAValueFieldConverts) {
  Mirvola window(offline());
  show_active(window);
  struct Case {
    const char *tab;
    QLineEdit *Mirvola::*amount;
    QLabel *Mirvola::*result;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    const char *typed;
    const char *shown;
  };
  const Case cases[] = {
      {"weight",
       &Mirvola::weight_amount,
       &Mirvola::weight_result,
       Qt::Key_Return,
       {},
       "1500",
       "Result: 1.5 t"},
      {"temperature", &Mirvola::temp_amount, &Mirvola::temp_result, Qt::Key_Enter,
       Qt::KeypadModifier, "100", "Result: 212.0 °F"},
      {"length", &Mirvola::len_amount, &Mirvola::len_result, Qt::Key_Return, {}, "abc", "Error"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.tab);
    open_tab(window, QString::fromLatin1(c.tab));
    QLineEdit *amount = window.*c.amount;
    amount->setFocus();
    QTest::keyClicks(amount, QString::fromUtf8(c.typed));
    EXPECT_EQ((window.*c.result)->text(), "Result: ") << "typing alone converts nothing";
    QTest::keyClick(amount, c.key, c.modifiers);
    EXPECT_EQ((window.*c.result)->text(), QString::fromUtf8(c.shown));
  }
}

TEST(Keyboard, EnterInTheAmountFieldConvertsCurrency) {
  LoopbackServer rates;
  rates.set_handler([](const httplib::Request &request, httplib::Response &response) {
    const bool list = request.path.find("currencies.json") != std::string::npos;
    response.set_content(
        list ? R"({"usd":"US Dollar","eur":"Euro"})" : R"({"date":"2024-01-01","usd":{"eur":0.5}})",
        "application/json");
  });
  Mirvola window(
      mirvola::ServiceEndpoints{.rate_service = rates.base_url(),
                                .rate_mirror = mirvola::test_support::refusing_url(),
                                .translation_service = mirvola::test_support::refusing_url()});
  show_active(window);
  open_tab(window, QStringLiteral("currency"));
  window.from_combo->setCurrentText(QStringLiteral("USD - US Dollar"));
  window.to_combo->setCurrentText(QStringLiteral("EUR - Euro"));
  window.amount_entry->setFocus();
  QTest::keyClicks(window.amount_entry, QStringLiteral("10"));
  QTest::keyClick(window.amount_entry, Qt::Key_Return);
  EXPECT_EQ(window.result_label->text(), "Result: 5.0 EUR");
}

// A translation service that answers every text with "HOLA".
std::string fixed_reply() { return R"([[["HOLA","hello",null,null,10]],null,"en"])"; }

class TranslatorKeys : public ::testing::Test {
 protected:
  TranslatorKeys()
      : window(mirvola::ServiceEndpoints{.rate_service = mirvola::test_support::refusing_url(),
                                         .rate_mirror = mirvola::test_support::refusing_url(),
                                         .translation_service = server.base_url()}) {
    server.reply_with(fixed_reply());
    show_active(window);
    open_tab(window, QStringLiteral("translator"));
    window.trans_input->setFocus();
  }
  LoopbackServer server;
  Mirvola window;
};

TEST_F(TranslatorKeys, CtrlEnterTranslatesAndPlainEnterStartsANewLine) {
  QTest::keyClicks(window.trans_input, QStringLiteral("hello"));
  QTest::keyClick(window.trans_input, Qt::Key_Return);
  EXPECT_EQ(window.trans_input->toPlainText(), "hello\n");
  EXPECT_TRUE(server.requests().empty());
  EXPECT_EQ(window.trans_output->toPlainText(), "");

  QTest::keyClick(window.trans_input, Qt::Key_Return, Qt::ControlModifier);
  EXPECT_EQ(window.trans_output->toPlainText(), "HOLA");
  EXPECT_EQ(server.requests().size(), 1u);
  EXPECT_EQ(window.trans_input->toPlainText(), "hello\n") << "the input is left as typed";

  window.trans_output->clear();
  QTest::keyClick(window.trans_input, Qt::Key_Enter, Qt::ControlModifier | Qt::KeypadModifier);
  EXPECT_EQ(window.trans_output->toPlainText(), "HOLA");
}

TEST_F(TranslatorKeys, TabAndShiftTabMoveOutOfTheTextBoxes) {
  QTest::keyClicks(window.trans_input, QStringLiteral("hi"));
  QTest::keyClick(window.trans_input, Qt::Key_Tab);
  EXPECT_EQ(window.trans_input->toPlainText(), "hi") << "no tab character typed";
  EXPECT_FALSE(window.trans_input->hasFocus());
  EXPECT_TRUE(window.from_lang->hasFocus() || window.from_lang->lineEdit()->hasFocus())
      << "the next control is the source language box";

  window.trans_input->setFocus();
  QTest::keyClick(window.trans_input, Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_FALSE(window.trans_input->hasFocus());

  window.trans_output->setFocus();
  QTest::keyClick(window.trans_output, Qt::Key_Tab);
  EXPECT_FALSE(window.trans_output->hasFocus());
  EXPECT_EQ(window.trans_output->toPlainText(), "");
}

// The language box: nothing but a choice from its open list switches.
class LanguageBox : public ::testing::Test {
 protected:
  LanguageBox() : window(offline()) {
    show_active(window);
    window.lang_switcher->setFocus();
    screen = window.header;
  }
  bool rebuilt() {
    settle();
    return screen.isNull();
  }
  Mirvola window;
  QPointer<QLabel> screen;
};

TEST_F(LanguageBox, WheelOnTheClosedBoxDoesNotSwitch) {
  QComboBox *box = window.lang_switcher;
  const QPointF at = QRectF(box->rect()).center();
  for (const int delta : {-120, -120, 120, -360}) {
    QWheelEvent wheel(at, box->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(box, &wheel);
  }
  EXPECT_FALSE(rebuilt());
  EXPECT_EQ(window.current_lang, "en");
  EXPECT_EQ(box->currentText(), "English");
}

TEST_F(LanguageBox, KeysOnTheClosedBoxDoNotSwitch) {
  QComboBox *box = window.lang_switcher;
  const Qt::Key keys[] = {Qt::Key_Down,     Qt::Key_Down,  Qt::Key_Up,  Qt::Key_End,
                          Qt::Key_PageDown, Qt::Key_Home,  Qt::Key_D,   Qt::Key_F,
                          Qt::Key_Return,   Qt::Key_Right, Qt::Key_Left};
  for (const Qt::Key key : keys) {
    QTest::keyClick(box, key);
    ASSERT_EQ(QApplication::activePopupWidget(), nullptr) << "key " << key << " opened the list";
  }
  EXPECT_FALSE(rebuilt());
  EXPECT_EQ(window.current_lang, "en");
  EXPECT_EQ(box->currentText(), "English");
}

TEST_F(LanguageBox, OpeningKeysThenArrowsAndEnterInTheListSwitch) {
  struct Opening {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
  };
  // English -> Русский -> 中文 -> Deutsch, each opened by another key.
  const Opening openings[] = {
      {Qt::Key_Space, {}}, {Qt::Key_F4, {}}, {Qt::Key_Down, Qt::AltModifier}};
  const char *const codes[] = {"ru", "zh", "de"};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(codes[i]);
    screen = window.header;
    QComboBox *box = window.lang_switcher;
    box->setFocus();
    QTest::keyClick(box, openings[i].key, openings[i].modifiers);
    QAbstractItemView *list = box->view();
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

TEST_F(LanguageBox, ChoosingTheShownLanguageStillRebuilds) {
  QComboBox *box = window.lang_switcher;
  QTest::keyClick(box, Qt::Key_Space);
  QAbstractItemView *list = box->view();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(list->window()));
  QTest::keyClick(list, Qt::Key_Return);
  EXPECT_TRUE(rebuilt());
  EXPECT_EQ(window.current_lang, "en");
}

}  // namespace
