// The currency tab through the real window, with the rate service played by a
// loopback server that answers from a few canned bodies.

#include <gtest/gtest.h>
#include <httplib.h>

#include <QAccessible>
#include <QComboBox>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <map>
#include <string>

#include "converters/rate_protocol.h"
#include "mirvola.h"
#include "net/fetch_failure.h"
#include "shell/dark_palette_ui.h"
#include "shell/wait_texts.h"
#include "support/loopback_server.h"
#include "support/offline.h"
#include "support/qt_printing.h"
#include "support/wait_support.h"
#include "support/window_support.h"

using mirvola::test_support::named;

namespace {

using mirvola::test_support::LoopbackServer;
using mirvola::test_support::refusing_url;
using mirvola::test_support::settle;

// The canned service below lies at the root of its loopback host, as on the
// rate service's mirror.
const std::string kListTarget = mirvola::currency_list_path().toStdString();

// Asking for the path of an empty code leaves a path that ends in ".json". Chopping those five
// characters gives the prefix, so "usd" yields a target ending in "usd.json". The code must
// already be percent-encoded, because nothing here encodes it and the server compares targets as
// they were sent.
std::string rates_target(const std::string &encoded_code) {
  return mirvola::currency_rates_path(QString()).chopped(5).toStdString() + encoded_code + ".json";
}

// With a single brace, as in {kList}, the status stays 200. A test names a status only where it
// should differ.
struct Canned {
  std::string body;
  int status = 200;
};
using Routes = std::map<std::string, Canned>;

// Answers each request target from `routes`; anything else is a 404 page.
LoopbackServer::Handler serve(Routes routes) {
  // The handler owns its routes through the init capture, so the map passed in may be a temporary.
  return
      [routes = std::move(routes)](const httplib::Request &request, httplib::Response &response) {
        // The lookup uses the raw request target with its percent-encoding intact, so a route key
        // must be spelled exactly as the client sends it.
        const auto route = routes.find(request.target);
        if (route == routes.end()) {
          response.status = 404;
          response.set_content("<html><body>Not Found</body></html>", "text/html");
          return;
        }
        // Status and body are set independently, and even an HTML body goes out as
        // application/json. A test can therefore pair an error status with a usable body, or a
        // good status with a useless one.
        response.status = route->second.status;
        response.set_content(route->second.body, "application/json");
      };
}

// Codes are in lower case and out of order on purpose of the sorting test: the upper-case codes
// and the order in kListEntries have to come from the window.
const char kList[] =
    R"({"rub": "Russian Ruble", "eur": "Euro", "usdt": "Tether", "usd": "US Dollar",
        "jpy": "Japanese Yen", "aud": "Australian Dollar"})";
// Order is by code, so USD comes before USDT, which merely begins with the same letters.
const QStringList kListEntries{"AUD - Australian Dollar", "EUR - Euro",      "JPY - Japanese Yen",
                               "RUB - Russian Ruble",     "USD - US Dollar", "USDT - Tether"};
// These three are not in code order. A window that shows USD first is using its built-in list and
// not a sorted one from the service.
const QStringList kEnglishFallback{"USD - US Dollar", "EUR - Euro", "RUB - Russian Ruble"};

// Each rates body holds the rates from the code in its target. The gaps matter as much as the
// numbers: "rub" under usd is a string, jpy and aud carry no date, and GBP and XYZ have no route.
// Changing a rate here changes the expected results in kConversions.
const Routes kService{
    {kListTarget, {kList}},
    {rates_target("usd"),
     {R"({"date": "2024-03-01", "usd": {"eur": 0.92, "jpy": 150, "rub": "91.5", "usd": 1,
                                         "btc": 0.0000120174}})"}},
    {rates_target("jpy"), {R"({"jpy": {"usd": 0.0063496}})"}},
    {rates_target("eur"), {R"({"date": "2024-03-01", "eur": {"usd": 1.25}})"}},
    // The status is not examined: only the body counts.
    {rates_target("aud"), {R"({"aud": {"usd": 0.5}})", 500}},
};

// Opens a real window on the given rate service and waits for its first requests to end. The
// mirror refuses by default, so an answer can come only from the test's own server. Declare the
// server before this object, so that it is still there when the window is destroyed.
struct CurrencyWindow {
  explicit CurrencyWindow(const QUrl &rate_service, const QUrl &rate_mirror = refusing_url())
      : window(mirvola::test_support::offline_endpoints(
            {.rate_service = rate_service, .rate_mirror = rate_mirror})) {
    // An ASSERT macro returns from its function and cannot be used in a constructor, so a window
    // that fails to settle is recorded and the test goes on.
    EXPECT_TRUE(settle(window));
  }

