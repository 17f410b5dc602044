#pragma once
// The rate service's two resources: where they live, and what the currency tab
// takes from their bodies. No network and no widgets here.

#include <QByteArray>
#include <QDate>
#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <optional>

#include "net/service_url.h"  // the rate service's URLs are built with it

namespace mirvola {

// Decimal places a converted amount is rounded to (round_result).
constexpr int kCurrencyPlaces = 4;

// Where the rate service's data package lies on its CDN host. The service's
// own mirror serves the same files at its root.
QByteArray rate_package_path_on_cdn();

// Path of the currency list below the package's root (on either host).
QByteArray currency_list_path();

// Path of the rates of `code`, the code carried as one percent-encoded path
// segment: "/", "?", "#", "..", spaces or non-ASCII can never reach another
// path or a query.
QByteArray currency_rates_path(const QString &code);

// The entry texts of a currency list body: "CODE - Name", sorted by the codes
// as received, by code point. A member whose value is not a string, or is an
// empty (or blank) one, shows the code alone. std::nullopt when the body is not a JSON
// object, or an empty one.
std::optional<QStringList> parse_currency_list(const QByteArray &body);

struct CurrencyChoices {
  QString from;
  QString to;
};

// The first "USD -" entry (else the first) and the first "RUB -" entry (else
// the second, or the only one). Empty texts for an empty list.
CurrencyChoices default_currency_choices(const QStringList &entries);

// The code in a combo box text: everything before the first " - ", in lower
// case, not trimmed ("EUR - Euro" -> "eur", " EUR" -> " eur").
QString currency_code(const QString &combo_text);

// What a rates body says of one source currency, read once: its rates to the
// targets (member name: target code) and the day they were published.
struct SourceRates {
  QJsonObject to;
  // The body's "date" member when it is a calendar date written as
  // YYYY-MM-DD; an empty text otherwise.
  QString date;
};

// The rates of `source` in `body`: std::nullopt when the body holds no object
// named by it. A reply without them is no answer, and another host may still
// have them.
std::optional<SourceRates> read_rates_of(const QByteArray &body, const QString &source);

// The rate to `target` when it is a finite number above zero; std::nullopt
// otherwise. No amount of money is worth nothing, less than nothing or
// infinitely much, so such a rate is a broken reply, not a result.
std::optional<double> parse_rate(const SourceRates &rates, const QString &target);

// amount × rate, rounded by round_result to kCurrencyPlaces. std::nullopt when a finite amount
// comes out infinite: no real rate does that, so the reply is broken. An
// infinite or not-a-number amount converts like any other.
std::optional<double> converted_amount(double amount, double rate);

// The result line of converting `amount` at `rates`:
// "<result word> <amount × rate> <TARGET>", the target code in upper case.
// std::nullopt when there is no usable rate to `target` or the product is broken.
std::optional<QString> currency_line(const QString &result_word, double amount,
                                     const SourceRates &rates, const QString &target);

// Rates are published daily; older than this many days, the line beside a
// result says how old they are: the service may have stopped updating.
constexpr int kStaleRatesDays = 3;

// How many days `date` (as rates_date() gives it) lies before `today`, when
// that is more than kStaleRatesDays; std::nullopt for fresher rates, for a
// date after today and for a text that is no such date.
std::optional<qint64> stale_rates_age(const QString &date, QDate today);

// The line under a currency result in `language`: "Rates of <date>", and,
// when the rates are more than kStaleRatesDays older than `today`, how old
// they are ("Rates of 2026-09-29: 80 days old", the word for days in the form
// the count takes); `stale` says so, for the line's cue colour. `today` comes
// from the system clock in the window, from a test's table here.
struct RatesLine {
  QString text;
  bool stale = false;
};
RatesLine rates_line(const QString &language, const QString &date, QDate today);

}  // namespace mirvola
