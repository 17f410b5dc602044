// The real window while a service hangs or answers late: only the tool that
// waits shows it, every other tool takes input at once, a wait can be
// cancelled, a language switch drops it, a close or a quit ends the program,
// a translation has one deadline for all its pieces, and later requests reuse
// the open connection.

#include <gtest/gtest.h>
#include <httplib.h>

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <optional>
#include <thread>
#include <vector>

#include "mirvola.h"
#include "shell/accessibility_ui.h"
#include "shell/network_wait_ui.h"
#include "shell/run_ui.h"
#include "shell/wait_texts.h"
#include "support/closed_port.h"
#include "support/hanging_server.h"
#include "support/loopback_server.h"
#include "support/offline.h"
#include "support/wait_support.h"
#include "support/window_support.h"

using mirvola::test_support::named;

namespace {

using namespace std::chrono_literals;
using mirvola::test_support::HangingServer;
using mirvola::test_support::LoopbackServer;
using mirvola::test_support::once;
using mirvola::test_support::settle;
using mirvola::test_support::waiting;

const std::string kCurrencyList = R"({"usd": "US Dollar", "eur": "Euro", "rub": "Ruble"})";
const std::string kRates = R"({"usd": {"eur": 0.5, "rub": 90}})";
const std::string kTranslation = R"([[["Hallo","Hello",null,null,10]],null,"en"])";

QString text_of(const Mirvola &window, const char *key) {
  return mirvola::text_of(window.translations, window.current_lang, QString::fromLatin1(key));
}

QString wait_text(const Mirvola &window, mirvola::WaitText which) {
  return mirvola::wait_text(window.current_lang, which);
}

QPushButton *convert_button(const Mirvola &window) {
  return named<QTabWidget>(window, "tabview")
      ->findChild<QPushButton *>(QStringLiteral("currency_convert"));
}

QPushButton *translate_button(const Mirvola &window) {
  return named<QTabWidget>(window, "tabview")
      ->findChild<QPushButton *>(QStringLiteral("translate_button"));
}

QLabel *line(const Mirvola &window, const char *name) {
  return named<QTabWidget>(window, "tabview")->findChild<QLabel *>(QString::fromLatin1(name));
}

QString shown(const QLabel *label) { return label->isHidden() ? QString() : label->text(); }

int tab_index(const Mirvola &window, const char *key) {
  const QString name = window.tab_names.value(QString::fromLatin1(key));
  for (int i = 0; i < named<QTabWidget>(window, "tabview")->count(); ++i) {
    if (named<QTabWidget>(window, "tabview")->tabText(i) == name) return i;
  }
  return -1;
}

void click_tab(const Mirvola &window, const char *key) {
  QTabBar *bar = named<QTabWidget>(window, "tabview")->tabBar();
  QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(tab_index(window, key)).center());
}

// Goes to the calculator with a click, types `keys` and Enter into whatever
// has the focus there, and gives back the display.
QString calculate(Mirvola &window, const char *keys) {
  click_tab(window, "calculator");
  named<QLineEdit>(window, "calc_display")->setFocus();
  QWidget *focused = QApplication::focusWidget();
  if (!focused) return QStringLiteral("(no focus)");
  QTest::keyClick(focused, Qt::Key_Escape);
  QTest::keyClicks(focused, QString::fromLatin1(keys));
  QTest::keyClick(focused, Qt::Key_Return);
  return named<QLineEdit>(window, "calc_display")->text();
}

// A window shown and active, as a user has it, with the services given.
struct ShownWindow {
  explicit ShownWindow(mirvola::ServiceEndpoints endpoints,
                       mirvola::ServiceDeadlines deadlines = {})
      : window(std::move(endpoints), deadlines) {
    window.show();
    window.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
  }
  Mirvola window;
};

