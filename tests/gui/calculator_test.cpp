// The calculator tab driven through its real keys: buffer, display, history,
// the "%" and "←" keys, language switches and the keypad's layout.

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <cstdlib>
#include <memory>

#include "calculator/calculator_cues.h"
#include "calculator/calculator_session.h"
#include "mirvola.h"
#include "shell/accessibility_ui.h"
#include "support/loopback_server.h"
#include "support/offline.h"
#include "support/qt_printing.h"
#include "support/window_support.h"

using mirvola::test_support::named;

namespace {

using namespace Qt::Literals::StringLiterals;

// Runs the deletions that a rebuild defers until control is back in the event loop.
using mirvola::test_support::finish_rebuild;

class Calculator : public testing::Test {
 protected:
  void SetUp() override {
    window = std::make_unique<Mirvola>(mirvola::test_support::offline_endpoints());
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

  // Waits until the window system has applied `size` and the main window has
  // handed it to the screen, then runs the layout requests that posted.
  void wait_for_size(QSize size) {
    EXPECT_TRUE(QTest::qWaitFor([&] {
      return window->size() == size && window->centralWidget()->size() == size;
    })) << "the window never reached "
        << size.width() << "x" << size.height();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QApplication::processEvents();
  }

  // Makes the window the active one, so focus and typed keys reach its widgets.
  void activate() {
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  }

  QString display() const { return named<QLineEdit>(*window, "calc_display")->text(); }
  QString history_box() const {
    return named<QPlainTextEdit>(*window, "history_text")->toPlainText();
  }

  void switch_language(const QString &name) {
    window->change_language(name);
    finish_rebuild();
  }

  std::unique_ptr<Mirvola> window;
};

// Every key reaches its effect, and "=" writes the display, the history list
// and the history box alike; what each key does is decided and tested in the core.
TEST_F(Calculator, EveryKeyIsWiredToItsEffect) {
  press(u"C789÷4×5-6+1.2="_s);
  EXPECT_EQ(display(), u"981.45"_s);
  EXPECT_EQ(window->current, u"981.45"_s);
  EXPECT_EQ(window->history_lines, QStringList{u"789÷4×5-6+1.2 = 981.45"_s});
  EXPECT_EQ(history_box(), u"789÷4×5-6+1.2 = 981.45"_s);
  press(u"←%"_s);
  EXPECT_EQ(display(), u"9.814"_s);
  press(u"×3="_s);
  EXPECT_EQ(history_box(), u"789÷4×5-6+1.2 = 981.45\n9.814×3 = 29.442"_s);
  press(u"0C"_s);
  EXPECT_EQ(display(), u""_s);
  press(u"+="_s);
  EXPECT_EQ(display(), u"Error"_s) << "the current language's error text";
  EXPECT_EQ(window->history_lines.size(), 2);
}

TEST_F(Calculator, TheDisplayShowsTheBufferWithKeypadSignsAndTheEndOfALongOne) {
  window->current = u"2*3/4"_s;
  press(u"+"_s);
  EXPECT_EQ(display(), u"2×3÷4+"_s);

  window->current = u"2*3/4"_s + u"+1"_s.repeated(20'000);
  press(u"×"_s);
  EXPECT_EQ(display().size(), mirvola::kDisplayedCharacters);
  EXPECT_TRUE(display().startsWith(u"…"_s));
  EXPECT_TRUE(display().endsWith(u"+1×"_s));
  // Copying it gives the whole expression.
  named<QLineEdit>(*window, "calc_display")->setFocus();
  QTest::keyClick(named<QLineEdit>(*window, "calc_display"), Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QGuiApplication::clipboard()->text(), u"2×3÷4"_s + u"+1"_s.repeated(20'000) + u"×"_s);
}

// Types `keys` into `target`, a character at a time; control characters stand
// for the keys without text: "\r" Return, "\n" keypad Enter, "\b" Backspace,
// "\x1b" Escape, "\x7f" Delete.
void type(QWidget *target, const QString &keys) {
  for (QChar typed : keys) {
    switch (typed.unicode()) {
      case u'\r':
        QTest::keyClick(target, Qt::Key_Return);
        break;
      case u'\n':
        QTest::keyClick(target, Qt::Key_Enter, Qt::KeypadModifier);
        break;
      case u'\b':
        QTest::keyClick(target, Qt::Key_Backspace);
        break;
      case u'\x1b':
        QTest::keyClick(target, Qt::Key_Escape);
        break;
      case u'\x7f':
        QTest::keyClick(target, Qt::Key_Delete);
        break;
      default:
        if (typed.unicode() < 0x80) {
          QTest::keyClick(target, typed.toLatin1());
        } else {
          QTest::sendKeyEvent(QTest::Click, target, Qt::Key_unknown, QString(typed),
                              Qt::NoModifier);
        }
    }
  }
}

// The text that the window's notification object last gave screen readers to
// speak unasked.
QString last_announcement(const Mirvola &window) {
  for (QObject *child : window.children()) {
    QAccessibleInterface *node = QAccessible::queryAccessibleInterface(child);
    if (node && node->role() == QAccessible::Notification) return node->text(QAccessible::Name);
  }
  return {};
}

// Typed keys go through the same session as clicks: a typed sequence leaves
// the buffer, the display, the history and what is spoken exactly as the
// core session does for the keys it stands for, wherever focus is in the tab.
// (In the history, Enter recalls a line instead; "=" is typed there.)
TEST_F(Calculator, TypedKeysActAsTheKeysTheyStandFor) {
  struct Case {
    const char16_t *typed;
    const char16_t *clicked;
  };
  const Case cases[] = {
      {u"6*7\r", u"6×7="},
      {u"2+4=", u"2+4="},
      {u"1,5×2\n", u"1.5×2="},
      {u"9/2÷3\r", u"9÷2÷3="},
      {u"50%%", u"50%%"},
      {u"12-\b+3\r", u"12-←+3="},
      {u"5+\x1b"
       u"2**10\r",
       u"5+C2××10="},
      {u"7\x7f"
       u"8.\r",
       u"7C8.="},
      {u"\r", u"="},  // the error text, and no history line
      {u"3//2=", u"3÷÷2="},
  };
  const std::pair<const char *, const char *> kTargets[] = {
      {"display", "calc_display"},
      {"history", "history_text"},
  };
  activate();
  for (const Case &c : cases) {
    for (int where = 0; where < 3; ++where) {
      SCOPED_TRACE(QString::fromUtf16(c.typed).toStdString() + " in " +
                   (where < 2 ? kTargets[where].first : "keypad"));
      window->current.clear();
      named<QLineEdit>(*window, "calc_display")->clear();
      QWidget *target = where < 2 ? named(*window, kTargets[where].second) : key(u'C');
      target->setFocus();
      QString typed = QString::fromUtf16(c.typed);
      if (where == 1) typed.replace(u'\r', u'=').replace(u'\n', u'=');
      const QStringList history_before = window->history_lines;

      // The core session, key by key, from the same start. In the display
      // typed keys are heard as its edits; elsewhere its new text is said.
      QString buffer;
      QStringList lines = history_before;
      QString shown;
      QString spoken = u"(nothing)"_s;
      for (QChar caption : QString::fromUtf16(c.clicked)) {
        const mirvola::KeyEffect effect = mirvola::press_keys(buffer, QString(caption), u"Error"_s);
        buffer = effect.buffer;
        lines << effect.history_lines;
        shown = effect.shown;
        if (caption == u'=') {
          spoken = effect.shown;
        } else if (effect.cue) {
          spoken = mirvola::cue_text(u"en"_s, *effect.cue);
        } else if (where != 0) {
          spoken = mirvola::spoken_display(u"en"_s, effect.shown);
        }
      }

      mirvola::announce(named<QLineEdit>(*window, "calc_display"), u"(nothing)"_s);
      type(target, typed);
      EXPECT_EQ(window->current, buffer);
      EXPECT_EQ(display(), shown);
      EXPECT_EQ(window->history_lines, lines);
      EXPECT_EQ(history_box(), lines.join(u'\n'));
      EXPECT_EQ(last_announcement(*window), spoken);
    }
  }
}

TEST_F(Calculator, TypedKeysInOtherTabsLeaveTheCalculatorAlone) {
  press(u"12"_s);
  named<QTabWidget>(*window, "tabview")->setCurrentIndex(3);  // weight
  named<QLineEdit>(*window, "weight_amount")->setFocus();
  type(named<QLineEdit>(*window, "weight_amount"), u"3+4\b\r"_s);
  EXPECT_EQ(named<QLineEdit>(*window, "weight_amount")->text(), u"3+"_s);
  EXPECT_EQ(window->current, u"12"_s);
  EXPECT_EQ(display(), u"12"_s);
}

// The keypad is one Tab stop; the arrows move between its keys, Space presses
// the focused one and Enter is always "=".
TEST_F(Calculator, TheKeypadIsOneTabStopWalkedByTheArrows) {
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  named<QPlainTextEdit>(*window, "history_text")->setFocus();
  QTest::keyClick(named<QPlainTextEdit>(*window, "history_text"), Qt::Key_Tab);
  ASSERT_EQ(QApplication::focusWidget(), key(u'C')) << "Tab enters the keypad at its first key";

  struct Step {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    QChar focused;
  };
  const Step steps[] = {
      {Qt::Key_Left, {}, u'C'},  // edges do not wrap
      {Qt::Key_Up, {}, u'C'},
      {Qt::Key_Right, {}, u'←'},
      {Qt::Key_Down, {}, u'8'},
      {Qt::Key_End, {}, u'×'},
      {Qt::Key_Right, {}, u'×'},
      {Qt::Key_Down, {}, u'-'},
      {Qt::Key_Down, {}, u'+'},
      {Qt::Key_Down, {}, u'='},
      {Qt::Key_Up, {}, u'3'},
      {Qt::Key_Down, {}, u'='},
      {Qt::Key_Left, {}, u'.'},
      {Qt::Key_Home, {}, u'0'},
      {Qt::Key_Home, Qt::ControlModifier, u'C'},
      {Qt::Key_End, Qt::ControlModifier, u'='},
      {Qt::Key_Up, {}, u'3'},
  };
  for (const Step &step : steps) {
    QTest::keyClick(QApplication::focusWidget(), step.key, step.modifiers);
    EXPECT_EQ(QApplication::focusWidget(), key(step.focused))
        << "after key " << std::hex << step.key << " expected "
        << QString(step.focused).toStdString();
  }
  EXPECT_EQ(window->current, u""_s) << "moving presses nothing";

  // One key of the keypad is in the Tab chain: the one left last.
  int in_chain = 0;
  for (auto *button :
       window->findChild<QFrame *>(u"calc_keypad"_s)->findChildren<QPushButton *>()) {
    in_chain += (button->focusPolicy() & Qt::TabFocus) ? 1 : 0;
  }
  EXPECT_EQ(in_chain, 1);

  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);  // "3"
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);     // "6"
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);  // "-"
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
  EXPECT_EQ(display(), u"36-"_s);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_4);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  EXPECT_EQ(display(), u"32"_s) << "Enter is \"=\", not the focused \"-\"";
  EXPECT_EQ(QApplication::focusWidget(), key(u'-'));

