// The seven unit converter tabs: data size, weight, length, volume and time by
// one factor per unit; temperature and speed by a formula per unit. All seven
// share one builder and one action, driven by the table below.

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <exception>
#include <optional>

#include "converters/converter_form.h"
#include "converters/unit_tables.h"
#include "mirvola.h"
#include "shell/accessibility.h"
#include "numbers/number_text.h"

namespace {

// The shown value for a value converted between two positions of a unit list;
// `units` are the short units, by which the formula converters pick a formula.
using UnitMath = double (*)(double value, qsizetype from, qsizetype to, const QStringList &units);

// The factor table is a template argument, so each instantiation is a plain function that fits
// UnitMath. Factors are picked by position alone: a table must keep the order of its tab's labels,
// or a wrong factor is applied without notice.
template <const std::vector<double> &(*Factors)()>
double by_factors(double value, qsizetype from, qsizetype to, const QStringList &) {
  // vector::at throws std::out_of_range when the table is shorter than the unit list;
  // show_unit_conversion turns that into the error text.
  return mirvola::convert_by_factors(value, Factors().at(from), Factors().at(to));
}

// The positions only pick short-unit strings here, and the formula receives those strings, so
// respelling a short unit changes what the formula is given.
template <double (*Formula)(double, const QString &, const QString &)>
double by_unit_formula(double value, qsizetype from, qsizetype to, const QStringList &units) {
  // QStringList::at has no range check in a release build, so the caller must have checked both
  // positions; result_line does.
  return Formula(value, units.at(from), units.at(to));
}

}  // namespace

// One converter as data. Pointers to members let a single constant record serve whichever window
// is passed in, reading and filling that window's own widgets and unit list.
struct Mirvola::UnitTab {
  QString key;   // the tab key, also the quantity key of the `units` lists
  QString name;  // start of the widgets' object names: "weight" -> "weight_amount"
  QLineEdit *Mirvola::*amount;
  QComboBox *Mirvola::*from;
  QComboBox *Mirvola::*to;
  QLabel *Mirvola::*result;
  // The short-unit attribute and its content; data size has none, its labels
  // are its units and are the same in every language.
  QStringList Mirvola::*short_units;
  // Must be set whenever short_units is, since build_unit_tab tests only short_units before
  // calling this.
  const QStringList &(*short_units_content)();
  int initial_from;
  int initial_to;
  void (Mirvola::*action)();
  UnitMath math;

  static const UnitTab data_size, weight, length, volume, time, temperature, speed;

  const QStringList &labels(const Mirvola &window) const {
    if (!short_units) return mirvola::data_size_labels();
    // std::get throws std::bad_variant_access if the entry is not a UnitLists. During a conversion
    // that ends as the error text; build_unit_tab does not catch it.
    return mirvola::unit_labels(std::get<mirvola::UnitLists>(window.t(QStringLiteral("units"))),
                                key);
  }

  // "<result> <number> <unit>", or nothing when the value or a unit is not readable.
  std::optional<QString> result_line(const Mirvola &window) const {
    const std::optional<double> value = mirvola::parse_entry_number((window.*amount)->text());
    const QStringList &unit_labels = labels(window);
    // Matching the whole shown text gives the position that ties a label to its factor and short
    // unit; text equal to no label gives std::nullopt.
    const auto from_position = mirvola::label_position(unit_labels, (window.*from)->currentText());
    const auto to_position = mirvola::label_position(unit_labels, (window.*to)->currentText());
    const QStringList &units = short_units ? window.*short_units : unit_labels;
    // The positions come from the labels but index the short units, which could be a shorter list:
    // position 3 needs at least 4 entries. Checking here keeps the later at() calls on `units` in
    // range.
    if (!value || !from_position || !to_position || *from_position >= units.size() ||
        *to_position >= units.size()) {
      return std::nullopt;
    }
    // With weight's initial units, from 2 and to 3, this uses factors 2 and 3, and the line ends
    // with short unit 3.
    const double shown = math(*value, *from_position, *to_position, units);
    return window.text(QStringLiteral("result")) + QLatin1Char(' ') + mirvola::number_text(shown) +
           QLatin1Char(' ') + units.at(*to_position);
  }
};

