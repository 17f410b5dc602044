/*
 * Builds the paths of a currency rate service and turns its JSON bodies into combo box entries,
 * rates and finished lines of text. read_rates_of reduces a body to a SourceRates; currency_line
 * then takes one target's rate from it, multiplies and formats, while rates_line sets its date
 * text against a given day. Nothing is kept between calls, and a body or rate that can't be used
 * comes back as std::nullopt, so the caller decides what to show.
 */
#include "converters/rate_protocol.h"

#include <QDate>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <algorithm>
#include <cmath>
#include <string_view>

#include "converters/unit_tables.h"  // result_line, shared by every converter
#include "net/service_endpoints.h"
#include "numbers/number_text.h"
#include "shell/code_point_order.h"
#include "shell/interface_languages.h"

namespace mirvola {

namespace {

constexpr char kApiRoot[] = "/v1";

// Both tests are needed: a body such as [1] parses without an error and still is no object.
std::optional<QJsonObject> parse_object(const QByteArray &body) {
  QJsonParseError error;
  const QJsonDocument document = QJsonDocument::fromJson(body, &error);
  if (error.error != QJsonParseError::NoError || !document.isObject()) return std::nullopt;
  return document.object();
}

// The name is trimmed only for the blank test and shown as received. The " - " written here is the
// separator currency_code searches for.
QString entry_text(const QString &code, const QJsonValue &name) {
  const QString upper = code.toUpper();
  if (!name.isString() || name.toString().trimmed().isEmpty()) return upper;
  return upper + QStringLiteral(" - ") + name.toString();
}

// `member` when it is a calendar date written as YYYY-MM-DD; empty otherwise.
QString calendar_day(const QJsonValue &member) {
  // A missing or non-string member reads as an empty text, which the length test turns away.
  const QString date = member.toString();
  // Exactly YYYY-MM-DD in ASCII digits: QDate alone also reads other forms.
  constexpr std::string_view kShape = "dddd-dd-dd";
  // Must come before the loop, which indexes kShape by positions in the date.
  if (date.size() != qsizetype(kShape.size())) return {};
  for (qsizetype i = 0; i < date.size(); ++i) {
    const bool fits =
        kShape[size_t(i)] == 'd' ? (date[i] >= u'0' && date[i] <= u'9') : date[i] == u'-';
    if (!fits) return {};
  }
  // The shape alone lets 2025-02-30 through; QDate knows there is no such day.
  if (!QDate::fromString(date, Qt::ISODate).isValid()) return {};
  return date;
}

}  // namespace

QByteArray rate_package_path_on_cdn() { return kRatePackageOnCdn; }

QByteArray currency_list_path() { return QByteArray(kApiRoot) + "/currencies.json"; }

QByteArray currency_rates_path(const QString &code) {
  // Nothing but the unreserved characters stays as it is.
  return QByteArray(kApiRoot) + "/currencies/" + QUrl::toPercentEncoding(code) + ".json";
}

std::optional<QStringList> parse_currency_list(const QByteArray &body) {
  const std::optional<QJsonObject> list = parse_object(body);
  if (!list || list->isEmpty()) return std::nullopt;

  QStringList codes = list->keys();
  // Sorts the raw codes rather than the entries, because value(code) below needs each key as
  // received, before entry_text upper-cases it.
  std::sort(codes.begin(), codes.end(), code_point_less);

  QStringList entries;
  entries.reserve(codes.size());
  for (const QString &code : codes) entries << entry_text(code, list->value(code));
  return entries;
}

CurrencyChoices default_currency_choices(const QStringList &entries) {
  if (entries.isEmpty()) return {};
  auto first_starting = [&](const QString &prefix) -> std::optional<QString> {
    const auto found = std::find_if(entries.begin(), entries.end(),
                                    [&](const QString &entry) { return entry.startsWith(prefix); });
    if (found == entries.end()) return std::nullopt;
    return *found;
  };
  // One entry gives position 0, two or more give 1. It must be in range even when a "RUB -" entry
  // exists, since the argument of value_or is evaluated either way.
  const qsizetype second_or_only = std::min<qsizetype>(1, entries.size() - 1);
  return {first_starting(QStringLiteral("USD -")).value_or(entries.front()),
          first_starting(QStringLiteral("RUB -")).value_or(entries.at(second_or_only))};
}

QString currency_code(const QString &combo_text) {
  const qsizetype separator = combo_text.indexOf(QStringLiteral(" - "));
  return (separator < 0 ? combo_text : combo_text.left(separator)).toLower();
}

std::optional<SourceRates> read_rates_of(const QByteArray &body, const QString &source) {
  const std::optional<QJsonObject> top = parse_object(body);
  if (!top) return std::nullopt;
  const QJsonValue of_source = top->value(source);
  if (!of_source.isObject()) return std::nullopt;
  // A missing or malformed date does not reject the rates; it only leaves the date text empty.
  return SourceRates{of_source.toObject(), calendar_day(top->value(QStringLiteral("date")))};
}

std::optional<double> parse_rate(const SourceRates &rates, const QString &target) {
  const QJsonValue rate = rates.to.value(target);
  if (!rate.isDouble()) return std::nullopt;
  const double value = rate.toDouble();
  if (!std::isfinite(value) || !(value > 0)) return std::nullopt;
  return value;
}

std::optional<double> converted_amount(double amount, double rate) {
  const double product = amount * rate;
  // Tested before rounding: 1e308 at a rate of 90 overflows to infinity.
  if (std::isfinite(amount) && !std::isfinite(product)) return std::nullopt;
  return round_result(product, kCurrencyPlaces);
}

std::optional<QString> currency_line(const QString &result_word, double amount,
                                     const SourceRates &rates, const QString &target) {
  const std::optional<double> rate = parse_rate(rates, target);
  if (!rate) return std::nullopt;
  const std::optional<double> value = converted_amount(amount, *rate);
  if (!value) return std::nullopt;
  return result_line(result_word, *value, target.toUpper());
}

std::optional<qint64> stale_rates_age(const QString &date, QDate today) {
  const QDate published = QDate::fromString(date, Qt::ISODate);
  if (!published.isValid() || !today.isValid()) return std::nullopt;
  const qint64 age = published.daysTo(today);
  // An age of 3 days is still fresh and 4 is the first stale one; a date after today gives a
  // negative age and also stops here.
  if (age <= kStaleRatesDays) return std::nullopt;
  return age;
}

RatesLine rates_line(const QString &language, const QString &date, QDate today) {
  const std::optional<qint64> age = stale_rates_age(date, today);
  if (!age) return {ui_text(language, "rates_date").arg(date), false};
  const QString pattern =
      ui_text(language, QStringLiteral("rates_age.") + plural_form(language, *age));
  return {pattern.arg(date, QString::number(*age)), true};
}

}  // namespace mirvola
