// The calculator tab driven through its real keys: buffer, display, history,
// the "%" and "←" keys, language switches and the keypad's layout.

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QFrame>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <cstdlib>
#include <memory>

#include "mirvola.h"
#include "support/loopback_server.h"

namespace {

using namespace Qt::Literals::StringLiterals;

// Runs the deletions that a rebuild defers until control is back in the event loop.
void settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

class Calculator : public testing::Test {
 protected:
  void SetUp() override {
    window = std::make_unique<Mirvola>(mirvola::ServiceEndpoints{mirvola::testing::refusing_url(),
                                                                 mirvola::testing::refusing_url()});
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
  }

  QPushButton *key(QChar caption) const {
    auto *keypad = window->findChild<QFrame *>(u"calc_keypad"_s);
    for (auto *button : keypad->findChildren<QPushButton *>()) {
      if (button->text() == caption) return button;
    }
    return nullptr;
  }

  // Clicks one key for every character of `keys`; every caption is one character.
  void press(const QString &keys) {
    for (QChar caption : keys) {
      QPushButton *button = key(caption);
      ASSERT_TRUE(button) << "no key " << QString(caption).toStdString();
      QTest::mouseClick(button, Qt::LeftButton);
    }
  }

  // Layouts settle through posted events; a loaded machine may need a moment.
  void settle_layout() {
    QTest::qWait(30);
    QApplication::processEvents();
  }

  QString display() const { return window->calc_display->text(); }
  QString history_box() const { return window->history_text->toPlainText(); }

  void switch_language(const QString &name) {
    window->change_language(name);
    settle();
  }

