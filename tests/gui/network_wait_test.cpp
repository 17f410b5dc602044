// The real window while a service hangs or answers late: what the user's
// input does during a wait, how a close or a quit ends it, how long a whole
// translation may take, and that later requests reuse the open connection.

#include <gtest/gtest.h>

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
#include <chrono>
#include <optional>

#include "mirvola.h"
#include "shell/network_wait_ui.h"
#include "shell/run_ui.h"
#include "support/hanging_server.h"
#include "support/offline.h"
#include "support/window_support.h"

namespace {

using namespace std::chrono_literals;
using mirvola::test_support::HangingServer;
using mirvola::test_support::once;

const std::string kCurrencyList = R"({"usd": "US Dollar", "eur": "Euro", "rub": "Ruble"})";
const std::string kRates = R"({"usd": {"eur": 0.5, "rub": 90}})";

QString text_of(const Mirvola &window, const char *key) {
  return mirvola::text_of(window.translations, window.current_lang, QString::fromLatin1(key));
}

QPushButton *convert_button(const Mirvola &window) {
  return window.tabview->findChild<QPushButton *>(QStringLiteral("currency_convert"));
}

void click_tab(const Mirvola &window, int index) {
  QTabBar *bar = window.tabview->tabBar();
  QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
}

// Runs `during` `after` into the wait that `start` begins, on the real event loop.
void at(std::chrono::milliseconds after, std::function<void()> during) {
  QTimer::singleShot(after, qApp, std::move(during));
}

TEST(NetworkWait, InputDuringAWaitIsDiscardedNotReplayed) {
  HangingServer server(0ms, kCurrencyList);
  Mirvola window(mirvola::test_support::offline_endpoints({.rate_service = server.base_url()}),
                 mirvola::ServiceDeadlines{.rates = 1s});
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  window.tabview->setCurrentIndex(1);
  window.amount_entry->setText(QStringLiteral("5"));
  server.answer(std::nullopt, {});

  QPushButton *button = convert_button(window);
  ASSERT_NE(button, nullptr);
  bool disabled_while_waiting = false;
  std::optional<Qt::CursorShape> cursor_while_waiting;
  int rates_requests_while_waiting = -1;
  for (auto delay : {100ms, 150ms, 200ms})
    at(delay, [&] { QTest::mouseClick(button, Qt::LeftButton); });
  at(250ms, [&] {
    click_tab(window, 0);
    QTest::keyClick(window.amount_entry, Qt::Key_7);
    disabled_while_waiting = !button->isEnabled();
    if (const QCursor *cursor = QGuiApplication::overrideCursor()) {
      cursor_while_waiting = cursor->shape();
    }
    rates_requests_while_waiting = static_cast<int>(server.request_targets().size()) - 1;
  });
  QTest::mouseClick(button, Qt::LeftButton);  // returns at the deadline

  EXPECT_TRUE(disabled_while_waiting);
  EXPECT_EQ(cursor_while_waiting, Qt::WaitCursor);
  EXPECT_EQ(rates_requests_while_waiting, 1);
  EXPECT_EQ(window.result_label->text(), text_of(window, "conversion_error"));
  // Nothing made during the wait happens afterwards either.
  QCoreApplication::processEvents();
  EXPECT_EQ(server.request_targets().size(), 2u);
  EXPECT_EQ(window.tabview->currentIndex(), 1);
  EXPECT_EQ(window.amount_entry->text(), "5");
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);

  // Right after the deadline the window takes input again.
  EXPECT_TRUE(button->isEnabled());
  click_tab(window, 0);
  EXPECT_EQ(window.tabview->currentIndex(), 0);
}