  // Counts everything but the list request, so a request for an unexpected target counts too. The
  // log runs from the server's start or from the last clear_requests().
  int rates_requests(const LoopbackServer &server) const {
    int count = 0;
    for (const auto &seen : server.requests()) {
      if (seen.target != kListTarget) ++count;
    }
    return count;
  }

  // Plays one conversion: fills the three fields, presses the button, waits for the window to
  // settle and returns the result line. setEditText() puts in text as if typed, so the codes need
  // not be entries of the list.
  QString convert(const QString &amount, const QString &from, const QString &to) {
    named<QLineEdit>(window, "amount_entry")->setText(amount);
    named<QComboBox>(window, "from_combo")->setEditText(from);
    named<QComboBox>(window, "to_combo")->setEditText(to);
    // The button is looked up from the amount field's parent, which keeps the search inside that
    // part of the window. The first push button found there is the one pressed.
    auto *button =
        named<QLineEdit>(window, "amount_entry")->parentWidget()->findChild<QPushButton *>();
    EXPECT_TRUE(button);
    // EXPECT_TRUE does not stop the function, so the pointer is checked again before the click.
    if (button) QTest::mouseClick(button, Qt::LeftButton);
    // The answer arrives through the event loop. Reading the label before the window settles could
    // return the previous result.
    EXPECT_TRUE(settle(window));
    return named<QLabel>(window, "result_label")->text();
  }

  Mirvola window;
};

using mirvola::test_support::combo_items;

TEST(CurrencyList, ServiceListSortedByCodeWithDefaults) {
  LoopbackServer server(serve(kService));
  CurrencyWindow tab(server.base_url());
  Mirvola &window = tab.window;

  // The stored list and both boxes are compared separately, since a box could be filled from
  // something other than curr_list.
  EXPECT_EQ(window.curr_list, kListEntries);
  EXPECT_EQ(combo_items(named<QComboBox>(window, "from_combo")), kListEntries);
  EXPECT_EQ(combo_items(named<QComboBox>(window, "to_combo")), kListEntries);
  EXPECT_EQ(named<QComboBox>(window, "from_combo")->currentText(), "USD - US Dollar");
  EXPECT_EQ(named<QComboBox>(window, "to_combo")->currentText(), "RUB - Russian Ruble");
  EXPECT_EQ(named<QLineEdit>(window, "amount_entry")->text(), "");
  EXPECT_EQ(named<QLabel>(window, "result_label")->text(), "Result: ");
  // 320 px wide where the window has room, narrower only in a narrow one.
  EXPECT_EQ(named<QComboBox>(window, "from_combo")->maximumWidth(), 320);

  // Looking the fields up again under the central widget shows that they are part of the screen on
  // display and are the same objects named() finds.
  QWidget *screen = window.centralWidget();
  EXPECT_EQ(screen->findChild<QLineEdit *>("amount_entry"),
            named<QLineEdit>(window, "amount_entry"));
  EXPECT_EQ(screen->findChild<QComboBox *>("from_combo"), named<QComboBox>(window, "from_combo"));
  EXPECT_EQ(screen->findChild<QComboBox *>("to_combo"), named<QComboBox>(window, "to_combo"));
  EXPECT_EQ(screen->findChild<QLabel *>("result_label"), named<QLabel>(window, "result_label"));

  const auto seen = server.requests();
  // Opening the window costs one list request and no rates request. The assertion also guards the
  // seen[0] reads below.
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].method, "GET");
  EXPECT_EQ(seen[0].target, kListTarget);
}

