#pragma once
// Interface texts that came after the text table, in every interface
// language. They live beside the table rather than in it, as the spoken names
// do, so the table keeps exactly its own keys.

#include <QDate>
#include <QString>
#include <QStringList>

namespace mirvola {

// The line under a currency result that says which day's rates it used
// ("en", "2026-09-29" -> "Rates of 2026-09-29"). English for a language
// outside the table.
QString rates_date_line(const QString &language, const QString &date);

// The line under a converter's error text when its value is longer than
// `bound` characters ("A value holds at most 1,100 characters.").
QString value_too_long_line(const QString &language, qsizetype bound);

// The line under a converter's error text when the box captioned `caption`
// ("From:") holds a text that is not one of its units.
QString unit_not_listed_line(const QString &language, QString caption);

// The line under a currency result: rates_date_line(), and, when the rates
// are more than kStaleRatesDays older than `today`, how old they are ("Rates
// of 2026-09-29: 80 days old"); `stale` says so, for the line's cue colour.
// `today` comes from the system clock in the window, from a test's table here.
struct RatesLine {
  QString text;
  bool stale = false;
};
RatesLine rates_line(const QString &language, const QString &date, QDate today);

// The list of keys that F1 shows: its title ("Keys") and its lines, grouped by
// tool under each tool's name, one "keys — what they do" a line. English for a
// language outside the table.
QString key_list_title(const QString &language);
QString key_list_text(const QString &language);

// The extra texts the languages lack, one line each ("fr has no text for
// rates_date_line"); empty when every language has every one.
QStringList extra_text_gaps();

}  // namespace mirvola