TEST(NetworkWait, ClosingTheWindowDuringAWaitEndsTheProgramAndSendsNothingMore) {
  HangingServer server(0ms, kCurrencyList);
  const auto deadline = 30s;
  Mirvola window(mirvola::test_support::offline_endpoints(
                     {.rate_service = server.base_url(), .translation_service = server.base_url()}),
                 mirvola::ServiceDeadlines{.rates = deadline, .translation = deadline});
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  window.amount_entry->setText(QStringLiteral("5"));
  server.answer(std::nullopt, {});

  // The whole run as the program has it: the application's own event loop,
  // a press that waits, then the user closes the window.
  QElapsedTimer since_close;
  at(0ms, [&] { convert_button(window)->click(); });
  // Closed once the rates request has reached the service.
  once([&] { return server.request_targets().size() == 2; },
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
  EXPECT_TRUE(window.network().ended());
  ASSERT_EQ(server.request_targets().size(), 2u);

  // No further request goes out: not a press, not a rebuild, not a translation.
  convert_button(window)->click();
  window.change_language(QStringLiteral("Deutsch"));
  window.trans_input->setPlainText(QStringLiteral("Hallo"));
  window.do_translate();
  EXPECT_EQ(server.request_targets().size(), 2u);
  EXPECT_EQ(window.curr_list,
            mirvola::currency_fallback_of(window.translations, window.current_lang));
  EXPECT_EQ(window.trans_output->toPlainText(), text_of(window, "translation_error"));
}

// A window's first wait shows it and returns once it is painted, so the
// request (and its TLS set-up) comes after the first frame; later waits leave
// the window as it is.
TEST(NetworkWait, AFirstWaitPaintsTheWindowBeforeItsRequest) {
  class PaintCount : public QWidget {
   public:
    int paints = 0;

   protected:
    void paintEvent(QPaintEvent *) override { ++paints; }
  } window;
  window.resize(200, 100);
  mirvola::NetworkWait wait(&window);
  {
    mirvola::NetworkWait::Scope scope(wait);
    EXPECT_TRUE(window.isVisible());
    EXPECT_GE(window.paints, 1);
  }
  window.hide();
  const int paints = window.paints;
  {
    mirvola::NetworkWait::Scope scope(wait);
    EXPECT_FALSE(window.isVisible());  // shown by the user or not at all after the start
    EXPECT_EQ(window.paints, paints);
  }
}

TEST(NetworkWait, TheWindowShowsWhileItsFirstBuildWaitsAndACloseEndsTheStart) {
  HangingServer server;  // never answers
  const auto deadline = 30s;
  bool other_tabs_built = false;
  bool shown = false;
  bool complete_frame = false;
  std::optional<Qt::CursorShape> cursor;
  // Looked at once the currency list request has reached the service.
  bool looked = false;
  once([&] { return server.request_targets().size() == 1; },
       [&] {
         looked = true;
         for (QWidget *widget : QApplication::topLevelWidgets()) {
           auto *window = qobject_cast<Mirvola *>(widget);
           if (!window) continue;
           shown = window->isVisible();
           // Every tab but the currency converter is built by then.
           other_tabs_built = window->trans_output && window->calc_display &&
                              window->findChild<QLineEdit *>(QStringLiteral("weight_amount"));
           complete_frame = window->header && window->header->text() == "Mirvola" &&
                            window->lang_switcher && window->tabview &&
                            window->tabview->count() == 10;
           if (const QCursor *override_cursor = QGuiApplication::overrideCursor()) {
             cursor = override_cursor->shape();
           }
           // A click on a tab while the screen is still being built does nothing.
           click_tab(*window, 9);
         }
       });
  QElapsedTimer since_close;
  once([&] { return looked; },
       [&] {
         since_close.start();
         for (QWidget *widget : QApplication::topLevelWidgets()) {
           if (qobject_cast<Mirvola *>(widget)) widget->close();
         }
       });
  Mirvola window(mirvola::test_support::offline_endpoints(
                     {.rate_service = server.base_url(), .translation_service = server.base_url()}),
                 mirvola::ServiceDeadlines{.rates = deadline});

  EXPECT_TRUE(shown);
  EXPECT_TRUE(other_tabs_built);
  EXPECT_TRUE(complete_frame);
  EXPECT_EQ(cursor, Qt::WaitCursor);
  // The build went on after the close, with the fallback list, and left the
  // whole screen in place; the entry point then ends instead of showing it.
  EXPECT_LT(since_close.elapsed(), std::chrono::milliseconds(deadline / 2).count());
  EXPECT_TRUE(window.network().ended());
  EXPECT_FALSE(window.isVisible());
  EXPECT_EQ(window.curr_list,
            mirvola::currency_fallback_of(window.translations, window.current_lang));
  EXPECT_NE(window.trans_output, nullptr);
  EXPECT_EQ(window.tabview->currentIndex(), 0);
  EXPECT_EQ(server.request_targets().size(), 1u);
}

TEST(NetworkWait, AQuitDuringTheStartUpWaitEndsTheProgram) {
  const auto deadline = 6s;
  HangingServer server;  // never answers the currency list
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

TEST(NetworkWait, ALongTranslationHasOneDeadlineForAllItsPieces) {
  // Each piece is answered well within the deadline, the whole text is not.
  const std::string reply = R"([[["translated","source",null,null,10]],null,"en"])";
  HangingServer server(400ms, reply);
  Mirvola window(
      mirvola::test_support::offline_endpoints({.translation_service = server.base_url()}),
      mirvola::ServiceDeadlines{.translation = 1s});
  QString text;
  while (text.size() < 4 * 4900) text += QStringLiteral("The weather is fine today. ");
  window.trans_input->setPlainText(text);

  window.tabview->findChild<QPushButton *>(QStringLiteral("translate_button"))->click();

  EXPECT_EQ(window.trans_output->toPlainText(), text_of(window, "translation_error"));
  EXPECT_LE(server.request_targets().size(), 3u);  // of four pieces
}

TEST(NetworkWait, LaterRequestsReuseTheOpenConnection) {
  HangingServer server(0ms, kCurrencyList);
  Mirvola window(mirvola::test_support::offline_endpoints({.rate_service = server.base_url()}));
  server.answer(0ms, kRates);
  window.amount_entry->setText(QStringLiteral("5"));
  window.to_combo->setCurrentText(QStringLiteral("EUR - Euro"));

  for (int press = 0; press < 2; ++press) {
    convert_button(window)->click();
    EXPECT_EQ(window.result_label->text(), "Result: 2.5 EUR");
  }
  EXPECT_EQ(server.request_targets().size(), 3u);  // the list and two rates
  EXPECT_EQ(server.connections(), 1);
}

}  // namespace
