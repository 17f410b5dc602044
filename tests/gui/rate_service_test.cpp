// The currency tab against the rate service as it really is (its published
// files, on both of its hosts), against hosts that fail or hang, and against
// replies that are broken or hostile on purpose.

#include "support/rate_service.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <iostream>
#if defined(__linux__)
#include <sys/inotify.h>
#include <unistd.h>
#endif

#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <map>
#include <memory>

#include "converters/rate_protocol.h"
#include "mirvola.h"
#include "support/closed_port.h"
#include "support/hanging_server.h"
#include "support/loopback_server.h"
#include "support/offline.h"
#include "support/qt_printing.h"
#include "support/wait_support.h"
#include "support/window_support.h"

using mirvola::test_support::named;

namespace {

using namespace std::chrono_literals;
using mirvola::test_support::HangingServer;
using mirvola::test_support::kRealRatesDate;
using mirvola::test_support::LoopbackServer;
using mirvola::test_support::rate_root_url;
using mirvola::test_support::real_currency_list;
using mirvola::test_support::refusing_url;
using mirvola::test_support::serve_rate_package;
using mirvola::test_support::settle;

const QByteArray kCdnRoot = mirvola::rate_package_path_on_cdn();
const QByteArray kMirrorRoot;  // the mirror serves the package at its root

mirvola::ServiceEndpoints rate_hosts(const QUrl &cdn, const QUrl &mirror) {
  return mirvola::test_support::offline_endpoints({.rate_service = cdn, .rate_mirror = mirror});
}

// Types an amount, chooses both currencies and presses Convert as a user does;
// returns the result line.
QString convert(Mirvola &window, const QString &amount, const QString &from, const QString &to) {
  named<QLineEdit>(window, "amount_entry")->setText(amount);
  named<QComboBox>(window, "from_combo")->setEditText(from);
  named<QComboBox>(window, "to_combo")->setEditText(to);
  QTest::mouseClick(named<QTabWidget>(window, "tabview")
                        ->findChild<QPushButton *>(QStringLiteral("currency_convert")),
                    Qt::LeftButton);
  EXPECT_TRUE(settle(window));
  return named<QLabel>(window, "result_label")->text();
}

QString shown_date_line(const Mirvola &window) {
  return named<QLabel>(window, "rates_date_label")->isHidden()
             ? QString()
             : named<QLabel>(window, "rates_date_label")->text();
}

int rates_requests(const std::vector<mirvola::test_support::SeenRequest> &seen) {
  int count = 0;
  for (const auto &request : seen) {
    if (request.target.find("/currencies/") != std::string::npos) ++count;
  }
  return count;
}

TEST(RealRateService, ListsEveryCurrencyAndConvertsWithTheDayOfItsRates) {
  LoopbackServer cdn(serve_rate_package(kCdnRoot));
  Mirvola window(rate_hosts(rate_root_url(cdn, kCdnRoot), refusing_url()));
  ASSERT_TRUE(settle(window));

  const QJsonObject published = QJsonDocument::fromJson(real_currency_list()).object();
  ASSERT_GT(published.size(), 300);
  EXPECT_EQ(window.curr_list.size(), published.size());
  EXPECT_TRUE(window.curr_list.contains("USD - US Dollar"));
  EXPECT_TRUE(window.curr_list.contains("EUR - Euro"));
  EXPECT_TRUE(window.curr_list.contains("ZWG"));  // listed without a name
  EXPECT_EQ(named<QComboBox>(window, "from_combo")->currentText(), "USD - US Dollar");
  EXPECT_EQ(named<QComboBox>(window, "to_combo")->currentText(), "RUB - Russian Ruble");
  EXPECT_EQ(shown_date_line(window), "");

  EXPECT_EQ(convert(window, "100", "USD - US Dollar", "EUR - Euro"), "Result: 88.0226 EUR");
  // The package's files are of one day; how old that is depends on today.
  EXPECT_EQ(shown_date_line(window),
            mirvola::rates_line("en", kRealRatesDate, QDate::currentDate()).text);
  // Right under the result.
  window.show();
  named<QTabWidget>(window, "tabview")->setCurrentIndex(1);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  const QRect result = named<QLabel>(window, "result_label")->geometry();
  const QRect date = named<QLabel>(window, "rates_date_label")->geometry();
  EXPECT_GE(date.top(), result.bottom());
  EXPECT_LT(date.top() - result.bottom(), 40);
  EXPECT_EQ(named<QLabel>(window, "result_label")->parentWidget(),
            named<QLabel>(window, "rates_date_label")->parentWidget());
  EXPECT_EQ(convert(window, "1000", "RUB - Russian Ruble", "usd"), "Result: 11.8331 USD");

  // An error leaves no date behind.
  EXPECT_EQ(convert(window, "1", "USD - US Dollar", "XYZ"), "Conversion error");
  EXPECT_EQ(shown_date_line(window), "");

  window.change_language("Deutsch");
  ASSERT_TRUE(settle(window));
  EXPECT_EQ(window.curr_list.size(), published.size());
  EXPECT_EQ(convert(window, "2", "EUR - Euro", "USD - US Dollar"), "Ergebnis: 2.2721 USD");
  EXPECT_EQ(shown_date_line(window),
            mirvola::rates_line("de", kRealRatesDate, QDate::currentDate()).text);
}

struct MirrorCase {
  const char *name;
  // What the CDN does: refuse, answer with its 404 page, or never answer.
  enum class Cdn { Refuses, NotFound, Hangs } cdn;
};

void PrintTo(const MirrorCase &c, std::ostream *out) { *out << c.name; }

class RateMirror : public ::testing::TestWithParam<MirrorCase> {};

TEST_P(RateMirror, AnswersWithinTheDeadlineWhenTheCdnFails) {
  const auto deadline = 4s;
  const auto head_start = 1s;
  LoopbackServer mirror(serve_rate_package(kMirrorRoot));
  LoopbackServer not_found;  // no handler: a 404 for every path
  HangingServer hanging;
  QUrl cdn = refusing_url();
  if (GetParam().cdn == MirrorCase::Cdn::NotFound) cdn = rate_root_url(not_found, kCdnRoot);
  if (GetParam().cdn == MirrorCase::Cdn::Hangs) cdn = hanging.base_url();

  Mirvola window(rate_hosts(cdn, mirror.base_url()),
                 {.rates = deadline, .rate_mirror_head_start = head_start});
  ASSERT_TRUE(settle(window));
  EXPECT_GT(window.curr_list.size(), 300);

  QElapsedTimer clock;
  clock.start();
  EXPECT_EQ(convert(window, "100", "USD - US Dollar", "EUR - Euro"), "Result: 88.0226 EUR");
  // The package's files are of one day; how old that is depends on today.
  EXPECT_EQ(shown_date_line(window),
            mirvola::rates_line("en", kRealRatesDate, QDate::currentDate()).text);
  EXPECT_LT(clock.elapsed(), std::chrono::milliseconds(deadline).count());
  // A host that fails says so at once: the mirror is asked without waiting
  // out the CDN's head start.
  if (GetParam().cdn != MirrorCase::Cdn::Hangs) {
    EXPECT_LT(clock.elapsed(), std::chrono::milliseconds(head_start).count());
  }
  EXPECT_EQ(rates_requests(mirror.requests()), 1);
}

INSTANTIATE_TEST_SUITE_P(Cdn, RateMirror,
                         ::testing::Values(MirrorCase{"Refuses", MirrorCase::Cdn::Refuses},
                                           MirrorCase{"NotFound", MirrorCase::Cdn::NotFound},
                                           MirrorCase{"Hangs", MirrorCase::Cdn::Hangs}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(RateMirror, BothHostsHangingGiveTheErrorAtTheDeadline) {
  const auto deadline = 1500ms;
  HangingServer cdn;
  HangingServer mirror;
  Mirvola window(rate_hosts(cdn.base_url(), mirror.base_url()),
                 {.rates = deadline, .rate_mirror_head_start = 300ms});
  ASSERT_TRUE(settle(window));
  EXPECT_EQ(window.curr_list.size(), 3);  // the built-in list

  QElapsedTimer clock;
  clock.start();
  EXPECT_EQ(convert(window, "100", "USD - US Dollar", "EUR - Euro"), "Conversion error");
  EXPECT_GE(clock.elapsed(), std::chrono::milliseconds(deadline).count() - 50);
  EXPECT_LT(clock.elapsed(), std::chrono::milliseconds(deadline).count() + 1000);
  EXPECT_EQ(cdn.request_targets().size(), 2u);  // the list and the rates
  EXPECT_EQ(mirror.request_targets().size(), 2u);
}

TEST(RateMirror, AnUnusableReplyFromBothHostsIsTheError) {
  LoopbackServer cdn;
  cdn.reply_with("<html>Bad Gateway</html>", 502, "text/html");
  LoopbackServer mirror;
  mirror.reply_with(R"({"date": "2026-09-29", "eur": {"usd": 1.17}})");
  Mirvola window(rate_hosts(cdn.base_url(), mirror.base_url()));
  ASSERT_TRUE(settle(window));
  EXPECT_EQ(convert(window, "1", "USD - US Dollar", "EUR - Euro"), "Conversion error");
  EXPECT_EQ(rates_requests(cdn.requests()), 1);
  EXPECT_EQ(rates_requests(mirror.requests()), 1);
}

// Serves fixed bodies by request target; everything else is a 404.
LoopbackServer::Handler serve(std::map<std::string, std::string> bodies) {
  return
      [bodies = std::move(bodies)](const httplib::Request &request, httplib::Response &response) {
        const auto found = bodies.find(request.target);
        if (found == bodies.end()) {
          response.status = 404;
          return;
        }
        response.set_content(found->second, "application/json");
      };
}

const std::string kListTarget = mirvola::currency_list_path().toStdString();
const std::string kUsdRatesTarget = mirvola::currency_rates_path("usd").toStdString();

TEST(HostileRateService, ImplausibleRatesGiveTheError) {
  struct Case {
    const char *rate;
    const char *amount;
  };
  const Case cases[] = {{"0", "5"},     {"-1", "5"},  {"-0.5", "5"},
                        {"1e308", "5"}, {"NaN", "5"}, {"1e400", "1"}};
  LoopbackServer server;
  Mirvola window(rate_hosts(server.base_url(), refusing_url()));
  ASSERT_TRUE(settle(window));
  for (const Case &c : cases) {
    server.set_handler(
        serve({{kUsdRatesTarget, std::string(R"({"usd": {"eur": )") + c.rate + "}}"}}));
    EXPECT_EQ(convert(window, c.amount, "usd", "eur"), "Conversion error") << c.rate;
  }
}

#if defined(__linux__)
// Watches one file for being opened, with inotify.
class OpenWatch {
 public:
  explicit OpenWatch(const QString &path)
      : fd_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)),
        watch_(inotify_add_watch(fd_, QFile::encodeName(path).constData(), IN_OPEN | IN_ACCESS)) {}
  ~OpenWatch() { ::close(fd_); }
  bool watching() const { return fd_ >= 0 && watch_ >= 0; }
  bool opened() const {
    char events[4096];
    return ::read(fd_, events, sizeof events) > 0;
  }

 private:
  int fd_;
  int watch_;
};
#endif

TEST(HostileRateService, MarkedUpCurrencyCodesShowAsTheirOwnTextAndOpenNoFile) {
  // The code is upper-cased for the result, so the file's name is upper case
  // too; it lies in the working directory, where a relative image path points.
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const QString saved_directory = QDir::currentPath();
  ASSERT_TRUE(QDir::setCurrent(folder.path()));
  struct RestoreDirectory {
    QString path;
    ~RestoreDirectory() { QDir::setCurrent(path); }
  } restore{saved_directory};
  QImage red(8, 8, QImage::Format_RGB32);
  red.fill(Qt::red);
  ASSERT_TRUE(red.save(QStringLiteral("MARKER.PNG"), "PNG"));

  LoopbackServer server(serve({
      {kListTarget, R"({"usd": "US Dollar", ")" + std::string(R"(<img src=\"marker.png\">)") +
                        R"(": "<b>Bold</b>"})"},
      {kUsdRatesTarget, R"({"usd": {")" + std::string(R"(<img src=\"marker.png\">)") + R"(": 2}})"},
  }));
  Mirvola window(rate_hosts(server.base_url(), refusing_url()));
  ASSERT_TRUE(settle(window));
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  const QString entry = QString::fromStdString(R"(<IMG SRC="MARKER.PNG"> - <b>Bold</b>)");
  ASSERT_TRUE(window.curr_list.contains(entry));