  std::unique_ptr<Mirvola> window;
};

TEST_F(Calculator, EqualsOnAnIncompleteTextShowsTheErrorAndKeepsTheHistory) {
  for (const QString &keys : {u""_s, u"-"_s, u"."_s, u"5+"_s, u"..."_s, u"5×÷2"_s}) {
    press(u"C"_s + keys + u"="_s);
    EXPECT_EQ(display(), u"Error"_s) << keys.toStdString();
    EXPECT_EQ(window->current, u"Error"_s);
  }
  EXPECT_TRUE(window->history_lines.isEmpty());
  EXPECT_EQ(history_box(), u""_s);
}

struct Session {
  const char16_t *keys;
  const char16_t *display;
  QStringList history;
};

TEST_F(Calculator, EvaluationsFillTheDisplayAndTheHistory) {
  const Session sessions[] = {
      {u"2×3=", u"6", {u"2×3 = 6"_s}},
      {u"2×3==", u"6", {u"2×3 = 6"_s, u"6 = 6"_s}},
      {u"1÷3=", u"0.3333333333333333", {u"1÷3 = 0.3333333333333333"_s}},
      {u"5-5=5", u"05", {u"5-5 = 0"_s}},
      {u"5-5=5=", u"Error", {u"5-5 = 0"_s}},
      {u"2××10=", u"1024", {u"2××10 = 1024"_s}},
      {u"5=", u"5", {u"5 = 5"_s}},
      {u"6×6=5", u"365", {u"6×6 = 36"_s}},
      {u"+=5", u"Error5", {}},
      {u"0.1+0.2=", u"0.30000000000000004", {u"0.1+0.2 = 0.30000000000000004"_s}},
  };
  for (const Session &session : sessions) {
    window->history_lines.clear();
    window->history_text->clear();
    press(u"C"_s + QString::fromUtf16(session.keys));
    EXPECT_EQ(display(), QString::fromUtf16(session.display))
        << QString::fromUtf16(session.keys).toStdString();
    EXPECT_EQ(window->history_lines, session.history)
        << QString::fromUtf16(session.keys).toStdString();
    QString box;
    for (const QString &line : session.history) box += line + u'\n';
    EXPECT_EQ(history_box(), box);
  }
}

TEST_F(Calculator, PercentDividesANumberByAHundredAndLeavesOtherTextAlone) {
  struct Case {
    const char16_t *keys;
    const char16_t *display;
  };
  const QString big_double = u"1"_s + QString(200, u'0') + u".0"_s;
  const QString not_a_number =
      big_double + u"×"_s + big_double + u"-"_s + big_double + u"×"_s + big_double;
  const Case cases[] = {
      {u"50%", u"0.5"},
      {u"50%%", u"0.005"},
      {u"5%", u"0.05"},
      {u"05%", u"0.05"},
      {u"+5%", u"0.05"},
      {u"-7%", u"-0.07"},
      {u"100%", u"1.0"},
      {u"0%", u"0.0"},
      {u"-0%", u"-0.0"},
      {u"0.07%", u"0.0007000000000000001"},
      {u"0.001%", u"1e-05"},
      {u"0.001%%", u"1.0000000000000001e-07"},
      {u"10000000000000000×1.0=%", u"100000000000000.0"},
      {u"12345678901234567890%", u"1.2345678901234566e+17"},
      {u"5.%", u"0.05"},
      {u".5%", u"0.005"},
      // Left alone, silently.
      {u"%", u""},
      {u".%", u"."},
      {u"-%", u"-"},
      {u"5+5%", u"5+5"},
      {u"--5%", u"--5"},
      {u"+=%", u"Error"},
  };
  for (const Case &c : cases) {
    press(u"C"_s + QString::fromUtf16(c.keys));
    EXPECT_EQ(display(), QString::fromUtf16(c.display)) << QString::fromUtf16(c.keys).toStdString();
  }
  EXPECT_EQ(window->history_lines.size(), 1) << "only the \"=\" above writes a line";

  // A 401-digit integer is beyond the doubles: "%" gives infinity, which it then keeps;
  // "=" on a result that is not a number fails.
  press(u"C10××400="_s);
  EXPECT_EQ(display(), u"1"_s + QString(400, u'0'));
  press(u"%"_s);
  EXPECT_EQ(display(), u"inf"_s);
  press(u"%"_s);
  EXPECT_EQ(display(), u"inf"_s);
  press(u"="_s);
  EXPECT_EQ(display(), u"Error"_s);
  press(u"C0-10××400=%%"_s);
  EXPECT_EQ(display(), u"-inf"_s);
  press(u"="_s);
  EXPECT_EQ(display(), u"Error"_s);
  press(u"C"_s + not_a_number + u"="_s);
  EXPECT_EQ(display(), u"nan"_s);
  press(u"%"_s);
  EXPECT_EQ(display(), u"nan"_s);
  press(u"="_s);
  EXPECT_EQ(display(), u"Error"_s);
}

TEST_F(Calculator, BackspaceRemovesTheLastCharacter) {
  press(u"+=←"_s);
  EXPECT_EQ(display(), u"Erro"_s);
  press(u"C←"_s);
  EXPECT_EQ(display(), u""_s);
  press(u"10000000000000000×1.0="_s);
  EXPECT_EQ(display(), u"1e+16"_s);
  press(u"←"_s);
  EXPECT_EQ(display(), u"1e+1"_s);
  press(u"="_s);
  EXPECT_EQ(display(), u"10.0"_s);
  EXPECT_EQ(window->history_lines.last(), u"1e+1 = 10.0"_s);

  // A character beyond the 16-bit range goes as a whole.
  window->current = u"5\U0001D7D8"_s;
  press(u"←"_s);
  EXPECT_EQ(window->current, u"5"_s);
  window->current = u"错误"_s;
  press(u"←"_s);
  EXPECT_EQ(window->current, u"错"_s);
}

TEST_F(Calculator, ClearEmptiesTheBufferAndKeepsTheHistory) {
  press(u"2×3=7"_s);
  press(u"C"_s);
  EXPECT_EQ(display(), u""_s);
  EXPECT_EQ(window->current, u""_s);
  EXPECT_EQ(window->history_lines, QStringList{u"2×3 = 6"_s});
  EXPECT_EQ(history_box(), u"2×3 = 6\n"_s);
}

TEST_F(Calculator, TheDisplayShowsStarAndSlashAsTheKeypadSigns) {
  window->current = u"2*3/4"_s;
  press(u"%"_s);
  EXPECT_EQ(window->current, u"2*3/4"_s);
  EXPECT_EQ(display(), u"2×3÷4"_s);
  press(u"="_s);
  EXPECT_EQ(display(), u"1.5"_s);
  EXPECT_EQ(window->history_lines.last(), u"2*3/4 = 1.5"_s);
}

TEST_F(Calculator, TheDisplayShowsALongBufferWhole) {
  window->current = u"1+"_s.repeated(20'000);
  press(u"1"_s);
  EXPECT_EQ(display().size(), 40'001);
  EXPECT_EQ(display(), window->current);
  press(u"="_s);
  EXPECT_EQ(display(), u"20001"_s);
}

TEST_F(Calculator, TypingOnTheKeyboardChangesNothing) {
  press(u"12"_s);
  window->calc_display->setFocus();
  QTest::keyClicks(window->calc_display, u"3+4"_s);
  QTest::keyClick(window->calc_display, Qt::Key_Backspace);
  QTest::keyClick(window->calc_display, Qt::Key_Return);
  EXPECT_EQ(window->current, u"12"_s);
  EXPECT_EQ(display(), u"12"_s);
  for (auto *button :
       window->findChild<QFrame *>(u"calc_keypad"_s)->findChildren<QPushButton *>()) {
    EXPECT_EQ(button->focusPolicy(), Qt::NoFocus) << button->text().toStdString();
  }
}

TEST_F(Calculator, BufferAndHistorySurviveLanguageSwitches) {
  press(u"2×3=C1÷4=C12×3"_s);
  const QStringList history{u"2×3 = 6"_s, u"1÷4 = 0.25"_s};
  ASSERT_EQ(window->history_lines, history);

  switch_language(u"Українська"_s);
  EXPECT_EQ(display(), u""_s);
  EXPECT_EQ(window->current, u"12×3"_s);
  EXPECT_EQ(history_box(), u"2×3 = 6\n1÷4 = 0.25\n"_s);
  press(u"4"_s);
  EXPECT_EQ(display(), u"12×34"_s);

  switch_language(u"English"_s);
  press(u"%"_s);  // not a number: unchanged, shown again
  EXPECT_EQ(display(), u"12×34"_s);
  press(u"="_s);
  EXPECT_EQ(display(), u"408"_s);
  for (int i = 0; i < 5; ++i) {
    switch_language(i % 2 ? u"English"_s : u"中文"_s);
  }
  EXPECT_EQ(window->history_lines, history + QStringList{u"12×34 = 408"_s});
  EXPECT_EQ(history_box(), u"2×3 = 6\n1÷4 = 0.25\n12×34 = 408\n"_s);
}

TEST_F(Calculator, AnErrorTextKeepsTheLanguageItWasWrittenIn) {
  switch_language(u"Deutsch"_s);
  press(u"="_s);
  EXPECT_EQ(display(), u"Fehler"_s);
  switch_language(u"English"_s);
  EXPECT_EQ(display(), u""_s);
  press(u"5"_s);
  EXPECT_EQ(display(), u"Fehler5"_s);
  press(u"="_s);
  EXPECT_EQ(display(), u"Error"_s);
  EXPECT_TRUE(window->history_lines.isEmpty());

  const std::pair<QString, QString> errors[] = {
      {u"Русский"_s, u"Ошибка"_s},     {u"中文"_s, u"错误"_s},      {u"Français"_s, u"Erreur"_s},
      {u"Українська"_s, u"Помилка"_s}, {u"Deutsch"_s, u"Fehler"_s}, {u"English"_s, u"Error"_s}};
  for (const auto &[language, error] : errors) {
    switch_language(language);
    press(u"C="_s);
    EXPECT_EQ(display(), error) << language.toStdString();
  }
}

TEST_F(Calculator, OnlyEqualsScrollsTheHistoryToItsEnd) {
  for (int i = 0; i < 20; ++i) press(u"C1+1="_s);
  QScrollBar *scroll = window->history_text->verticalScrollBar();
  ASSERT_GT(scroll->maximum(), 0);
  EXPECT_EQ(scroll->value(), scroll->maximum());

  switch_language(u"English"_s);
  scroll = window->history_text->verticalScrollBar();
  QApplication::processEvents();
  ASSERT_GT(scroll->maximum(), 0);
  EXPECT_EQ(scroll->value(), 0) << "a rebuilt history shows its first lines";
  press(u"5"_s);
  EXPECT_EQ(scroll->value(), 0);
  press(u"="_s);
  EXPECT_EQ(scroll->value(), scroll->maximum());
}

TEST_F(Calculator, WidgetsCarryTheirSettings) {
  QLineEdit *display_entry = window->calc_display;
  EXPECT_EQ(window->findChild<QLineEdit *>(u"calc_display"_s), display_entry);
  EXPECT_TRUE(display_entry->isReadOnly());
  EXPECT_EQ(display_entry->height(), 70);
  EXPECT_EQ(display_entry->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
  EXPECT_EQ(display_entry->font(), window->font_calc_display);

  QPlainTextEdit *history = window->history_text;
  EXPECT_EQ(window->findChild<QPlainTextEdit *>(u"history_text"_s), history);
  EXPECT_TRUE(history->isReadOnly());
  EXPECT_EQ(history->height(), 120);
  EXPECT_EQ(history->font(), window->font_main);

  auto *keypad = window->findChild<QFrame *>(u"calc_keypad"_s);
  ASSERT_TRUE(keypad);
  const QList<QPushButton *> keys = keypad->findChildren<QPushButton *>();
  QStringList captions;
  for (auto *button : keys) {
    captions << button->text();
    EXPECT_EQ(button->font(), window->font_calc_btn);
  }
  EXPECT_EQ(captions.join(u' '), u"C ← % ÷ 7 8 9 × 4 5 6 - 1 2 3 + 0 . ="_s);

  struct Colour {
    QChar caption;
    const char *fill;
    const char *hover;
  };
  for (const Colour &c : {Colour{u'=', "#00cc66", "#00b35c"}, Colour{u'C', "#ff4444", "#e63b3b"},
                          Colour{u'%', "#ff4444", "#e63b3b"}, Colour{u'7', "#1f538d", "#1a4677"},
                          Colour{u'÷', "#1f538d", "#1a4677"}}) {
    const QString style = key(c.caption)->styleSheet();
    EXPECT_TRUE(style.contains(u"background-color: "_s + QLatin1String(c.fill)))
        << style.toStdString();
    EXPECT_TRUE(style.contains(u":hover { background-color: "_s + QLatin1String(c.hover)))
        << style.toStdString();
    EXPECT_TRUE(style.contains(u"border-radius: 12px"_s));
  }
  EXPECT_TRUE(window->findChild<QPushButton *>(u"calc_key_equals"_s));
  EXPECT_TRUE(window->findChild<QPushButton *>(u"calc_key_7"_s));
}

// Every key is the same size (to the pixel left over when the space does not
// divide evenly), 14 pixels apart (7 around each), and "=" covers the last two
// columns of the bottom row, at any window size.
TEST_F(Calculator, KeysStayEqualAsTheWindowResizes) {
  const auto near = [](int a, int b) { return std::abs(a - b) <= 1; };
  for (const QSize size : {QSize(1000, 750), QSize(1400, 1000), QSize(1213, 907)}) {
    window->resize(size);
    settle_layout();
    EXPECT_EQ(window->size(), size);
    const QRect seven = key(u'7')->geometry();
    for (QChar caption : u"C←%÷789×456-123+0."_s) {
      const QSize other = key(caption)->size();
      EXPECT_TRUE(near(other.width(), seven.width()) && near(other.height(), seven.height()))
          << QString(caption).toStdString() << " at " << size.width() << "x" << size.height();
    }
    EXPECT_EQ(key(u'8')->x() - seven.right() - 1, 14);
    EXPECT_EQ(key(u'4')->y() - seven.bottom() - 1, 14);
    const QRect equals = key(u'=')->geometry();
    EXPECT_EQ(equals.left(), key(u'3')->geometry().left());
    EXPECT_EQ(equals.right(), key(u'+')->geometry().right());
    EXPECT_EQ(equals.top(), key(u'0')->geometry().top());
    EXPECT_TRUE(near(equals.height(), seven.height()));
    // The whole keypad stays inside the tab.
    const QWidget *page = window->calc_display->parentWidget();
    EXPECT_LE(equals.bottom(), key(u'=')->parentWidget()->height());
    EXPECT_LE(key(u'=')->parentWidget()->geometry().bottom(), page->height());
  }
  // Growing the window grows the keys, up to rows of at least 68 pixels.
  window->resize(1000, 750);
  settle_layout();
  const QSize small = key(u'7')->size();
  window->resize(1400, 1000);
  settle_layout();
  EXPECT_GT(key(u'7')->width(), small.width());
  EXPECT_GT(key(u'7')->height(), small.height());
  EXPECT_GE(key(u'7')->height() + 14, 68);
  EXPECT_GE(key(u'7')->width() + 14, 110);
  // The keypad does not hold the window at its own minimum size.
  window->resize(700, 500);
  settle_layout();
  EXPECT_EQ(window->size(), QSize(700, 500));
}

}  // namespace

namespace {

TEST_F(Calculator, KeysHavePlainWordNamesForScreenReaders) {
  const std::pair<QString, QString> kNames[] = {
      {u"C"_s, u"clear"_s},
      {u"\u2190"_s, u"backspace"_s},
      {u"%"_s, u"percent"_s},
      {u"\u00f7"_s, u"divide"_s},
      {u"\u00d7"_s, u"multiply"_s},
      {u"-"_s, u"minus"_s},
      {u"+"_s, u"plus"_s},
      {u"."_s, u"point"_s},
      {u"="_s, u"equals"_s},
      {u"0"_s, u"0"_s},
      {u"7"_s, u"7"_s},
  };
  for (const auto &[caption, name] : kNames) {
    QPushButton *button = key(caption.front());
    ASSERT_TRUE(button) << caption.toStdString();
    EXPECT_EQ(QAccessible::queryAccessibleInterface(button)->text(QAccessible::Name), name)
        << caption.toStdString();
    EXPECT_EQ(button->text(), caption) << "the visible caption stays the symbol";
  }
}

}  // namespace
