/*
 * Checks the currency converter's path from response bytes to the text shown: the currency list
 * and its default choices, the rate and date in a rates body, the conversion, and the URLs to ask.
 * A rates body goes first through read_rates_of, which yields nothing unless the wanted source
 * holds an object; parse_rate and currency_line then work on what it returned. Bad input shows up
 * as an empty optional, or as an empty date. Bodies are literals and the current day is passed in,
 * so the results depend on neither network nor clock.
 */
#include "converters/rate_protocol.h"

#include <gtest/gtest.h>

#include <QUrl>
#include <cmath>
#include <limits>

namespace mirvola {
namespace {

// The code is upper-cased and joined to its name by " - ", the same separator that currency_code
// later splits at: "usd" with "US Dollar" becomes "USD - US Dollar".
TEST(CurrencyList, SortsMembersByCodeAndWritesEntryTexts) {
  const auto entries = parse_currency_list(R"({"rub": "Russian Ruble", "eur": "Euro",
                                               "usd": "US Dollar", "aud": "Australian Dollar"})");
  // Stops the test here on failure, because reading an empty optional on the next line would be
  // undefined behaviour.
  ASSERT_TRUE(entries);
  EXPECT_EQ(*entries, (QStringList{"AUD - Australian Dollar", "EUR - Euro", "RUB - Russian Ruble",
                                   "USD - US Dollar"}));
}

// The order is settled on the codes before they are upper-cased, which is why "Z - Zed" precedes
// "A - A". Comparing UTF-16 units would put the last two the other way round, since the surrogate
// 0xD83D is less than 0xFF21.
TEST(CurrencyList, OrdersByCodePointsAsReceived) {
  // Upper case sorts before lower case ("Z" < "a"), and a code beyond the
  // basic plane (a surrogate pair in UTF-16) after U+FFxx, as code points do.
  const auto entries = parse_currency_list(
      R"({"b": "B", "Z": "Zed", "\uff21": "Fullwidth", "\ud83d\udcb0": "Bag", "a": "A"})");
  ASSERT_TRUE(entries);
  EXPECT_EQ(*entries,
            (QStringList{"Z - Zed", "A - A", "B - B", QString::fromUtf8("\uff21 - Fullwidth"),
                         QString::fromUtf8("\U0001F4B0 - Bag")}));
}

// A name that is no string (5, null), or that is empty or blank, counts as missing. The entry then
// has no separator either: "ved" with " " gives "VED", which currency_code still reads as "ved".
TEST(CurrencyList, MemberWithoutANameShowsTheCodeAlone) {
  // The service's list has codes whose name is an empty text ("zwg": "").
  const auto entries =
      parse_currency_list(R"({"xyz": 5, "abc": null, "eur": "Euro", "zwg": "", "ved": " "})");
  ASSERT_TRUE(entries);
  EXPECT_EQ(*entries, (QStringList{"ABC", "EUR - Euro", "VED", "XYZ", "ZWG"}));
}

// An object without members is refused like broken JSON. Cut-off text and text after the closing
// brace fail the whole body, so no partial list comes back.
TEST(CurrencyList, BodiesThatAreNoUsableListFail) {
  const char *const bodies[] = {
      "<html><body>Service unavailable</body></html>",
      R"(["usd", "eur"])",
      "{}",
      R"({"usd": "US Dollar", "eur": "Eu)",
      R"("usd")",
      "",
      R"({"usd": "US Dollar"} trailing)",
  };
  for (const char *body : bodies) {
    EXPECT_FALSE(parse_currency_list(body)) << body;
  }
}