// The list's request is no conversion's wait: a press converts with what the
// boxes hold while the list is on its way, Esc cancels nothing of the list,
// and the list, when it comes, keeps the currencies chosen. At start and
// after a language switch.
TEST(ToolWait, AConversionDuringTheListsRequestConvertsAndTheListStillComes) {
  std::atomic<bool> list_held{true};
  LoopbackServer server([&](const httplib::Request &request, httplib::Response &response) {
    if (request.path.ends_with("/currencies.json")) {
      while (list_held) std::this_thread::sleep_for(10ms);
      response.set_content(kCurrencyList, "application/json");
    } else {
      response.set_content(kRates, "application/json");
    }
  });
  // However the test ends, a held request is let go before the server stops.
  struct Release {
    std::atomic<bool> &held;
    ~Release() { held = false; }
  } release{list_held};
  auto list_requests = [&] {
    int count = 0;
    for (const auto &seen : server.requests()) count += seen.path.ends_with("/currencies.json");
    return count;
  };
  ShownWindow shown_window(
      mirvola::test_support::offline_endpoints({.rate_service = server.base_url()}),
      {.rates = 30s});
  Mirvola &window = shown_window.window;

  for (const char *when : {"at start", "after a switch"}) {
    SCOPED_TRACE(when);
    if (QString::fromLatin1(when) == "after a switch") {
      list_held = true;
      window.change_language(QStringLiteral("Deutsch"));
      mirvola::test_support::finish_rebuild();
    }
    const int lists_asked = QString::fromLatin1(when) == "at start" ? 1 : 2;
    ASSERT_TRUE(QTest::qWaitFor([&] { return list_requests() == lists_asked; }, 10'000));
    ASSERT_NE(window.currency_list_request, nullptr);
    // Keys typed meanwhile are computed at once.
    EXPECT_EQ(calculate(window, "1+1"), "2");
    click_tab(window, "currency");
    EXPECT_EQ(convert_button(window)->text(), text_of(window, "convert"));
    EXPECT_EQ(shown(line(window, "currency_wait_line")), "");
    if (QString::fromLatin1(when) == "at start") {
      EXPECT_EQ(shown(line(window, "currency_list_note")),
                wait_text(window, mirvola::WaitText::LoadingList));
    }

    // Enter in the amount converts with the boxes' currencies, the list
    // still on its way; Esc afterwards cancels nothing of it.
    auto *amount = named<QLineEdit>(window, "amount_entry");
    amount->setFocus();
    amount->clear();
    QTest::keyClicks(amount, "100");
    auto *to = named<QComboBox>(window, "to_combo");
    to->setCurrentIndex(to->findText(QStringLiteral("EUR"), Qt::MatchStartsWith));
    const QString chosen_to = to->currentText();
    QTest::keyClick(amount, Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window.currency_wait->waiting(); }, 10'000));
    EXPECT_EQ(named<QLabel>(window, "result_label")->text(),
              text_of(window, "result") + QStringLiteral(" 50.0 EUR"));
    QTest::keyClick(amount, Qt::Key_Escape);
    EXPECT_NE(window.currency_list_request, nullptr);

    // The list comes, and the boxes keep USD and EUR.
    list_held = false;
    ASSERT_TRUE(settle(window));
    EXPECT_EQ(window.curr_list, (QStringList{"EUR - Euro", "RUB - Ruble", "USD - US Dollar"}));
    EXPECT_EQ(named<QComboBox>(window, "from_combo")->currentText(), "USD - US Dollar");
    EXPECT_EQ(to->currentText(), "EUR - Euro") << "chosen: " << chosen_to.toStdString();
    EXPECT_EQ(shown(line(window, "currency_list_note")), "");
  }
}

// What the window had screen readers speak unasked, in order.
std::vector<QString> announced;

void record_announcements(QAccessibleEvent *event) {
  if (event->type() != QAccessible::ObjectShow || !event->object()) return;
  QAccessibleInterface *node = QAccessible::queryAccessibleInterface(event->object());
  if (node && node->role() == QAccessible::Notification) {
    announced.push_back(node->text(QAccessible::Name));
  }
}

// A screen reader hears the tool it is in: the list's request, which nobody
// asked for, is neither announced nor is its failure while the currency tab
// is out of view; a conversion the user started is heard.
TEST(ToolWait, AHiddenTabsWaitIsNotAnnounced) {
  HangingServer server;  // never answers the currency list
  announced.clear();
  const mirvola::ToldEventWatcher previous = mirvola::watch_told_events(&record_announcements);
  {
    ShownWindow shown_window(
        mirvola::test_support::offline_endpoints({.rate_service = server.base_url()}),
        {.rates = 500ms});
    Mirvola &window = shown_window.window;
    ASSERT_EQ(named<QTabWidget>(window, "tabview")->currentIndex(),
              tab_index(window, "calculator"));
    EXPECT_EQ(calculate(window, "12*3"), "36");
    ASSERT_TRUE(settle(window));  // the list's deadline passed in the calculator
    ASSERT_TRUE(
        line(window, "currency_list_note")
            ->isVisibleTo(
                named<QTabWidget>(window, "tabview")->widget(tab_index(window, "currency"))));
    EXPECT_EQ(announced, std::vector<QString>{QStringLiteral("36")});

    // In the currency tab, the user's own conversion is heard: its wait and its end.
    announced.clear();
    click_tab(window, "currency");
    named<QLineEdit>(window, "amount_entry")->setText(QStringLiteral("1"));
    QTest::mouseClick(convert_button(window), Qt::LeftButton);
    ASSERT_TRUE(settle(window));
    ASSERT_EQ(announced.size(), 2u);
    EXPECT_EQ(announced.front(), wait_text(window, mirvola::WaitText::AskingRates));
    EXPECT_TRUE(announced.back().startsWith(text_of(window, "conversion_error")));
  }
  mirvola::watch_told_events(previous);
}

TEST(ToolWait, AConversionWaitsAloneCanBeCancelledAndTheNextPressAsksAfresh) {
  HangingServer server(0ms, kCurrencyList);
  ShownWindow shown_window(
      mirvola::test_support::offline_endpoints({.rate_service = server.base_url()}),
      {.rates = 30s});
  Mirvola &window = shown_window.window;
  ASSERT_TRUE(settle(window));
  server.answer(std::nullopt, {});
  click_tab(window, "currency");
  named<QLineEdit>(window, "amount_entry")->setFocus();
  QTest::keyClicks(named<QLineEdit>(window, "amount_entry"), "5");

  for (const char *how : {"Esc", "Cancel"}) {
    const std::size_t requests = server.request_targets().size();
    QTest::keyClick(named<QLineEdit>(window, "amount_entry"), Qt::Key_Return);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return server.request_targets().size() == requests + 1; }, 10'000));
    ASSERT_TRUE(waiting(window)) << how;
    EXPECT_EQ(shown(line(window, "currency_wait_line")),
              wait_text(window, mirvola::WaitText::AskingRates));
    EXPECT_EQ(convert_button(window)->text(), wait_text(window, mirvola::WaitText::Cancel));

    // Another tool, the language box and the keys work meanwhile.
    EXPECT_EQ(calculate(window, "3+3"), "6") << how;
    EXPECT_EQ(named<QTabWidget>(window, "tabview")->currentIndex(),
              tab_index(window, "calculator"));
    EXPECT_TRUE(waiting(window));

    click_tab(window, "currency");
    if (QString::fromLatin1(how) == "Esc") {
      named<QLineEdit>(window, "amount_entry")->setFocus();
      QTest::keyClick(named<QLineEdit>(window, "amount_entry"), Qt::Key_Escape);
    } else {
      QTest::mouseClick(convert_button(window), Qt::LeftButton);
    }
    EXPECT_FALSE(waiting(window)) << how;
    EXPECT_EQ(shown(line(window, "currency_wait_line")),
              wait_text(window, mirvola::WaitText::Cancelled));
    EXPECT_EQ(convert_button(window)->text(), text_of(window, "convert"));
    EXPECT_EQ(named<QLabel>(window, "result_label")->text(), text_of(window, "result") + ' ');
    EXPECT_EQ(named<QLineEdit>(window, "amount_entry")->text(), "5");
    // One request per press, and nothing more once it is cancelled.
    QTest::qWait(200);
    EXPECT_EQ(server.request_targets().size(), requests + 1) << how;
  }

  // The next press asks afresh and is answered.
  server.answer(0ms, kRates);
  named<QComboBox>(window, "to_combo")->setCurrentText(QStringLiteral("EUR - Euro"));
  QTest::mouseClick(convert_button(window), Qt::LeftButton);
  ASSERT_TRUE(settle(window));
  EXPECT_EQ(named<QLabel>(window, "result_label")->text(), "Result: 2.5 EUR");
  EXPECT_EQ(shown(line(window, "currency_wait_line")), "");
  // Each cancelled request went with its connection: the list's, then the
  // first cancelled press's own.
  EXPECT_EQ(server.connections(), 3);
}

TEST(ToolWait, ATranslationWaitsAloneAndCanBeCancelled) {
  HangingServer server;  // never answers
  ShownWindow shown_window(
      mirvola::test_support::offline_endpoints({.translation_service = server.base_url()}),
      {.translation = 30s});
  Mirvola &window = shown_window.window;
  ASSERT_TRUE(settle(window));
  click_tab(window, "translator");
  named<QPlainTextEdit>(window, "trans_input")->setFocus();
  QTest::keyClicks(named<QPlainTextEdit>(window, "trans_input"), "Hello");

  for (const char *how : {"Esc", "Cancel"}) {
    const std::size_t requests = server.request_targets().size();
    QTest::mouseClick(translate_button(window), Qt::LeftButton);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return server.request_targets().size() == requests + 1; }, 10'000));
    ASSERT_TRUE(waiting(window));
    EXPECT_EQ(shown(line(window, "trans_wait_line")),
              wait_text(window, mirvola::WaitText::AskingTranslation));
    EXPECT_EQ(translate_button(window)->text(), wait_text(window, mirvola::WaitText::Cancel));

    EXPECT_EQ(calculate(window, "4*4"), "16") << how;
    EXPECT_TRUE(waiting(window));

    click_tab(window, "translator");
    if (QString::fromLatin1(how) == "Esc") {
      named<QPlainTextEdit>(window, "trans_input")->setFocus();
      QTest::keyClick(named<QPlainTextEdit>(window, "trans_input"), Qt::Key_Escape);
    } else {
      QTest::mouseClick(translate_button(window), Qt::LeftButton);
    }
    EXPECT_FALSE(waiting(window)) << how;
    EXPECT_EQ(shown(line(window, "trans_wait_line")),
              wait_text(window, mirvola::WaitText::Cancelled));
    EXPECT_EQ(translate_button(window)->text(), text_of(window, "translate"));
    EXPECT_EQ(named<QPlainTextEdit>(window, "trans_input")->toPlainText(), "Hello");
    EXPECT_EQ(named<QPlainTextEdit>(window, "trans_output")->toPlainText(), "");
  }

  server.answer(0ms, kTranslation);
  QTest::mouseClick(translate_button(window), Qt::LeftButton);
  ASSERT_TRUE(settle(window));
  EXPECT_EQ(named<QPlainTextEdit>(window, "trans_output")->toPlainText(), "Hallo");
  EXPECT_EQ(server.request_targets().size(), 3u);
  // Each cancelled request went with its connection.
  EXPECT_EQ(server.connections(), 3);
}