const Mirvola::UnitTab Mirvola::UnitTab::data_size{
    .key = QStringLiteral("data_size"),
    .name = QStringLiteral("size"),
    .amount = &Mirvola::size_amount,
    .from = &Mirvola::size_from,
    .to = &Mirvola::size_to,
    .result = &Mirvola::size_result,
    .short_units = nullptr,
    .short_units_content = nullptr,
    .initial_from = 0,
    .initial_to = 3,
    .action = &Mirvola::convert_data_size,
    .math = &by_factors<mirvola::data_size_factors>,
};

// The labels, weight_short_units and weight_factors are matched by position, so a unit is added or
// moved in all three together.
const Mirvola::UnitTab Mirvola::UnitTab::weight{
    .key = QStringLiteral("weight"),
    .name = QStringLiteral("weight"),
    .amount = &Mirvola::weight_amount,
    .from = &Mirvola::weight_from,
    .to = &Mirvola::weight_to,
    .result = &Mirvola::weight_result,
    .short_units = &Mirvola::weight_units_short,
    .short_units_content = &mirvola::weight_short_units,
    .initial_from = 2,
    .initial_to = 3,
    .action = &Mirvola::convert_weight,
    .math = &by_factors<mirvola::weight_factors>,
};

// The widget prefix differs from the key here: the page is looked up as "length_tab", while the
// value box is named "len_amount".
const Mirvola::UnitTab Mirvola::UnitTab::length{
    .key = QStringLiteral("length"),
    .name = QStringLiteral("len"),
    .amount = &Mirvola::len_amount,
    .from = &Mirvola::len_from,
    .to = &Mirvola::len_to,
    .result = &Mirvola::len_result,
    .short_units = &Mirvola::length_units_short,
    .short_units_content = &mirvola::length_short_units,
    .initial_from = 3,
    .initial_to = 4,
    .action = &Mirvola::convert_length,
    .math = &by_factors<mirvola::length_factors>,
};

const Mirvola::UnitTab Mirvola::UnitTab::volume{
    .key = QStringLiteral("volume"),
    .name = QStringLiteral("vol"),
    .amount = &Mirvola::vol_amount,
    .from = &Mirvola::vol_from,
    .to = &Mirvola::vol_to,
    .result = &Mirvola::vol_result,
    .short_units = &Mirvola::volume_units_short,
    .short_units_content = &mirvola::volume_short_units,
    .initial_from = 1,
    .initial_to = 3,
    .action = &Mirvola::convert_volume,
    .math = &by_factors<mirvola::volume_factors>,
};

const Mirvola::UnitTab Mirvola::UnitTab::time{
    .key = QStringLiteral("time"),
    .name = QStringLiteral("time"),
    .amount = &Mirvola::time_amount,
    .from = &Mirvola::time_from,
    .to = &Mirvola::time_to,
    .result = &Mirvola::time_result,
    .short_units = &Mirvola::time_units_short,
    .short_units_content = &mirvola::time_short_units,
    .initial_from = 1,
    .initial_to = 3,
    .action = &Mirvola::convert_time,
    .math = &by_factors<mirvola::time_factors>,
};

// Temperature scales have different zero points, so one factor per unit cannot convert them: 0 °C
// is 32 °F. The formula gets the two short units instead.
const Mirvola::UnitTab Mirvola::UnitTab::temperature{
    .key = QStringLiteral("temperature"),
    .name = QStringLiteral("temp"),
    .amount = &Mirvola::temp_amount,
    .from = &Mirvola::temp_from,
    .to = &Mirvola::temp_to,
    .result = &Mirvola::temp_result,
    .short_units = &Mirvola::temp_units_short,
    .short_units_content = &mirvola::temperature_short_units,
    .initial_from = 0,
    .initial_to = 1,
    .action = &Mirvola::convert_temperature,
    .math = &by_unit_formula<mirvola::convert_temperature_units>,
};