// The source side looks for USD and falls back to the first entry; the target side looks for RUB
// and falls back to the second, or to the only one. In the "usdt" row neither "USDT" nor "RUBX"
// matches, so the target falls back to the second entry, "USD - Dollar", and both sides end up
// equal. An empty list gives two empty texts.
TEST(CurrencyChoices, DefaultsFollowUsdAndRubEntries) {
  struct Case {
    const char *name;
    QStringList entries;
    QString from;
    QString to;
  };
  const Case cases[] = {
      {"usd and rub present",
       {"EUR - Euro", "RUB - Ruble", "USD - Dollar"},
       "USD - Dollar",
       "RUB - Ruble"},
      {"no usd: first entry",
       {"AUD - Australian", "EUR - Euro", "RUB - Ruble"},
       "AUD - Australian",
       "RUB - Ruble"},
      {"no rub: second entry",
       {"AUD - Australian", "EUR - Euro", "USD - Dollar"},
       "USD - Dollar",
       "EUR - Euro"},
      {"one entry on both sides", {"EUR - Euro"}, "EUR - Euro", "EUR - Euro"},
      {"usdt is not usd",
       {"USDT - Tether", "USD - Dollar", "RUBX - Other"},
       "USD - Dollar",
       "USD - Dollar"},
      {"bare codes do not match", {"USD", "RUB", "EUR - Euro"}, "USD", "RUB"},
      {"empty list", {}, "", ""},
  };
  for (const Case &c : cases) {
    const CurrencyChoices choices = default_currency_choices(c.entries);
    EXPECT_EQ(choices.from, c.from) << c.name;
    EXPECT_EQ(choices.to, c.to) << c.name;
  }
}

// The separator is " - " with both spaces: "A - B - C" is cut at the first one and gives "a",
// while "EUR -" lacks the last space and stays whole as "eur -". Nothing is trimmed, so " EUR"
// keeps its leading space.
TEST(CurrencyCode, TextBeforeTheFirstSeparatorInLowerCase) {
  struct Case {
    QString combo_text;
    QString code;
  };
  const Case cases[] = {
      {"EUR - Euro", "eur"}, {"eur", "eur"},     {"EUR", "eur"},     {" EUR", " eur"},
      {"EUR - ", "eur"},     {"EUR -", "eur -"}, {"A - B - C", "a"}, {"", ""},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(currency_code(c.combo_text), c.code) << c.combo_text.toStdString();
  }
}

// The rate to `target` in a rates body of `source`, read as the tab reads it.
std::optional<double> rate_in(const QByteArray &body, const QString &source,
                              const QString &target) {
  // Nothing comes back in two cases: the body has no object for the source, or that object has no
  // usable rate for the target.
  const std::optional<SourceRates> rates = read_rates_of(body, source);
  return rates ? parse_rate(*rates, target) : std::nullopt;
}

// Rates must be JSON numbers, so the text "91" is not converted. The "date" member is present but
// holds a string, so it cannot serve as a source.
TEST(Rates, TakesTheTargetInsideTheSource) {
  const QByteArray body =
      R"({"date": "2024-03-01", "usd": {"eur": 0.92, "jpy": 150, "rub": "91"}})";
  struct Case {
    const char *name;
    QString source;
    QString target;
    std::optional<double> rate;
  };
  const Case cases[] = {
      {"number", "usd", "eur", 0.92},
      {"whole number gives a double", "usd", "jpy", 150.0},
      {"string rate fails", "usd", "rub", std::nullopt},
      {"missing target", "usd", "gbp", std::nullopt},
      {"missing source", "eur", "usd", std::nullopt},
      {"source that is not an object", "date", "eur", std::nullopt},
      {"codes are matched exactly", "USD", "eur", std::nullopt},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(rate_in(body, c.source, c.target), c.rate) << c.name;
  }
  EXPECT_FALSE(rate_in("<html></html>", "usd", "eur"));
  // The root must be the object itself; one wrapped in an array is not searched.
  EXPECT_FALSE(rate_in(R"([{"usd": {"eur": 1}}])", "usd", "eur"));
}