TEST(ToolWait, ALanguageSwitchDropsTheWaitsAndNoLateAnswerLandsInTheNewScreen) {
  HangingServer rates(0ms, kCurrencyList);
  HangingServer translation(600ms, kTranslation);
  ShownWindow shown_window(
      mirvola::test_support::offline_endpoints(
          {.rate_service = rates.base_url(), .translation_service = translation.base_url()}),
      {.rates = 30s, .translation = 30s});
  Mirvola &window = shown_window.window;
  ASSERT_TRUE(settle(window));
  rates.answer(600ms, kRates);
  named<QLineEdit>(window, "amount_entry")->setText(QStringLiteral("5"));
  named<QComboBox>(window, "to_combo")->setCurrentText(QStringLiteral("EUR - Euro"));
  QTest::mouseClick(convert_button(window), Qt::LeftButton);
  named<QPlainTextEdit>(window, "trans_input")->setPlainText(QStringLiteral("Hello"));
  QTest::mouseClick(translate_button(window), Qt::LeftButton);
  ASSERT_TRUE(waiting(window));

  // The new screen asks for its own list, which the service holds back too.
  ASSERT_TRUE(mirvola::test_support::choose_from_list(named<QComboBox>(window, "lang_switcher"),
                                                      "Deutsch"));
  mirvola::test_support::finish_rebuild();
  ASSERT_EQ(window.current_lang, "de");
  // Well past the answers to the old screen's requests.
  QTest::qWait(1500);
  ASSERT_TRUE(settle(window));
  EXPECT_EQ(named<QLabel>(window, "result_label")->text(), "Ergebnis: ");
  EXPECT_EQ(shown(line(window, "currency_reason")), "");
  EXPECT_EQ(named<QPlainTextEdit>(window, "trans_output")->toPlainText(), "");
  EXPECT_EQ(shown(line(window, "trans_wait_line")), "");
  EXPECT_EQ(translate_button(window)->text(), text_of(window, "translate"));
}