  // Leaving and coming back lands on the key left last.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_EQ(QApplication::focusWidget(), named<QPlainTextEdit>(*window, "history_text"));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), key(u'-'));
}

// The history takes a caret: a screen reader walks it line by line, and a line
// can be selected and copied; elsewhere Ctrl+C copies the display.
TEST_F(Calculator, TheHistoryIsReadAndCopiedByKeyboard) {
  press(u"2×3=C1÷4=C5-1="_s);
  QPlainTextEdit *history = named<QPlainTextEdit>(*window, "history_text");
  history->setFocus();
  QTest::keyClick(history, Qt::Key_Home, Qt::ControlModifier);
  EXPECT_EQ(history->textCursor().blockNumber(), 0);
  QTest::keyClick(history, Qt::Key_Down);
  EXPECT_EQ(history->textCursor().blockNumber(), 1);
  QTest::keyClick(history, Qt::Key_End, Qt::ShiftModifier);
  EXPECT_EQ(history->textCursor().selectedText(), u"1÷4 = 0.25"_s);
  QTest::keyClick(history, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QGuiApplication::clipboard()->text(), u"1÷4 = 0.25"_s);
  EXPECT_EQ(history_box(), u"2×3 = 6\n1÷4 = 0.25\n5-1 = 4"_s) << "read-only still";

  // Without a selection in the history, Ctrl+C copies the display.
  QTest::keyClick(history, Qt::Key_Right);
  QTest::keyClick(history, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QGuiApplication::clipboard()->text(), u"4"_s);
  press(u"×3"_s);
  QTest::keyClick(key(u'C'), Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QGuiApplication::clipboard()->text(), u"4×3"_s);
  EXPECT_EQ(window->current, u"4×3"_s) << "Ctrl+C is no \"C\"";
}

TEST_F(Calculator, BufferAndHistorySurviveLanguageSwitches) {
  press(u"2×3=C1÷4=C12×3"_s);
  const QStringList history{u"2×3 = 6"_s, u"1÷4 = 0.25"_s};
  ASSERT_EQ(window->history_lines, history);

  switch_language(u"Українська"_s);
  EXPECT_EQ(display(), u"12×3"_s) << "the rebuilt display shows the kept buffer";
  EXPECT_EQ(window->current, u"12×3"_s);
  EXPECT_EQ(history_box(), u"2×3 = 6\n1÷4 = 0.25"_s);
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
  EXPECT_EQ(history_box(), u"2×3 = 6\n1÷4 = 0.25\n12×34 = 408"_s);
}

TEST_F(Calculator, AnErrorTextKeepsTheLanguageItWasWrittenIn) {
  switch_language(u"Deutsch"_s);
  press(u"="_s);
  EXPECT_EQ(display(), u"Fehler"_s);
  switch_language(u"English"_s);
  EXPECT_EQ(display(), u"Fehler"_s);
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

// The history's caret stands on its newest line, and the view shows that
// line last, after every calculation and after a rebuild, at every size.
TEST_F(Calculator, TheHistoryFollowsItsNewestLine) {
  activate();
  QPlainTextEdit *history = named<QPlainTextEdit>(*window, "history_text");
  auto newest_line_in_view = [&] {
    const QRect line = history->cursorRect();
    return history->textCursor().block() == history->document()->lastBlock() &&
           history->textCursor().positionInBlock() == 0 &&
           !history->document()->lastBlock().text().isEmpty() && line.top() >= 0 &&
           line.bottom() <= history->viewport()->height();
  };
  for (const QSize size : {QSize(1000, 750), QSize(700, 500), QSize(400, 300)}) {
    SCOPED_TRACE(std::to_string(size.width()) + "x" + std::to_string(size.height()));
    window->resize(size);
    wait_for_size(size);
    named<QLineEdit>(*window, "calc_display")->setFocus();
    for (int i = 0; i < 12; ++i)
      type(named<QLineEdit>(*window, "calc_display"),
           u"\x1b"
           "1+1\r"_s);
    history = named<QPlainTextEdit>(*window, "history_text");
    EXPECT_TRUE(newest_line_in_view());
    EXPECT_EQ(history->document()->lastBlock().text(), window->history_lines.last());
    // Down and Ctrl+End stay on the newest line: there is no empty one after it.
    history->setFocus();
    QTest::keyClick(history, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(history->textCursor().block().text(), window->history_lines.last());
    // The tab scrolls where the window is small: the newest line is in its view.
    auto *tab = window->findChild<QScrollArea *>(u"calculator_scroll"_s);
    const QRect line(history->viewport()->mapTo(tab->viewport(), history->cursorRect().topLeft()),
                     history->cursorRect().size());
    EXPECT_TRUE(tab->viewport()->rect().contains(line)) << "the newest line is out of view";

    switch_language(u"English"_s);
    history = named<QPlainTextEdit>(*window, "history_text");
    wait_for_size(size);
    EXPECT_TRUE(newest_line_in_view()) << "after a rebuild";
  }
}

TEST_F(Calculator, WidgetsCarryTheirSettings) {
  QLineEdit *display_entry = named<QLineEdit>(*window, "calc_display");
  EXPECT_EQ(window->findChild<QLineEdit *>(u"calc_display"_s), display_entry);
  EXPECT_TRUE(display_entry->isReadOnly());
  EXPECT_EQ(display_entry->height(), 70);
  EXPECT_EQ(display_entry->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
  EXPECT_EQ(display_entry->font(), window->font_calc_display);

  QPlainTextEdit *history = named<QPlainTextEdit>(*window, "history_text");
  EXPECT_EQ(window->findChild<QPlainTextEdit *>(u"history_text"_s), history);
  EXPECT_TRUE(history->isReadOnly());
  // Two lines at least; it grows with the window (see the layout tests).
  EXPECT_GE(history->height(), 52);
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

  // The colours as drawn: a strip at the top of each key, clear of its caption,
  // at rest, under the mouse and held down (darker than under the mouse).
  struct Colour {
    QChar caption;
    const char *fill;
    const char *hover;
  };
  const auto drawn = [](QPushButton *button) {
    const QImage image = button->grab().toImage();
    return image.pixelColor(image.width() / 2, 3 * image.height() / 20);
  };
  for (const Colour &c : {Colour{u'=', "#00cc66", "#00b35c"}, Colour{u'C', "#ff4444", "#e63b3b"},
                          Colour{u'%', "#ff4444", "#e63b3b"}, Colour{u'7', "#1f538d", "#1a4677"},
                          Colour{u'÷', "#1f538d", "#1a4677"}}) {
    QPushButton *button = key(c.caption);
    SCOPED_TRACE(QString(c.caption).toStdString());
    EXPECT_EQ(drawn(button), QColor(QLatin1String(c.fill)));
    QTest::mouseMove(button);
    ASSERT_TRUE(QTest::qWaitFor([&] { return button->underMouse(); }));
    EXPECT_EQ(drawn(button), QColor(QLatin1String(c.hover)));
    button->setDown(true);
    const QColor pressed = drawn(button);
    EXPECT_LT(pressed.lightness(), QColor(QLatin1String(c.hover)).lightness());
    button->setDown(false);
  }
  QTest::mouseMove(named<QLineEdit>(*window, "calc_display"));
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
    wait_for_size(size);
    EXPECT_EQ(window->size(), size);
    const QRect seven = key(u'7')->geometry();
    for (QChar caption : u"C←%÷789×456-123+0."_s) {
      const QSize other = key(caption)->size();
      EXPECT_TRUE(near(other.width(), seven.width()) && near(other.height(), seven.height()))
          << QString(caption).toStdString() << " at " << size.width() << "x" << size.height();
    }
    EXPECT_EQ(key(u'8')->x() - seven.right() - 1, 12);
    EXPECT_EQ(key(u'4')->y() - seven.bottom() - 1, 12);
    const QRect equals = key(u'=')->geometry();
    EXPECT_EQ(equals.left(), key(u'3')->geometry().left());
    EXPECT_EQ(equals.right(), key(u'+')->geometry().right());
    EXPECT_EQ(equals.top(), key(u'0')->geometry().top());
    EXPECT_TRUE(near(equals.height(), seven.height()));
    // The whole keypad stays inside the tab.
    const QWidget *page = named<QLineEdit>(*window, "calc_display")->parentWidget();
    EXPECT_LE(equals.bottom(), key(u'=')->parentWidget()->height());
    EXPECT_LE(key(u'=')->parentWidget()->geometry().bottom(), page->height());
  }
  // Growing the window grows the keys, up to rows of at least 68 pixels.
  window->resize(1000, 750);
  wait_for_size({1000, 750});
  const QSize small = key(u'7')->size();
  window->resize(1400, 1000);
  wait_for_size({1400, 1000});
  EXPECT_GT(key(u'7')->width(), small.width());
  EXPECT_GT(key(u'7')->height(), small.height());
  EXPECT_GE(key(u'7')->height() + 14, 68);
  EXPECT_GE(key(u'7')->width() + 14, 110);
  // The keypad does not hold the window at its own minimum size.
  window->resize(700, 500);
  wait_for_size({700, 500});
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

// A new window takes typed keys in the calculator at once.
TEST_F(Calculator, KeysTypedRightAfterStartAreCalculated) {
  activate();
  ASSERT_EQ(QApplication::focusWidget(), named<QLineEdit>(*window, "calc_display"));
  type(QApplication::focusWidget(), u"12*3\r"_s);
  EXPECT_EQ(display(), u"36"_s);
  EXPECT_EQ(window->history_lines, QStringList{u"12×3 = 36"_s});
}

// How many pixels of the display are painted in the cue's colour, and across
// which columns: the mark on a refused character.
struct Mark {
  int pixels = 0;
  int left = 0;
  int right = -1;
};

Mark cue_coloured(QWidget *display) {
  const QImage image = display->grab().toImage();
  Mark mark{0, image.width(), -1};
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (image.pixel(x, y) != qRgb(0xff, 0xb0, 0x60)) continue;
      ++mark.pixels;
      mark.left = std::min(mark.left, x);
      mark.right = std::max(mark.right, x);
    }
  }
  return mark;
}

// A typed character the calculator has no key for stays where it was typed,
// marked, with a cue that is shown (and spoken when new), until ← erases back
// to it or C clears; "=" computes nothing meanwhile. `x`, `:` and an exponent
// after digits are keys.
TEST_F(Calculator, CharactersWithoutAKeyStayInViewMarkedWithACue) {
  activate();
  const QString no_key = u"“%1” is not a calculator key"_s;
  const QString held =
      u"Not calculated: “%1” is not a calculator key; erase back to it with ← or clear with C"_s;
  struct Step {
    const char16_t *typed;
    const char16_t *shown;
    QString cue;  // empty: none shows
    bool told;    // the cue is spoken
    bool marked;  // a character of the display is marked
  };
  const Step steps[] = {
      {u"3", u"3", {}, false, false},
      {u"x", u"3×", {}, false, false},
      {u"4\r", u"12", {}, false, false},
      {u"\x1b"
       u"7:2\r",
       u"3.5",
       {},
       false,
       false},
      {u"\x1b"
       u"3#",
       u"3#", no_key.arg(u"#"_s), true, true},
      {u"4", u"3#4", no_key.arg(u"#"_s), false, true},
      {u"\r", u"3#4", held.arg(u"#"_s), true, true},
      {u"\b", u"3#", no_key.arg(u"#"_s), false, true},
      {u"\b", u"3", {}, false, false},
      {u"\r", u"3", {}, false, false},
      {u"\x1b(", u"(", no_key.arg(u"("_s), true, true},
      {u"2+3)", u"(2+3)", no_key.arg(u")"_s), true, true},
      {u"*4", u"(2+3)×4", no_key.arg(u")"_s), false, true},
      {u"\r", u"(2+3)×4", held.arg(u"("_s), true, true},
      {u"\x1b"
       u"2^10\r",
       u"1024",
       {},
       false,
       false},
      {u"\x1b"
       u"1e3+1",
       u"1e3+1",
       {},
       false,
       false},
      {u"\r", u"1001.0", {}, false, false},
      {u"\x1b"
       u"2 + 34\r",
       u"36",
       {},
       false,
       false},  // a space leaves nothing behind
      {u"\x1b"
       u"200*15%",
       u"200×15", u"“%” works on a single number only"_s, true, false},
      {u"\r", u"3000", {}, false, false},
  };
  QLabel *cue = named<QLabel>(*window, "calc_cue");
  QWidget *field = named(*window, "calc_display");
  for (const Step &step : steps) {
    SCOPED_TRACE(QString::fromUtf16(step.typed).toStdString());
    mirvola::announce(field, u"(nothing)"_s);
    type(QApplication::focusWidget(), QString::fromUtf16(step.typed));
    EXPECT_EQ(display(), QString::fromUtf16(step.shown));
    EXPECT_EQ(cue->isVisible(), !step.cue.isEmpty());
    if (!step.cue.isEmpty()) {
      EXPECT_EQ(cue->text(), step.cue);
    }
    if (step.told) {
      EXPECT_EQ(last_announcement(*window), step.cue);
    } else if (!step.cue.isEmpty()) {
      EXPECT_NE(last_announcement(*window), step.cue) << "said once, when it came";
    }
    EXPECT_EQ(cue_coloured(field).pixels > 0, step.marked);
  }
  EXPECT_EQ(window->history_lines,
            (QStringList{u"3×4 = 12"_s, u"7÷2 = 3.5"_s, u"3 = 3"_s, u"2××10 = 1024"_s,
                         u"1e3+1 = 1001.0"_s, u"2+34 = 36"_s, u"200×15 = 3000"_s}));

  // The mark is on the refused character alone, where it stands: the text
  // ends in the light digits typed after it.
  type(QApplication::focusWidget(),
       u"\x1b"
       u"12#3456"_s);
  const Mark mark = cue_coloured(field);
  const QImage image = field->grab().toImage();
  int text_end = -1;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (qGray(image.pixel(x, y)) > 200) text_end = std::max(text_end, x);
    }
  }
  const QFontMetrics metrics(field->font());
  EXPECT_NEAR(mark.right, text_end - metrics.horizontalAdvance(u"3456"_s), 5);
  EXPECT_NEAR(mark.left, text_end - metrics.horizontalAdvance(u"#3456"_s), 5);