// The largest double is about 1.8e308, so 1e400 cannot be held and is refused, while 1e308 still
// passes. Zero is refused with either sign.
TEST(Rates, OnlyAFinitePositiveRateIsOne) {
  struct Case {
    const char *name;
    // Raw JSON text, pasted into the body as it stands, so that forms such as "-0.0" and "1e400"
    // reach the parser unchanged.
    const char *rate;
    std::optional<double> parsed;
  };
  const Case cases[] = {
      {"ordinary", "0.88022588", 0.88022588},
      {"smallest the service lists", "1.4218931e-07", 1.4218931e-07},
      {"largest the service lists", "97338092087.75537", 97338092087.75537},
      {"zero", "0", std::nullopt},
      {"negative zero", "-0.0", std::nullopt},
      {"negative", "-0.5", std::nullopt},
      {"overflows to infinity", "1e400", std::nullopt},
      {"huge but finite", "1e308", 1e308},
      {"null", "null", std::nullopt},
  };
  for (const Case &c : cases) {
    // The first piece must be a QByteArray for + to join text, since two char pointers cannot be
    // added.
    const QByteArray body = QByteArray(R"({"usd": {"eur": )") + c.rate + "}}";
    EXPECT_EQ(rate_in(body, "usd", "eur"), c.parsed) << c.name;
  }
}

TEST(Rates, ConvertedAmountIsRoundedAndNeverOverflows) {
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    const char *name;
    double amount;
    double rate;
    std::optional<double> value;
  };
  // Results keep four decimal places, or four significant digits where that is finer: 0.0063496
  // would be 0.0063 at four places but is expected as 0.00635. The product 5 * 1e308 is beyond a
  // double and gives nothing, yet an amount that was infinite already passes through. The row with
  // 1e308 guards the rounding itself, because scaling that value by 10000 would overflow.
  const Case cases[] = {
      {"the service's usd to eur", 100, 0.88022588, 88.0226},
      {"rounded to four places", 1.23456, 0.92, 1.1358},
      {"four digits at four places", 1, 0.88022588, 0.8802},
      {"a small product keeps four digits", 1, 0.0000120174, 1.202e-05},
      {"two digits at four places become four", 1, 0.0063496, 0.00635},
      {"a finite amount that overflows", 5, 1e308, std::nullopt},
      {"the largest finite product", 1, 1e308, 1e308},
      {"an infinite amount stays infinite", -inf, 0.92, -inf},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(converted_amount(c.amount, c.rate), c.value) << c.name;
  }
  // NaN is a value here, not a failure. It needs its own check because it never equals itself, so
  // a table row would fail even on the right result.
  const std::optional<double> nan = converted_amount(std::nan(""), 2);
  ASSERT_TRUE(nan);
  EXPECT_TRUE(std::isnan(*nan));
}

// What the tab shows for a rates body: the line, or nothing (the error text).
TEST(Rates, CurrencyLineFromTheBody) {
  const QByteArray body = R"({"date": "2026-09-29", "usd": {"eur": 0.5, "rub": 90, "gbp": 0}})";
  struct Case {
    const char *what;
    double amount;
    const char *source;
    const char *target;
    const char *line;  // nullptr: none
  };
  // A whole result keeps one decimal, so -2 * 0.5 shows as "-1.0", and 0.00002 * 0.5 shows as
  // "1e-05". In the last row 1e308 * 90 overflows, and no line is made.
  const Case cases[] = {
      {"converts and upper-cases the target", 3, "usd", "eur", "Result: 1.5 EUR"},
      {"rounds to four places", 1.23456, "usd", "rub", "Result: 111.1104 RUB"},
      {"a negative amount converts", -2, "usd", "eur", "Result: -1.0 EUR"},
      {"a small result in exponent form", 0.00002, "usd", "eur", "Result: 1e-05 EUR"},
      {"an unknown target", 1, "usd", "xyz", nullptr},
      {"a zero rate is broken", 1, "usd", "gbp", nullptr},
      {"another source's body", 1, "eur", "usd", nullptr},
      {"a finite amount overflowing", 1e308, "usd", "rub", nullptr},
  };
  for (const Case &c : cases) {
    // The body has no "eur" object, so for that row there are no rates and currency_line is not
    // called.
    const std::optional<SourceRates> rates = read_rates_of(body, c.source);
    const auto line =
        rates ? currency_line("Result:", c.amount, *rates, c.target) : std::optional<QString>();
    if (c.line) {
      EXPECT_EQ(line, QString::fromUtf8(c.line)) << c.what;
    } else {
      EXPECT_EQ(line, std::nullopt) << c.what;
    }
  }
}

