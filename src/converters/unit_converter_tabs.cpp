// The unit converter tabs: one builder and one action for all of them, each
// tab driven by its converter's row in the core (unit_tables.h).

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <exception>
#include <optional>

#include "converters/converter_form_ui.h"
#include "converters/unit_tables.h"
#include "mirvola.h"
#include "shell/accessibility_ui.h"
#include "shell/accessible_names.h"

// Fixed labels come straight from the converter's table and stay the same in every language; the
// others follow current_lang. The order must match the converter's units, because a label's
// position is what selects the unit.
const QStringList &Mirvola::unit_labels(const mirvola::UnitConverter &converter) const {
  if (converter.fixed_labels) return converter.short_units;
  return mirvola::unit_labels_of(translations, current_lang, converter.key);
}

// Builds one tab's form from its table row, names the widgets and stores them in unit_forms, where
// convert_unit and the live result look them up by id. An unknown id throws std::out_of_range from
// unit_converter.
void Mirvola::build_unit_converter(const QString &converter_id) {
  // Refers into a static table, so live_result can keep the reference after this method returns.
  // The lambdas copy converter_id instead, as that parameter may refer to a caller's temporary.
  const mirvola::UnitConverter &converter = mirvola::unit_converter(converter_id);
  QFrame *outer = mirvola::begin_converter_form(tab_page(converter_id));
  // Needs a label at both initial positions, which are read with at() below.
  const QStringList &labels = unit_labels(converter);

  const mirvola::ConverterForm form = mirvola::finish_converter_form(
      outer, {
                 .value_caption = text(QStringLiteral("value")),
                 .from_caption = text(QStringLiteral("from")),
                 .to_caption = text(QStringLiteral("to")),
                 .convert_text = text(QStringLiteral("convert")),
                 .result_text = text(QStringLiteral("result")),
                 .error_text = text(QStringLiteral("error")),
                 .choices = labels,
                 .initial_from = labels.at(converter.initial_from_position),
                 .initial_to = labels.at(converter.initial_to_position),
                 .caption_font = font_label,
                 .field_font = font_main,
                 .result_font = font_big,
                 .on_convert = [this, converter_id] { convert_unit(converter_id); },
                 .language = current_lang,
                 .swap_name = mirvola::accessible_name(current_lang, QStringLiteral("swap")),
                 // The form's widgets, looked up as the line is asked for: a
                 // unit conversion needs no service, so it follows every change.
                 .live_result = [this, converter_id, &converter]() -> QString {
                   const auto form = unit_forms.constFind(converter_id);
                   // The form is stored only at the end of build_unit_converter, so a call made
                   // before that gets an empty line.
                   if (form == unit_forms.cend()) return {};
                   return mirvola::live_conversion_line(
                       converter, unit_labels(converter), form->value_entry->text(),
                       form->from_box->currentText(), form->to_box->currentText(),
                       text(QStringLiteral("result")));
                 },
             });

  const QString prefix = mirvola::widget_prefix(converter);
  form.value_entry->setObjectName(prefix + QStringLiteral("_amount"));
  form.from_box->setObjectName(prefix + QStringLiteral("_from"));
  form.to_box->setObjectName(prefix + QStringLiteral("_to"));
  form.result->setObjectName(prefix + QStringLiteral("_result"));
  form.swap_button->setObjectName(prefix + QStringLiteral("_swap"));
  // Inserting under an id already present replaces its form, so after a rebuild the lookups reach
  // the new widgets.
  unit_forms.insert(converter_id, form);
}

void Mirvola::convert_unit(const QString &converter_id) {
  const auto form = unit_forms.constFind(converter_id);
  if (form == unit_forms.cend()) return;  // not built yet
  const mirvola::UnitConverter &converter = mirvola::unit_converter(converter_id);
  std::optional<QString> line;
  // An exception from the conversion ends as the same error text as unusable input, instead of
  // leaving a handler that Qt's event loop called.
  try {
    line = mirvola::conversion_line(converter, unit_labels(converter), form->value_entry->text(),
                                    form->from_box->currentText(), form->to_box->currentText(),
                                    text(QStringLiteral("result")));
  } catch (const std::exception &) {
    line.reset();
  }
  form->result->setText(line.value_or(text(QStringLiteral("error"))));
  // Announced after setText, so that the text passed on is the one now shown.
  mirvola::announce(form->result, form->result->text());
}

// Each id here must equal a key in unit_converters(), the id its form is stored under; with any
// other, convert_unit finds no form and returns without a word.
void Mirvola::convert_data_size() { convert_unit(QStringLiteral("data_size")); }
void Mirvola::convert_weight() { convert_unit(QStringLiteral("weight")); }
void Mirvola::convert_length() { convert_unit(QStringLiteral("length")); }
void Mirvola::convert_volume() { convert_unit(QStringLiteral("volume")); }
void Mirvola::convert_time() { convert_unit(QStringLiteral("time")); }
void Mirvola::convert_temperature() { convert_unit(QStringLiteral("temperature")); }
void Mirvola::convert_speed() { convert_unit(QStringLiteral("speed")); }