TEST(CurrencyList, UnusableListFallsBackToTheLocalisedThree) {
  struct Case {
    const char *name;
    Canned list;
  };
  // Each body fails at a different point: the first and last are not valid JSON, the array is
  // valid JSON of the wrong shape, and the empty object has the right shape but no currency in it.
  const Case cases[] = {
      {"html page", {"<html><body>Bad Gateway</body></html>", 502}},
      {"json array", {R"(["usd", "eur"])"}},
      {"empty object", {"{}"}},
      {"truncated json", {R"({"usd": "US Dol)"}},
  };
  LoopbackServer server;
  for (const Case &c : cases) {
    // The handler has to be in place before the window is built, because the window asks for the
    // list as it opens.
    server.set_handler(serve({{kListTarget, c.list}}));
    CurrencyWindow tab(server.base_url());
    EXPECT_EQ(tab.window.curr_list, kEnglishFallback) << c.name;
    EXPECT_EQ(named<QComboBox>(tab.window, "from_combo")->currentText(), "USD - US Dollar")
        << c.name;
    EXPECT_EQ(named<QComboBox>(tab.window, "to_combo")->currentText(), "RUB - Russian Ruble")
        << c.name;
  }
}

TEST(CurrencyList, RefusedServiceGivesFallbackAndGermanAfterASwitch) {
  // Service and mirror both refuse here, so neither the list nor any rates can be had.
  CurrencyWindow tab(refusing_url());
  EXPECT_EQ(tab.window.curr_list, kEnglishFallback);

  tab.window.change_language("Deutsch");
  ASSERT_TRUE(settle(tab.window));
  const QStringList german{"USD - US-Dollar", "EUR - Euro", "RUB - Russischer Rubel"};
  // The built-in list follows the interface language. The names are translated while the codes and
  // their order stay.
  EXPECT_EQ(tab.window.curr_list, german);
  EXPECT_EQ(combo_items(named<QComboBox>(tab.window, "from_combo")), german);
  EXPECT_EQ(named<QComboBox>(tab.window, "from_combo")->currentText(), "USD - US-Dollar");
  EXPECT_EQ(named<QComboBox>(tab.window, "to_combo")->currentText(), "RUB - Russischer Rubel");
  EXPECT_EQ(named<QLabel>(tab.window, "result_label")->text(), "Ergebnis: ");
  // Rates are refused as well, so the press ends in the German error text.
  EXPECT_EQ(tab.convert("1", "USD - US-Dollar", "EUR - Euro"), "Umrechnungsfehler");
}

TEST(CurrencyList, TheBuiltInListSaysWhyTheFullOneIsMissing) {
  LoopbackServer server(serve({{kListTarget, {"<html>Service Unavailable</html>", 503}}}));
  CurrencyWindow tab(server.base_url());
  for (const QString language : {"English", "Deutsch"}) {
    tab.window.change_language(language);
    ASSERT_TRUE(settle(tab.window));
    const QString &lang = tab.window.current_lang;
    // The expected list is taken from the translations of the current language, so the same check
    // serves both passes.
    EXPECT_EQ(tab.window.curr_list, mirvola::currency_fallback_of(tab.window.translations, lang));
    // isHidden() tells whether the label itself was hidden. Unlike isVisible(), it does not depend
    // on the window being shown.
    EXPECT_FALSE(named<QLabel>(tab.window, "currency_list_note")->isHidden())
        << language.toStdString();
    EXPECT_EQ(named<QLabel>(tab.window, "currency_list_note")->text(),
              mirvola::wait_text(lang, mirvola::WaitText::ListNotLoaded)
                  .arg(mirvola::failure_line(lang, mirvola::FetchFailure::ServiceError, 503)));
  }
  // The loop builds its expected note with the program's own functions. This literal ending checks
  // that the status number really reaches the text.
  EXPECT_TRUE(named<QLabel>(tab.window, "currency_list_note")->text().endsWith("(HTTP 503)."));
}

TEST(CurrencyList, ARebuildWhoseListRequestFailsKeepsTheListAndTheChoices) {
  LoopbackServer server(serve(kService));
  CurrencyWindow tab(server.base_url());
  ASSERT_EQ(tab.window.curr_list, kListEntries);
  // Both choices differ from the defaults USD and RUB, so a rebuild that reset the boxes would be
  // noticed.
  ASSERT_TRUE(mirvola::test_support::choose_from_list(named<QComboBox>(tab.window, "from_combo"),
                                                      "EUR - Euro"));
  ASSERT_TRUE(mirvola::test_support::choose_from_list(named<QComboBox>(tab.window, "to_combo"),
                                                      "JPY - Japanese Yen"));

  // One failure is a body that is not JSON under an error status, the other a valid but empty
  // object under status 200. Neither may replace a list that was already loaded.
  for (const Canned &failing : {Canned{"<html>busy</html>", 503}, Canned{"{}"}}) {
    server.set_handler(serve({{kListTarget, failing}}));
    // Switching language rebuilds the screen and asks for the list again. The language alternates
    // so that each pass is a real change: Deutsch first, then English.
    tab.window.change_language(tab.window.current_lang == "en" ? "Deutsch" : "English");
    ASSERT_TRUE(settle(tab.window));
    EXPECT_EQ(tab.window.curr_list, kListEntries);
    EXPECT_EQ(combo_items(named<QComboBox>(tab.window, "to_combo")), kListEntries);
    EXPECT_EQ(named<QComboBox>(tab.window, "from_combo")->currentText(), "EUR - Euro");
    EXPECT_EQ(named<QComboBox>(tab.window, "to_combo")->currentText(), "JPY - Japanese Yen");
    // The note belongs to the built-in list. The full list is still on show here, so it stays
    // hidden.
    EXPECT_TRUE(named<QLabel>(tab.window, "currency_list_note")->isHidden());
  }
}

TEST(CurrencyList, DefaultsWithoutUsdOrRub) {
  struct Case {
    const char *name;
    const char *list;
    QString from;
    QString to;
  };
  // Sorted, the first row is AUD, EUR, USDT. USDT must not pass for USD, so the boxes take the
  // first and second entries. With a single entry there is no second, and both boxes show the same
  // one.
  const Case cases[] = {
      {"first and second entry", R"({"usdt": "Tether", "eur": "Euro", "aud": "Dollar"})",
       "AUD - Dollar", "EUR - Euro"},
      {"one entry on both sides", R"({"eur": "Euro"})", "EUR - Euro", "EUR - Euro"},
  };
  LoopbackServer server;
  for (const Case &c : cases) {
    server.set_handler(serve({{kListTarget, {c.list}}}));
    CurrencyWindow tab(server.base_url());
    EXPECT_EQ(named<QComboBox>(tab.window, "from_combo")->currentText(), c.from) << c.name;
    EXPECT_EQ(named<QComboBox>(tab.window, "to_combo")->currentText(), c.to) << c.name;
  }
}

TEST(CurrencyList, NameThatIsNotAStringShowsTheCode) {
  LoopbackServer server(serve({{kListTarget, {R"({"xyz": 7, "rub": "Ruble"})"}}}));
  CurrencyWindow tab(server.base_url());
  // The number 7 gives no name, so the entry is the bare code without " - ". The entry is kept,
  // not dropped, and is sorted like the others.
  EXPECT_EQ(tab.window.curr_list, QStringList({"RUB - Ruble", "XYZ"}));
}

// One press of the button: what is put in the fields, the result line expected, and how many rates
// requests it makes. That count is 0 where the amount is turned down before anything is sent.
struct Conversion {
  const char *name;
  const char *amount;
  const char *from;
  const char *to;
  const char *shown;
  int rates_requests;
};

// A failing row names itself and what was typed and chosen.
void PrintTo(const Conversion &c, std::ostream *out) {
  *out << c.name << ": " << c.amount << ' ' << c.from << " to " << c.to << " shows " << c.shown;
}

// Results are rounded to four places: 1.23456 * 0.92 = 1.1357952 shows as 1.1358. Where that
// leaves too few digits, four significant ones are kept: 0.0063496 would be 0.0063 but shows as
// 0.00635, and 0.0000120174 shows as 1.202e-05. Whole results keep ".0". A bad amount stops before
// the request, while a bad code is found out only after it, which is why those rows expect one
// request.
const Conversion kConversions[] = {
    {"picked entries", "100", "USD - US Dollar", "EUR - Euro", "Result: 92.0 EUR", 1},
    {"decimal comma", "1,5", "USD - US Dollar", "EUR - Euro", "Result: 1.38 EUR", 1},
    {"whole-number rate is a double", "2", "USD - US Dollar", "JPY - Japanese Yen",
     "Result: 300.0 JPY", 1},
    {"lower-case typed codes", "100", "usd", "eur", "Result: 92.0 EUR", 1},
    {"bare upper-case code", "2", "EUR", "usd", "Result: 2.5 USD", 1},
    {"same currency on both sides", "7", "USD - US Dollar", "usd", "Result: 7.0 USD", 1},
    {"rounded to four places", "1,23456", "USD - US Dollar", "EUR - Euro", "Result: 1.1358 EUR", 1},
    {"error status with a rates body", "3", "AUD - Australian Dollar", "USD", "Result: 1.5 USD", 1},
    {"small result keeps four digits", "1", "USD - US Dollar", "btc", "Result: 1.202e-05 BTC", 1},
    {"two digits at four places become four", "1", "JPY - Japanese Yen", "USD",
     "Result: 0.00635 USD", 1},
    {"infinite amount converts like a number", "-inf", "USD - US Dollar", "EUR - Euro",
     "Result: -inf EUR", 1},
    {"amount beyond the doubles makes no request", "1e400", "USD - US Dollar", "EUR - Euro",
     "Conversion error", 0},
    {"empty amount makes no request", "", "USD - US Dollar", "EUR - Euro", "Conversion error", 0},
    {"letters make no request", "abc", "USD - US Dollar", "EUR - Euro", "Conversion error", 0},
    {"leading space in the code", "1", " EUR", "USD", "Conversion error", 1},
    {"separator without a name", "1", "EUR -", "USD", "Conversion error", 1},
    {"missing target", "1", "USD - US Dollar", "GBP - Pound", "Conversion error", 1},
    {"rate that is a string", "1", "USD - US Dollar", "RUB - Russian Ruble", "Conversion error", 1},
    {"unknown source", "1", "XYZ", "USD", "Conversion error", 1},
    {"empty source box", "1", "", "USD", "Conversion error", 1},
};

class CurrencyConversion : public ::testing::TestWithParam<Conversion> {};

TEST_P(CurrencyConversion, ShowsResultOrError) {
  const Conversion &row = GetParam();
  LoopbackServer server(serve(kService));
  CurrencyWindow tab(server.base_url());
  // Drops the list request made on opening, so the log holds only what the press causes.
  server.clear_requests();
  EXPECT_EQ(tab.convert(QString::fromUtf8(row.amount), QString::fromUtf8(row.from),
                        QString::fromUtf8(row.to)),
            QString::fromUtf8(row.shown));
  EXPECT_EQ(tab.rates_requests(server), row.rates_requests);
  // The press changes only the result.
  EXPECT_EQ(named<QLineEdit>(tab.window, "amount_entry")->text(), QString::fromUtf8(row.amount));
  EXPECT_EQ(named<QComboBox>(tab.window, "from_combo")->currentText(), QString::fromUtf8(row.from));
}

// Row names become test names, which may hold only letters, digits and underscores: "decimal
// comma" turns into "decimal_comma". Names must still differ after this replacement, since test
// names have to be unique.
INSTANTIATE_TEST_SUITE_P(Rows, CurrencyConversion, ::testing::ValuesIn(kConversions),
                         [](const auto &info) {
                           std::string name = info.param.name;
                           for (char &c : name) {
                             // std::isalnum() is undefined for negative values, which a plain char
                             // can hold, hence the cast.
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           }
                           return name;
                         });

TEST(CurrencyConversion, EveryPressFetchesAgainAndErrorsReplaceResults) {
  LoopbackServer server(serve(kService));
  CurrencyWindow tab(server.base_url());
  server.clear_requests();
  EXPECT_EQ(tab.convert("100", "USD - US Dollar", "EUR - Euro"), "Result: 92.0 EUR");
  EXPECT_EQ(tab.convert("100", "USD - US Dollar", "EUR - Euro"), "Result: 92.0 EUR");
  // Two identical presses make two requests, so rates are not kept from one press to the next.
  EXPECT_EQ(tab.rates_requests(server), 2);
  EXPECT_EQ(tab.convert("100", "USD - US Dollar", "GBP"), "Conversion error");
}

// The text the window's notification object last gave screen readers.
QString last_announcement(const Mirvola &window) {
  // Only direct children of the window are examined. With no notification object among them the
  // result is a null string, which matches no expected announcement.
  for (QObject *child : window.children()) {
    // Objects without an accessible interface give null here and are skipped.
    QAccessibleInterface *node = QAccessible::queryAccessibleInterface(child);
    if (node && node->role() == QAccessible::Notification) return node->text(QAccessible::Name);
  }
  return {};
}

// Rates more than three days older than today say how old they are, in the
// cue colour, and a screen reader hears it with the result; rates of today
// and of three days back read as before.
TEST(CurrencyConversion, OldRatesSayHowOldTheyAre) {
  struct Case {
    const char *language;
    qint64 days_old;
    const char *result;
    const char *rates;  // %1: the date
    bool stale;
  };
  // Three days is the last age that still reads as fresh, so it sits beside today's date. The
  // 80-day rows check the wording in two languages.
  const Case cases[] = {
      {"English", 0, "Result: 92.0 EUR", "Rates of %1", false},
      {"English", 3, "Result: 92.0 EUR", "Rates of %1", false},
      {"English", 80, "Result: 92.0 EUR", "Rates of %1: 80 days old", true},
      {"Русский", 80, "Результат: 92.0 EUR", "Курсы на %1: устарели на 80 дней", true},
  };
  LoopbackServer server;
  CurrencyWindow tab(server.base_url());
  for (const Case &c : cases) {
    SCOPED_TRACE(std::string(c.language) + ", " + std::to_string(c.days_old) + " days old");
    // The date is counted back from today, so the ages hold on whatever day the test runs.
    const QString date = QDate::currentDate().addDays(-c.days_old).toString(Qt::ISODate);
    // Only the usd rates have a route. The list request gets a 404, which does not matter because
    // the codes are typed in.
    server.set_handler(
        serve({{rates_target("usd"),
                {R"({"date": ")" + date.toStdString() + R"(", "usd": {"eur": 0.92}})"}}}));
    tab.window.change_language(QString::fromUtf8(c.language));
    ASSERT_TRUE(settle(tab.window));
    EXPECT_EQ(tab.convert("100", "usd", "eur"), QString::fromUtf8(c.result));
    auto *rates = named<QLabel>(tab.window, "rates_date_label");
    const QString line = QString::fromUtf8(c.rates).arg(date);
    EXPECT_FALSE(rates->isHidden());
    EXPECT_EQ(rates->text(), line);
    // Comparing the colour test with c.stale checks both directions: old rates must have the cue
    // colour and fresh ones must not.
    EXPECT_EQ(rates->palette().color(QPalette::WindowText) == mirvola::dark_palette::kCue, c.stale);
    // The announcement joins the result and the date line with ". ", so both are heard together.
    EXPECT_EQ(last_announcement(tab.window), QString::fromUtf8(c.result) + ". " + line);
  }
}

TEST(CurrencyConversion, FallbackListStillConvertsOnceTheServiceAnswers) {
  LoopbackServer server;  // no handler yet: the list request gets a 404 page
  CurrencyWindow tab(server.base_url());
  ASSERT_EQ(tab.window.curr_list, kEnglishFallback);
  // The service recovers only after the window has opened. The built-in entry "USD - US Dollar"
  // must still yield the code usd that the rates request needs.
  server.set_handler(serve(kService));
  EXPECT_EQ(
      tab.convert("100", named<QComboBox>(tab.window, "from_combo")->currentText(), "EUR - Euro"),
      "Result: 92.0 EUR");
}

TEST(CurrencyConversion, RefusedServiceShowsTheError) {
  CurrencyWindow tab(refusing_url());
  // With the mirror refusing too, no host is left to ask and the press ends in the error text.
  EXPECT_EQ(tab.convert("100", "USD - US Dollar", "EUR - Euro"), "Conversion error");
}

TEST(CurrencyConversion, HostileTypedCodesStayInTheirPathSegment) {
  struct Case {
    const char *code;
    std::string target;
  };
  // Characters with a meaning in a URL must arrive encoded: "/" as %2F, "?" as %3F, "#" as %23.
  // Otherwise the code would split the path or start a query or fragment. The euro sign becomes
  // its three UTF-8 bytes, E2 82 AC.
  const Case cases[] = {
      {"../x", rates_target("..%2Fx")},
      {"a/b?c#d", rates_target("a%2Fb%3Fc%23d")},
      {"a b", rates_target("a%20b")},
      {"€", rates_target("%E2%82%AC")},
  };
  LoopbackServer server(serve(kService));
  CurrencyWindow tab(server.base_url());
  for (const Case &c : cases) {
    server.clear_requests();
    EXPECT_EQ(tab.convert("1", QString::fromUtf8(c.code), "usd"), "Conversion error") << c.code;
    const auto seen = server.requests();
    // One request is expected for each code, and the list was asked for before the log was
    // cleared. The assertion also guards the seen[0] read.
    ASSERT_EQ(seen.size(), 1u) << c.code;
    EXPECT_EQ(seen[0].target, c.target) << c.code;
  }
}

}  // namespace