// An empty object is enough: acceptance says that the body belongs to the source, not that it has
// a rate. A missing target comes to light only in parse_rate.
TEST(Rates, ARatesBodyIsOneWithAnObjectForTheSource) {
  EXPECT_TRUE(read_rates_of(R"({"date": "2026-09-29", "usd": {"eur": 0.88}})", "usd"));
  EXPECT_TRUE(read_rates_of(R"({"usd": {}})", "usd"));
  EXPECT_FALSE(read_rates_of(R"({"usd": {"eur": 0.88}})", "eur"));
  EXPECT_FALSE(read_rates_of(R"({"usd": 1})", "usd"));
  EXPECT_FALSE(read_rates_of("<html>Not Found</html>", "usd"));
  EXPECT_FALSE(read_rates_of("", "usd"));
}

// A date needs the exact form 2026-09-29 in ASCII digits and must exist: 2024-02-29 passes as a
// leap day, 2026-02-30 does not. Anything else leaves the date empty without rejecting the rates.
TEST(Rates, DateIsTakenOnlyWhenItIsACalendarDay) {
  struct Case {
    // Raw JSON with its quotes, so that the rows can tell the text "20260929" from the number
    // 20260929.
    const char *date_member;
    QString date;
  };
  const Case cases[] = {
      {R"("2026-09-29")", "2026-09-29"},
      {R"("2024-02-29")", "2024-02-29"},
      {R"("2026-02-30")", ""},
      {R"("2026-9-29")", ""},
      {R"("20260929")", ""},
      {R"("2026-09-29T00:00:00Z")", ""},
      {R"("<b>2026-09-29</b>")", ""},
      {R"("\uff12\uff10\uff12\uff16-09-29")", ""},
      {"20260929", ""},
      {"null", ""},
  };
  for (const Case &c : cases) {
    const QByteArray body = QByteArray(R"({"date": )") + c.date_member + R"(, "usd": {"eur": 1}})";
    // Reading the result unchecked relies on each body having an object for "usd"; the date alone
    // must not make read_rates_of fail.
    EXPECT_EQ(read_rates_of(body, "usd")->date, c.date) << c.date_member;
  }
  EXPECT_EQ(read_rates_of(R"({"usd": {"eur": 1}})", "usd")->date, "");
}

// The paths start with a slash and leave out the host, so the same path serves both. service_url
// puts the base's own path in front, and the "@" signs there stay unescaped.
TEST(ServicePaths, ListAndRatesPathsBelowThePackageRoot) {
  EXPECT_EQ(rate_package_path_on_cdn().toStdString(), "/npm/@fawazahmed0/currency-api@latest");
  EXPECT_EQ(currency_list_path().toStdString(), "/v1/currencies.json");
  EXPECT_EQ(currency_rates_path("usd").toStdString(), "/v1/currencies/usd.json");
  // Both hosts: the package on the CDN, and the mirror that serves it at its root.
  const QUrl cdn(QStringLiteral("https://cdn.jsdelivr.net/npm/@fawazahmed0/currency-api@latest"));
  EXPECT_EQ(service_url(cdn, currency_rates_path("eur")).toEncoded(),
            "https://cdn.jsdelivr.net/npm/@fawazahmed0/currency-api@latest/v1/currencies/eur.json");
  EXPECT_EQ(
      service_url(QUrl("https://latest.currency-api.pages.dev"), currency_list_path()).toEncoded(),
      "https://latest.currency-api.pages.dev/v1/currencies.json");
}

