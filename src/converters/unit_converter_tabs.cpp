// The unit converter tabs, each unit by its record in the core. All of them
// share one builder and one action, driven by the table below.

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <exception>
#include <optional>

#include "converters/converter_form_ui.h"
#include "converters/unit_tables.h"
#include "mirvola.h"
#include "shell/accessibility_ui.h"

// Where one unit converter's form lives in the window; what it converts and
// shows is decided by its row of the core's converter table.
struct Mirvola::UnitTab {
  const mirvola::UnitConverter &converter;
  QString object_prefix;  // "weight" -> "weight_amount", "weight_from", ...
  QLineEdit *Mirvola::*amount;
  QComboBox *Mirvola::*from;
  QComboBox *Mirvola::*to;
  QLabel *Mirvola::*result;
  QStringList Mirvola::*short_units;  // none for data size, whose labels are its units
  void (Mirvola::*action)();

  static const UnitTab data_size, weight, length, volume, time, temperature, speed;

  const QStringList &labels(const Mirvola &window) const {
    if (converter.fixed_labels) return converter.short_units;
    return mirvola::unit_labels_of(window.translations, window.current_lang, converter.key);
  }
};

namespace {
const mirvola::UnitConverter &row(const char *key) {
  return mirvola::unit_converter(QString::fromLatin1(key));
}
}  // namespace

// clang-format off
const Mirvola::UnitTab Mirvola::UnitTab::data_size{row("data_size"), QStringLiteral("size"),
    &Mirvola::size_amount, &Mirvola::size_from, &Mirvola::size_to, &Mirvola::size_result,
    nullptr, &Mirvola::convert_data_size};
const Mirvola::UnitTab Mirvola::UnitTab::weight{row("weight"), QStringLiteral("weight"),
    &Mirvola::weight_amount, &Mirvola::weight_from, &Mirvola::weight_to, &Mirvola::weight_result,
    &Mirvola::weight_units_short, &Mirvola::convert_weight};
const Mirvola::UnitTab Mirvola::UnitTab::length{row("length"), QStringLiteral("len"),
    &Mirvola::len_amount, &Mirvola::len_from, &Mirvola::len_to, &Mirvola::len_result,
    &Mirvola::length_units_short, &Mirvola::convert_length};
const Mirvola::UnitTab Mirvola::UnitTab::volume{row("volume"), QStringLiteral("vol"),
    &Mirvola::vol_amount, &Mirvola::vol_from, &Mirvola::vol_to, &Mirvola::vol_result,
    &Mirvola::volume_units_short, &Mirvola::convert_volume};
const Mirvola::UnitTab Mirvola::UnitTab::time{row("time"), QStringLiteral("time"),
    &Mirvola::time_amount, &Mirvola::time_from, &Mirvola::time_to, &Mirvola::time_result,
    &Mirvola::time_units_short, &Mirvola::convert_time};
const Mirvola::UnitTab Mirvola::UnitTab::temperature{row("temperature"), QStringLiteral("temp"),
    &Mirvola::temp_amount, &Mirvola::temp_from, &Mirvola::temp_to, &Mirvola::temp_result,
    &Mirvola::temp_units_short, &Mirvola::convert_temperature};
const Mirvola::UnitTab Mirvola::UnitTab::speed{row("speed"), QStringLiteral("speed"),
    &Mirvola::speed_amount, &Mirvola::speed_from, &Mirvola::speed_to, &Mirvola::speed_result,
    &Mirvola::speed_units_short, &Mirvola::convert_speed};
// clang-format on

void Mirvola::build_unit_tab(const UnitTab &tab) {
  QFrame *outer = mirvola::begin_converter_form(tab_page(tab.converter.key));
  if (tab.short_units) this->*tab.short_units = tab.converter.short_units;
  const QStringList &labels = tab.labels(*this);

  const mirvola::ConverterForm form = mirvola::finish_converter_form(
      outer, {
                 .value_caption = text(QStringLiteral("value")),
                 .from_caption = text(QStringLiteral("from")),
                 .to_caption = text(QStringLiteral("to")),
                 .convert_text = text(QStringLiteral("convert")),
                 .result_text = text(QStringLiteral("result")),
                 .error_text = text(QStringLiteral("error")),
                 .choices = labels,
                 .initial_from = labels.at(tab.converter.initial_from_position),
                 .initial_to = labels.at(tab.converter.initial_to_position),
                 .caption_font = font_label,
                 .field_font = font_main,
                 .result_font = font_big,
                 .on_convert = [this, action = tab.action] { (this->*action)(); },
             });

  this->*tab.amount = form.value_entry;
  this->*tab.from = form.from_box;
  this->*tab.to = form.to_box;
  this->*tab.result = form.result;
  form.value_entry->setObjectName(tab.object_prefix + QStringLiteral("_amount"));
  form.from_box->setObjectName(tab.object_prefix + QStringLiteral("_from"));
  form.to_box->setObjectName(tab.object_prefix + QStringLiteral("_to"));
  form.result->setObjectName(tab.object_prefix + QStringLiteral("_result"));
}

void Mirvola::show_unit_conversion(const UnitTab &tab) {
  std::optional<QString> line;
  try {
    line = mirvola::conversion_line(tab.converter, tab.labels(*this), (this->*tab.amount)->text(),
                                    (this->*tab.from)->currentText(),
                                    (this->*tab.to)->currentText(), text(QStringLiteral("result")));
  } catch (const std::exception &) {
    line.reset();
  }
  QLabel *result = this->*tab.result;
  result->setText(line.value_or(text(QStringLiteral("error"))));
  mirvola::announce(result, result->text());
}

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
