#pragma once
// The rate service's two resources: where they live, and what the currency tab
// takes from their bodies. No network and no widgets here.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <optional>

#include "net/service_url.h"  // the rate service's URLs are built with it

namespace mirvola {

// Decimal places a converted amount is rounded to.
constexpr int kCurrencyPlaces = 4;

// Path of the currency list on the rate service's host.
QByteArray currency_list_path();

// Path of the rates of `code`, the code carried as one percent-encoded path
// segment: "/", "?", "#", "..", spaces or non-ASCII can never reach another
// path or a query.
QByteArray currency_rates_path(const QString &code);


// The entry texts of a currency list body: "CODE - Name", sorted by the codes
// as received, by code point. A member whose value is not a string shows the
// code alone. std::nullopt when the body is not a JSON object, or an empty one.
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

// body[source][target] when that is a JSON number; std::nullopt otherwise.
std::optional<double> parse_rate(const QByteArray &body, const QString &source,
                                 const QString &target);

}  // namespace mirvola