  // After a language switch the character is still marked and named, in the new language.
  switch_language(u"Русский"_s);
  field = named(*window, "calc_display");
  EXPECT_EQ(display(), u"12#3456"_s);
  EXPECT_TRUE(named<QLabel>(*window, "calc_cue")->isVisible());
  EXPECT_EQ(named<QLabel>(*window, "calc_cue")->text(), u"У калькулятора нет клавиши «#»"_s);
  EXPECT_GT(cue_coloured(field).pixels, 0);
  field->setFocus();
  type(field, u"("_s);
  EXPECT_EQ(named<QLabel>(*window, "calc_cue")->text(), u"У калькулятора нет клавиши «(»"_s);
  EXPECT_EQ(last_announcement(*window), named<QLabel>(*window, "calc_cue")->text());
}

// Ctrl+V and the display's menu put the clipboard's text through the keys:
// all of it, or none of it with the cue.
TEST_F(Calculator, PasteGoesThroughTheKeysWholeOrNotAtAll) {
  activate();
  QClipboard *clipboard = QGuiApplication::clipboard();
  QWidget *focused = QApplication::focusWidget();
  clipboard->setText(u"12*3"_s);
  QTest::keyClick(focused, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(display(), u"12×3"_s);
  EXPECT_FALSE(named<QLabel>(*window, "calc_cue")->isVisible());

  clipboard->setText(u"(1+2)*3"_s);
  QTest::keyClick(focused, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(display(), u"12×3"_s) << "nothing of it goes in";
  EXPECT_EQ(named<QLabel>(*window, "calc_cue")->text(), u"“(” is not a calculator key"_s);
  type(focused, u"\r"_s);
  EXPECT_EQ(display(), u"36"_s) << "a refused paste leaves nothing behind";

  // A huge clipboard is refused by its length.
  clipboard->setText(QString(10 << 20, u'7'));
  QTest::keyClick(focused, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(window->current, u"36"_s);
  EXPECT_EQ(named<QLabel>(*window, "calc_cue")->text(),
            u"Too long to paste: more than 100000 characters"_s);

  // The display's menu: Copy takes the whole expression, Paste goes in.
  auto menu_action = [&](const QString &name) -> QAction * {
    QContextMenuEvent open(QContextMenuEvent::Keyboard, QPoint(5, 5),
                           named<QLineEdit>(*window, "calc_display")->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(named<QLineEdit>(*window, "calc_display"), &open);
    auto *menu = named<QLineEdit>(*window, "calc_display")->findChild<QMenu *>();
    return menu && menu->isVisible() ? menu->findChild<QAction *>(name) : nullptr;
  };
  auto close_menu = [&] {
    named<QLineEdit>(*window, "calc_display")->findChild<QMenu *>()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  };
  type(focused,
       u"\x1b"
       u"4/5"_s);
  QAction *copy = menu_action(u"edit-copy"_s);
  ASSERT_TRUE(copy);
  ASSERT_TRUE(copy->isEnabled()) << "nothing selected: the whole display";
  copy->trigger();
  close_menu();
  EXPECT_EQ(clipboard->text(), u"4÷5"_s);
  QAction *paste = menu_action(u"edit-paste"_s);
  ASSERT_TRUE(paste);
  EXPECT_EQ(paste->text().section(u'\t', 0, 0), u"&Paste"_s);
  paste->trigger();
  close_menu();
  EXPECT_EQ(display(), u"4÷54÷5"_s);

  // Numbers as the window writes them go back in, exponents and all.
  clipboard->setText(u"1.2e-05*2"_s);
  type(focused, u"\x1b"_s);
  QTest::keyClick(focused, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(display(), u"1.2e-05×2"_s);
  EXPECT_FALSE(named<QLabel>(*window, "calc_cue")->isVisible());
  type(focused, u"\r"_s);
  EXPECT_EQ(display(), u"2.4e-05"_s);
  EXPECT_EQ(window->history_lines.last(), u"1.2e-05×2 = 2.4e-05"_s);
}

// Screen readers are told the display's changes as edits: a typed key inserts
// one character, Backspace removes one and "C" removes the text; "=" is heard
// once, as its announced result, not also as an edit. (Qt tells its own events
// only to a listening screen reader, which the offscreen platform never has;
// the window's own events are watched here.)
std::vector<std::pair<QAccessible::Event, QString>> display_events;

void record_display_events(QAccessibleEvent *event) {
  if (event->object() == nullptr || event->object()->objectName() != u"calc_display"_s) return;
  switch (event->type()) {
    case QAccessible::TextInserted:
      display_events.emplace_back(event->type(),
                                  static_cast<QAccessibleTextInsertEvent *>(event)->textInserted());
      break;
    case QAccessible::TextRemoved:
      display_events.emplace_back(event->type(),
                                  static_cast<QAccessibleTextRemoveEvent *>(event)->textRemoved());
      break;
    case QAccessible::TextUpdated: {
      auto *update = static_cast<QAccessibleTextUpdateEvent *>(event);
      display_events.emplace_back(event->type(),
                                  update->textRemoved() + u'>' + update->textInserted());
      break;
    }
    default:
      break;
  }
}

TEST_F(Calculator, TheDisplayTellsItsChangesAsEdits) {
  activate();
  const mirvola::ToldEventWatcher previous = mirvola::watch_told_events(&record_display_events);
  struct Step {
    const char16_t *typed;
    std::vector<std::pair<QAccessible::Event, QString>> told;
  };
  const Step steps[] = {
      {u"123",
       {{QAccessible::TextInserted, u"1"_s},
        {QAccessible::TextInserted, u"2"_s},
        {QAccessible::TextInserted, u"3"_s}}},
      {u"\b", {{QAccessible::TextRemoved, u"3"_s}}},
      {u"*3", {{QAccessible::TextInserted, u"×"_s}, {QAccessible::TextInserted, u"3"_s}}},
      {u"\r", {}},  // the result is announced instead, once
      {u"\x1b", {{QAccessible::TextRemoved, u"36"_s}}},
      {u"(", {{QAccessible::TextInserted, u"("_s}}},  // shown where it was typed
  };
  for (const Step &step : steps) {
    SCOPED_TRACE(QString::fromUtf16(step.typed).toStdString());
    display_events.clear();
    type(named<QLineEdit>(*window, "calc_display"), QString::fromUtf16(step.typed));
    EXPECT_EQ(display_events, step.told);
  }
  mirvola::watch_told_events(previous);
}

// A key pressed on the keypad by keyboard has the display's new text said.
TEST_F(Calculator, KeypadKeysPressedByKeyboardSayTheDisplay) {
  activate();
  key(u'C')->setFocus();
  // "7", "8", then "←" above it.
  for (const auto &[move, spoken] :
       {std::pair{Qt::Key_Down, u"7"_s}, std::pair{Qt::Key_Right, u"78"_s},
        std::pair{Qt::Key_Up, u"7"_s}}) {
    QTest::keyClick(QApplication::focusWidget(), move);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    EXPECT_EQ(last_announcement(*window), spoken);
  }
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Home, Qt::ControlModifier);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
  EXPECT_EQ(display(), u""_s);
  EXPECT_EQ(last_announcement(*window), u"empty"_s);
}

// A line of the history gives its result back: Enter on it, a double click
// on it, or "Use this result" in its menu put the result in the display,
// which takes focus so that the next key goes on from it.
TEST_F(Calculator, AHistoryLineGivesItsResultBack) {
  activate();
  type(QApplication::focusWidget(),
       u"12*3\r\x1b"
       u"2+2\r\x1b"
       u"5+"_s);
  auto *history = named<QPlainTextEdit>(*window, "history_text");
  auto *field = named<QLineEdit>(*window, "calc_display");
  const mirvola::ToldEventWatcher previous = mirvola::watch_told_events(&record_display_events);
  display_events.clear();

  // Tab to the history, Up to "12×3 = 36", Enter.
  QTest::keyClick(field, Qt::Key_Tab);
  ASSERT_EQ(QApplication::focusWidget(), history);
  QTest::keyClick(history, Qt::Key_Up);
  QTest::keyClick(history, Qt::Key_Return);
  EXPECT_EQ(display(), u"36"_s);
  EXPECT_EQ(window->current, u"36"_s);
  EXPECT_EQ(QApplication::focusWidget(), field);
  EXPECT_EQ(display_events, (std::vector<std::pair<QAccessible::Event, QString>>{
                                {QAccessible::TextUpdated, u"5+>36"_s}}));
  EXPECT_EQ(window->history_lines, (QStringList{u"12×3 = 36"_s, u"2+2 = 4"_s}));
  type(field, u"+4\r"_s);
  EXPECT_EQ(window->history_lines.last(), u"36+4 = 40"_s);
  mirvola::watch_told_events(previous);

  // The menu opened from the keyboard acts on the caret's line, beside Qt's own items.
  const auto open_menu = [&] {
    history->setFocus();
    QContextMenuEvent open(QContextMenuEvent::Keyboard, QPoint(5, 5),
                           history->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(history, &open);
    auto *menu = history->findChild<QMenu *>();
    return menu && menu->isVisible() ? menu : nullptr;
  };
  history->setFocus();
  QTest::keyClick(history, Qt::Key_Home, Qt::ControlModifier);
  QTest::keyClick(history, Qt::Key_Down);
  QMenu *menu = open_menu();
  ASSERT_TRUE(menu);
  QAction *use = menu->findChild<QAction *>(u"use_result"_s);
  ASSERT_TRUE(use);
  EXPECT_EQ(use->text(), u"Use this result"_s);
  EXPECT_TRUE(menu->findChild<QAction *>(u"edit-copy"_s)) << "Qt's own Copy stays";
  use->trigger();
  menu->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(display(), u"4"_s);
  EXPECT_EQ(QApplication::focusWidget(), field);

  // A double click on the first line.
  const QRect first = history->cursorRect(QTextCursor(history->document()->firstBlock()));
  QTest::mouseDClick(history->viewport(), Qt::LeftButton, {}, first.center());
  // Qt Test's double click leaves the button held; a real one ends with its
  // release, and a held button would keep later tests' pointer from entering keys.
  QTest::mouseRelease(history->viewport(), Qt::LeftButton, {}, first.center());
  EXPECT_EQ(display(), u"36"_s);

  // In another language the item says so in it.
  switch_language(u"Deutsch"_s);
  history = named<QPlainTextEdit>(*window, "history_text");
  menu = open_menu();
  ASSERT_TRUE(menu);
  EXPECT_EQ(menu->findChild<QAction *>(u"use_result"_s)->text(), u"Dieses Ergebnis verwenden"_s);
  menu->close();
}

// What Orca 43 reads of a focused line: the text over the attribute runs it
// is told, asked from the start on, from the first run's start to the last
// one's end. Each run must hold the offset it was asked at.
QString read_as_orca_does(QLineEdit *field) {
  QAccessibleTextInterface *text = QAccessible::queryAccessibleInterface(field)->textInterface();
  if (!text) return u"(no text interface)"_s;
  int first = -1;
  int last = 0;
  for (int offset = 0; offset < text->characterCount();) {
    int start = 0;
    int end = 0;
    text->attributes(offset, &start, &end);
    EXPECT_TRUE(start <= offset && offset < end)
        << "the run asked at " << offset << " is " << start << "-" << end;
    if (first < 0) first = std::max(start, offset);
    last = end;
    offset = std::max(end, offset + 1);
  }
  return first < 0 ? QString() : text->text(first, last);
}

// What the window gives screen readers to speak unasked.
QStringList announced;
void record_announcements(QAccessibleEvent *event) {
  QAccessibleInterface *node = event->accessibleInterface();
  if (event->type() == QAccessible::ObjectShow && node &&
      node->role() == QAccessible::Notification) {
    announced << node->text(QAccessible::Name);
  }
}

// A screen reader reads the display whole when focus comes to it: by Tab,
// with the text selected, and with a result taken back from the history, with
// the caret after it, said with the focus and not again besides.
TEST_F(Calculator, TheFocusedDisplayIsReadWhole) {
  activate();
  auto *field = named<QLineEdit>(*window, "calc_display");
  auto *history = named<QPlainTextEdit>(*window, "history_text");
  type(field,
       u"12*3\r\x1b"
       u"4012345"_s);
  QTest::keyClick(field, Qt::Key_Tab);
  ASSERT_EQ(QApplication::focusWidget(), history);
  QTest::keyClick(history, Qt::Key_Backtab);
  ASSERT_EQ(QApplication::focusWidget(), field);
  EXPECT_EQ(field->selectedText(), u"4012345"_s);
  EXPECT_EQ(read_as_orca_does(field), u"4012345"_s);
  QAccessibleTextInterface *text = QAccessible::queryAccessibleInterface(field)->textInterface();
  int start = -1;
  int end = -1;
  text->selection(0, &start, &end);
  EXPECT_EQ(text->text(start, end), u"4012345"_s) << "said as selected";

  QTest::keyClick(field, Qt::Key_Tab);
  announced.clear();
  const mirvola::ToldEventWatcher previous = mirvola::watch_told_events(&record_announcements);
  QTest::keyClick(history, Qt::Key_Return);  // the one line, "12×3 = 36"
  mirvola::watch_told_events(previous);
  ASSERT_EQ(QApplication::focusWidget(), field);
  EXPECT_EQ(display(), u"36"_s);
  EXPECT_EQ(text->cursorPosition(), 2);
  EXPECT_EQ(read_as_orca_does(field), u"36"_s);
  EXPECT_EQ(announced, QStringList{}) << "said with the focus, not again besides";
}

}  // namespace