TEST(ToolWait, CancellingOneToolsWaitLeavesAnotherToolsRequestAlone) {
  HangingServer rates(0ms, kCurrencyList);
  HangingServer translation(800ms, kTranslation);
  ShownWindow shown_window(
      mirvola::test_support::offline_endpoints(
          {.rate_service = rates.base_url(), .translation_service = translation.base_url()}),
      {.rates = 30s, .translation = 30s});
  Mirvola &window = shown_window.window;
  ASSERT_TRUE(settle(window));
  rates.answer(std::nullopt, {});
  named<QPlainTextEdit>(window, "trans_input")->setPlainText(QStringLiteral("Hello"));
  QTest::mouseClick(translate_button(window), Qt::LeftButton);
  named<QLineEdit>(window, "amount_entry")->setText(QStringLiteral("5"));
  QTest::mouseClick(convert_button(window), Qt::LeftButton);
  ASSERT_TRUE(QTest::qWaitFor([&] { return rates.request_targets().size() == 2; }, 10'000));
  ASSERT_TRUE(window.translation_wait->waiting());

  QTest::mouseClick(convert_button(window), Qt::LeftButton);  // its Cancel
  EXPECT_FALSE(window.currency_wait->waiting());
  ASSERT_TRUE(settle(window));
  EXPECT_EQ(named<QPlainTextEdit>(window, "trans_output")->toPlainText(), "Hallo");
  EXPECT_EQ(shown(line(window, "currency_wait_line")),
            wait_text(window, mirvola::WaitText::Cancelled));
}

TEST(ToolWait, ClosingTheWindowDuringAWaitEndsTheProgramAtOnce) {
  HangingServer server(0ms, kCurrencyList);
  const auto deadline = 30s;
  Mirvola window(mirvola::test_support::offline_endpoints(
                     {.rate_service = server.base_url(), .translation_service = server.base_url()}),
                 mirvola::ServiceDeadlines{.rates = deadline, .translation = deadline});
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  ASSERT_TRUE(settle(window));
  named<QLineEdit>(window, "amount_entry")->setText(QStringLiteral("5"));
  server.answer(std::nullopt, {});

  // The whole run as the program has it: the application's own event loop,
  // a press that waits, then the user closes the window.
  QElapsedTimer since_close;
  QTimer::singleShot(0, qApp, [&] { convert_button(window)->click(); });
  const auto close_soon = once([&] { return server.request_targets().size() == 2; },
                               [&] {
                                 since_close.start();
                                 window.close();
                               });
  QTimer give_up;
  give_up.callOnTimeout([] { QCoreApplication::exit(1); });
  give_up.start(deadline / 2);
  const int status = QApplication::exec();
  give_up.stop();

  EXPECT_EQ(status, 0);
  // Ended by the close, not by the deadline.
  EXPECT_LT(since_close.elapsed(), std::chrono::milliseconds(deadline / 2).count());
  EXPECT_EQ(server.request_targets().size(), 2u);
}

// The start-up paints the window with the tab in view and builds the other
// tabs only after that frame; the currency list is asked for last. A close
// before the rest is built ends the program at once with status 0, with no
// request sent.
TEST(ToolWait, TheStartUpPaintsTheWindowBeforeItsHiddenTabs) {
  // Sees the window's first paint and what was built then.
  class FirstFrame : public QObject {
   public:
    bool close_at_it = false;
    std::optional<bool> translator_built;  // at the first frame
    std::optional<std::size_t> requests;   // at the first frame
    HangingServer *server = nullptr;

   protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
      auto *window = qobject_cast<Mirvola *>(watched);
      if (!window || event->type() != QEvent::Paint || translator_built) return false;
      translator_built = window->findChild<QWidget *>(QStringLiteral("trans_input")) != nullptr;
      requests = server->request_targets().size();
      if (close_at_it) QTimer::singleShot(0, window, &QWidget::close);
      return false;
    }
  };
  for (const bool close_at_first_frame : {false, true}) {
    SCOPED_TRACE(close_at_first_frame ? "closed at the first frame" : "left open");
    HangingServer server;  // never answers the currency list
    FirstFrame first_frame;
    first_frame.close_at_it = close_at_first_frame;
    first_frame.server = &server;
    qApp->installEventFilter(&first_frame);
    // Left open: closed once the list is asked for, so the whole build is seen.
    bool translator_built_at_close = false;
    const auto close_later =
        once([&] { return !server.request_targets().empty(); },
             [&] {
               for (QWidget *top : QApplication::topLevelWidgets()) {
                 if (auto *window = qobject_cast<Mirvola *>(top)) {
                   translator_built_at_close =
                       window->findChild<QWidget *>(QStringLiteral("trans_input")) != nullptr;
                   window->close();
                 }
               }
             });
    QTimer give_up;
    give_up.callOnTimeout([] { QCoreApplication::exit(1); });
    give_up.start(5s);
    QElapsedTimer clock;
    clock.start();
    const int status = mirvola::run_until_closed(
        mirvola::test_support::offline_endpoints({.rate_service = server.base_url()}));
    give_up.stop();
    qApp->removeEventFilter(&first_frame);

    EXPECT_EQ(status, 0);
    EXPECT_LT(clock.elapsed(), 4000);
    ASSERT_TRUE(first_frame.translator_built.has_value()) << "no frame was painted";
    EXPECT_FALSE(*first_frame.translator_built);
    EXPECT_EQ(first_frame.requests, 0u);
    if (close_at_first_frame) {
      // The request never went out: the currency tab was never built.
      QTest::qWait(100);
      EXPECT_TRUE(server.request_targets().empty());
    } else {
      EXPECT_TRUE(translator_built_at_close);
    }
  }
}

TEST(ToolWait, AQuitDuringTheStartUpWaitEndsTheProgram) {
  const auto deadline = 6s;
  HangingServer server;  // never answers the currency list
  const auto quit_soon =
      once([&] { return !server.request_targets().empty(); }, [] { QCoreApplication::quit(); });
  QElapsedTimer clock;
  clock.start();
  const int status = mirvola::run_until_closed(
      mirvola::test_support::offline_endpoints({.rate_service = server.base_url()}),
      {.rates = deadline});
  EXPECT_EQ(status, 0);
  EXPECT_LT(clock.elapsed(), std::chrono::milliseconds(deadline / 2).count());
  for (QWidget *widget : QApplication::topLevelWidgets()) {
    EXPECT_FALSE(qobject_cast<Mirvola *>(widget)) << "a window outlived the program";
  }
}

TEST(ToolWait, ALongTranslationHasOneDeadlineForAllItsPieces) {
  // Each piece is answered well within the deadline, the whole text is not.
  const std::string reply = R"([[["translated","source",null,null,10]],null,"en"])";
  HangingServer server(400ms, reply);
  Mirvola window(
      mirvola::test_support::offline_endpoints({.translation_service = server.base_url()}),
      mirvola::ServiceDeadlines{.translation = 1s});
  ASSERT_TRUE(settle(window));
  QString text;
  while (text.size() < 4 * 4900) text += QStringLiteral("The weather is fine today. ");
  named<QPlainTextEdit>(window, "trans_input")->setPlainText(text);

  translate_button(window)->click();
  ASSERT_TRUE(settle(window));

  EXPECT_EQ(named<QPlainTextEdit>(window, "trans_output")->toPlainText(),
            text_of(window, "translation_error"));
  EXPECT_EQ(shown(line(window, "trans_reason")),
            mirvola::failure_line("en", mirvola::FetchFailure::TimedOut));
  EXPECT_LE(server.request_targets().size(), 3u);  // of four pieces
}

TEST(ToolWait, LaterRequestsReuseTheOpenConnection) {
  HangingServer server(0ms, kCurrencyList);
  Mirvola window(mirvola::test_support::offline_endpoints({.rate_service = server.base_url()}));
  ASSERT_TRUE(settle(window));
  server.answer(0ms, kRates);
  named<QLineEdit>(window, "amount_entry")->setText(QStringLiteral("5"));
  named<QComboBox>(window, "to_combo")->setCurrentText(QStringLiteral("EUR - Euro"));

  for (int press = 0; press < 2; ++press) {
    convert_button(window)->click();
    ASSERT_TRUE(settle(window));
    EXPECT_EQ(named<QLabel>(window, "result_label")->text(), "Result: 2.5 EUR");
  }
  EXPECT_EQ(server.request_targets().size(), 3u);  // the list and two rates
  EXPECT_EQ(server.connections(), 1);
}

}  // namespace