#if defined(__linux__)
  OpenWatch watch(QStringLiteral("MARKER.PNG"));
  ASSERT_TRUE(watch.watching());
#endif
  named<QTabWidget>(window, "tabview")->setCurrentIndex(1);
  EXPECT_EQ(convert(window, "3", "USD - US Dollar", entry),
            QString::fromStdString(R"(Result: 6.0 <IMG SRC="MARKER.PNG">)"));
  EXPECT_EQ(named<QLabel>(window, "result_label")->textFormat(), Qt::PlainText);
  (void)named<QLabel>(window, "result_label")->grab();  // drawn as a user would see it
  QTest::qWait(50);
#if defined(__linux__)
  EXPECT_FALSE(watch.opened());
#else
  std::cout << "Not checked here: that the image file is never opened (needs inotify)\n";
#endif
}

// Qt's network thread reads an endless chunk-size line without ever getting
// back to its event loop; the window cuts such a connection under it only on
// Linux, and elsewhere relies on abort() alone.
[[maybe_unused]] constexpr const char *kCutOnLinuxOnly =
    "Not checked here: cutting a connection under Qt's network thread is Linux-only";

TEST(HostileRateService, AnEndlessReplyIsDroppedAndTheNextConversionConnectsAfresh) {
#if !defined(Q_OS_LINUX)
  GTEST_SKIP() << kCutOnLinuxOnly;
#endif
  HangingServer server(0ms, R"({"usd": "US Dollar", "eur": "Euro"})");
  Mirvola window(rate_hosts(server.base_url(), refusing_url()),
                 {.rates = 800ms, .rate_mirror_head_start = 200ms});
  ASSERT_TRUE(settle(window));
  ASSERT_EQ(window.curr_list.size(), 2);
  server.stream_endless_chunk_size_line();
  const int connections_before = server.connections();

  EXPECT_EQ(convert(window, "1", "usd", "eur"), "Conversion error");
  // Once the deadline has passed, nothing reads that reply any more.
  EXPECT_TRUE(QTest::qWaitFor([&] { return server.dropped_by_client() == 1; }, 5000));
  EXPECT_EQ(server.dropped_by_client(), 1);

  EXPECT_EQ(convert(window, "1", "usd", "eur"), "Conversion error");
  EXPECT_EQ(server.request_targets().size(), 3u);  // the list and two rates requests
  EXPECT_EQ(server.connections(), connections_before + 1);
}

TEST(HostileRateService, ACloseDuringAnEndlessReplyEndsAtOnce) {
#if !defined(Q_OS_LINUX)
  GTEST_SKIP() << kCutOnLinuxOnly;
#endif
  HangingServer server(0ms, R"({"usd": "US Dollar", "eur": "Euro"})");
  QElapsedTimer since_close;
  {
    Mirvola window(rate_hosts(server.base_url(), refusing_url()));
    ASSERT_TRUE(settle(window));
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    server.stream_endless_chunk_size_line();
    named<QLineEdit>(window, "amount_entry")->setText(QStringLiteral("1"));
    QTest::mouseClick(named<QTabWidget>(window, "tabview")
                          ->findChild<QPushButton *>(QStringLiteral("currency_convert")),
                      Qt::LeftButton);
    QTest::qWait(300);
    EXPECT_TRUE(mirvola::test_support::waiting(window));
    since_close.start();
    window.close();
  }
  // The window, its connection manager and its network thread are all gone,
  // well before the 5 s Qt waits for a network thread stuck in such a reply
  // (the margin is for a loaded machine).
  EXPECT_LT(since_close.elapsed(), 2500);
}

}  // namespace