// Reserved characters in the code are percent-encoded, so "../x" becomes "..%2Fx" and cannot climb
// a directory. The percent sign is encoded too: "%2e%2e" turns into "%252e%252e", which does not
// decode straight to dots. A plain ".." needs no encoding, because the suffix makes it the
// ordinary name "...json".
TEST(ServicePaths, HostileCodesStayInOnePathSegment) {
  struct Case {
    QString code;
    const char *target;
  };
  const Case cases[] = {
      {"../x", "/v1/currencies/..%2Fx.json"},
      {"a/b?c#d", "/v1/currencies/a%2Fb%3Fc%23d.json"},
      {"..", "/v1/currencies/...json"},
      {" eur", "/v1/currencies/%20eur.json"},
      {"%2e%2e", "/v1/currencies/%252e%252e.json"},
      {QString::fromUtf8("\u20ac"), "/v1/currencies/%E2%82%AC.json"},
      {"", "/v1/currencies/.json"},
  };
  const QUrl base(QStringLiteral("https://127.0.0.1:8443"));
  for (const Case &c : cases) {
    const QUrl url = service_url(base, currency_rates_path(c.code));
    EXPECT_EQ(url.toEncoded().toStdString(), std::string("https://127.0.0.1:8443") + c.target)
        << c.code.toStdString();
    // An unencoded "?" or "#" would end the path and begin a query or fragment.
    EXPECT_FALSE(url.hasQuery()) << c.code.toStdString();
    EXPECT_FALSE(url.hasFragment()) << c.code.toStdString();
  }
}

// A slash at the end of the base is not doubled. The path arrives already encoded and must stay
// so: decoding "%2F" would add a segment, and encoding it again would give "%252F".
TEST(ServicePaths, AppendsToTheBasePath) {
  EXPECT_EQ(service_url(QUrl("http://127.0.0.1:8080/mirror/"), "/a%2Fb.json").toEncoded(),
            "http://127.0.0.1:8080/mirror/a%2Fb.json");
  EXPECT_EQ(service_url(QUrl("http://127.0.0.1:8080"), "/x.json").toEncoded(),
            "http://127.0.0.1:8080/x.json");
}

// Published daily: rates of today and of up to three days back are fresh;
// older ones are stale by their age in days.
TEST(Rates, StaleOnlyWhenMoreThanThreeDaysOld) {
  const QDate today(2026, 12, 18);
  struct Case {
    const char *what;
    QString date;
    std::optional<qint64> age;
  };
  // From 29 September to 18 December is 1 + 31 + 30 + 18 = 80 days. From 2024-02-28 it is 731 days
  // to 2026-02-28, leap day included, and 293 more, 1024 in all. No age means either fresh or
  // unknown, so a missing, impossible or future date is not reported as stale.
  const Case cases[] = {
      {"today", "2026-12-18", std::nullopt},
      {"yesterday", "2026-12-17", std::nullopt},
      {"three days ago", "2026-12-15", std::nullopt},
      {"four days ago", "2026-12-14", 4},
      {"80 days ago, across months", "2026-09-29", 80},
      {"a year ago, across a leap day", "2024-02-28", 1024},
      {"a date after today", "2026-12-25", std::nullopt},
      {"no date", "", std::nullopt},
      {"not a date", "2026-02-30", std::nullopt},
  };
  for (const Case &c : cases) EXPECT_EQ(stale_rates_age(c.date, today), c.age) << c.what;
  // A default QDate is invalid, so no age can be counted from it.
  EXPECT_EQ(stale_rates_age("2026-09-29", QDate()), std::nullopt) << "no clock";
}

}  // namespace
}  // namespace mirvola
