#pragma once
// The unit converters: one record per converter, in tab order, and one per
// unit (its id, the symbol a result ends with, how it converts), and the
// arithmetic. A unit's label in each language is in that language's file under
// "unit.<converter>.<unit id>"; the positional lists the forms show are built
// from the records, so a label cannot drift away from its unit. A new record
// here (and its words in every language file) is a new working tab.

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace mirvola {

// How a value in a unit reaches its converter's base unit:
// ((value + offset) * multiply) / divide, and back in the reverse order,
// ((base * divide) / multiply) - offset. Each step is one double operation in
// this grouping; a zero offset is skipped, so that -0 stays -0.
struct Conversion {
  double offset = 0.0;
  double multiply = 1.0;
  double divide = 1.0;
};

struct Unit {
  const char *id;      // stable, never shown: "gram"
  const char *symbol;  // what a result line ends with: "g"
  Conversion conversion;
};

// One unit converter: its units in the order the forms list them, how a result
// is rounded and which units a new form shows.
struct UnitConverter {
  QString key;  // the tab key, also the quantity key of the `units` label lists
  // How the form's widgets are named: "len" gives "len_amount", "len_from",
  // "len_to" and "len_result"; none: the key.
  const char *widget_prefix = nullptr;
  std::vector<Unit> units;
  int places;                // decimal places a result is rounded to
  const char *initial_from;  // unit ids
  const char *initial_to;
  bool fixed_labels = false;  // the symbols are the labels, the same in every language

  // Built from `units`.
  QStringList short_units = {};  // the unit a result ends with, by position
  qsizetype initial_from_position = 0;
  qsizetype initial_to_position = 0;
};

// The unit converters, in tab order.
const std::vector<UnitConverter> &unit_converters();
// The converter of a tab key; throws std::out_of_range for any other key.
const UnitConverter &unit_converter(const QString &key);

// The key of a unit's label in the language files: "unit.weight.kilogram".
QString unit_text_key(const UnitConverter &converter, const Unit &unit);

// The labels of a converter's units in one language, by position; the symbols
// where the labels are fixed. Throws std::out_of_range for an unknown language.
QStringList unit_labels_in(const UnitConverter &converter, const QString &language);

// The start of the converter form's widget names: its widget_prefix or its key.
QString widget_prefix(const UnitConverter &converter);

// The data-size labels "Б" .. "ЙБ" (Cyrillic), the same in every language; they
// are also the units shown in a data-size result.
const QStringList &data_size_labels();

// Position of the first entry of `labels` equal to `text` (whole, case-sensitive);
// std::nullopt when none is.
std::optional<qsizetype> label_position(const QStringList &labels, const QString &text);

double to_base_unit(const Conversion &conversion, double value);
double from_base_unit(const Conversion &conversion, double base);

// `value` converted between two unit positions, through the base unit, not rounded.
double through_base_unit(const UnitConverter &converter, double value, qsizetype from,
                         qsizetype to);

// The value a result shows: `value` converted between two unit positions and
// rounded by round_result to the converter's places.
double convert_units(const UnitConverter &converter, double value, qsizetype from, qsizetype to);

// "<result word> <number> <unit>", the one form of every converter's result.
QString result_line(const QString &result_word, double shown, const QString &unit);

// The result line for what a converter form holds: the typed value and the two
// chosen labels out of `labels`. std::nullopt when the value (by parse_amount)
// or a unit cannot be read.
std::optional<QString> conversion_line(const UnitConverter &converter, const QStringList &labels,
                                       const QString &value_text, const QString &from_label,
                                       const QString &to_label, const QString &result_word);

// What a form's result line shows while its value and units change, before
// any press: conversion_line(), or the bare "<result word> " while the value
// or a unit cannot be read (empty, half-typed as "1e", letters). Never an
// earlier result, and no error text: that waits for Convert.
QString live_conversion_line(const UnitConverter &converter, const QStringList &labels,
                             const QString &value_text, const QString &from_label,
                             const QString &to_label, const QString &result_word);

// The line under a converter's error text when its value is longer than
// `bound` characters ("A value holds at most 1,100 characters."), the bound
// written as `language` writes numbers.
QString value_too_long_line(const QString &language, qsizetype bound);

// The line under a converter's error text when the box captioned `caption`
// ("From:") holds a text that is not one of its units.
QString unit_not_listed_line(const QString &language, QString caption);

}  // namespace mirvola