const Mirvola::UnitTab Mirvola::UnitTab::speed{
    .key = QStringLiteral("speed"),
    .name = QStringLiteral("speed"),
    .amount = &Mirvola::speed_amount,
    .from = &Mirvola::speed_from,
    .to = &Mirvola::speed_to,
    .result = &Mirvola::speed_result,
    .short_units = &Mirvola::speed_units_short,
    .short_units_content = &mirvola::speed_short_units,
    .initial_from = 0,
    .initial_to = 1,
    .action = &Mirvola::convert_speed,
    .math = &by_unit_formula<mirvola::convert_speed_units>,
};

// The tab's page must exist already, or tab_page throws std::out_of_range. Calling this again
// points the window's members at the new form's widgets, which later conversions then read.
void Mirvola::build_unit_tab(const UnitTab &tab) {
  QFrame *outer = mirvola::begin_converter_form(tab_page(tab.key));
  if (tab.short_units) this->*tab.short_units = tab.short_units_content();
  const QStringList &labels = tab.labels(*this);

  // The starting units go in as label texts, so both initial positions must lie inside the label
  // list. The callback copies the action pointer and calls it on the window, so it keeps no
  // reference to the tab record.
  const mirvola::ConverterForm form = mirvola::finish_converter_form(
      outer, {
                 .value_caption = text(QStringLiteral("value")),
                 .from_caption = text(QStringLiteral("from")),
                 .to_caption = text(QStringLiteral("to")),
                 .convert_text = text(QStringLiteral("convert")),
                 .result_text = text(QStringLiteral("result")),
                 .choices = labels,
                 .initial_from = labels.at(tab.initial_from),
                 .initial_to = labels.at(tab.initial_to),
                 .caption_font = font_label,
                 .field_font = font_main,
                 .result_font = font_big,
                 .on_convert = [this, action = tab.action] { (this->*action)(); },
             });

  this->*tab.amount = form.value_entry;
  this->*tab.from = form.from_box;
  this->*tab.to = form.to_box;
  this->*tab.result = form.result;
  form.value_entry->setObjectName(tab.name + QStringLiteral("_amount"));
  form.from_box->setObjectName(tab.name + QStringLiteral("_from"));
  form.to_box->setObjectName(tab.name + QStringLiteral("_to"));
  form.result->setObjectName(tab.name + QStringLiteral("_result"));
}

// Unreadable input and a thrown exception end in the same error text, so a failed press never
// leaves an earlier result standing.
void Mirvola::show_unit_conversion(const UnitTab &tab) {
  std::optional<QString> line;
  // This runs from a button press, and Qt does not support exceptions leaving an event handler.
  try {
    line = tab.result_line(*this);
  } catch (const std::exception &) {
    line.reset();
  }
  QLabel *result = this->*tab.result;
  result->setText(line.value_or(text(QStringLiteral("error"))));
  mirvola::announce(result, result->text());
}

// Each pair hands one record to the shared code. The build call must come first, because the
// convert call dereferences the widget pointers it stores.
void Mirvola::build_data_size() { build_unit_tab(UnitTab::data_size); }
void Mirvola::convert_data_size() { show_unit_conversion(UnitTab::data_size); }
void Mirvola::build_weight() { build_unit_tab(UnitTab::weight); }
void Mirvola::convert_weight() { show_unit_conversion(UnitTab::weight); }
void Mirvola::build_length() { build_unit_tab(UnitTab::length); }
void Mirvola::convert_length() { show_unit_conversion(UnitTab::length); }
void Mirvola::build_volume() { build_unit_tab(UnitTab::volume); }
void Mirvola::convert_volume() { show_unit_conversion(UnitTab::volume); }
void Mirvola::build_time() { build_unit_tab(UnitTab::time); }
void Mirvola::convert_time() { show_unit_conversion(UnitTab::time); }
void Mirvola::build_temperature() { build_unit_tab(UnitTab::temperature); }
void Mirvola::convert_temperature() { show_unit_conversion(UnitTab::temperature); }
void Mirvola::build_speed() { build_unit_tab(UnitTab::speed); }
void Mirvola::convert_speed() { show_unit_conversion(UnitTab::speed); }
