#pragma once
// The common form of the converter tabs: value caption and entry, a from
// row and a to row (caption at the left end, editable combo box at the right
// end) with a swap button between them, a convert button and a result label. The form keeps to a
// readable width, centred in wide windows; the result line can be selected and copied, and after
// each conversion it is scrolled into view together with any widget packed below it in the form.

#include <QFont>
#include <QString>
#include <QStringList>
#include <functional>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace mirvola {

struct ConverterFormSettings {
  QString value_caption;  // the `value` text, or `amount` for currency
  QString from_caption;
  QString to_caption;
  QString convert_text;
  QString result_text;  // the label starts as this text and one space
  QString error_text;   // shown at once when a value too long to be a number is refused
  QStringList choices;  // offered by both combo boxes
  QString initial_from;
  QString initial_to;
  int combo_width = 0;  // where there is room; 0: fits the choices
  QFont caption_font;   // font_label
  QFont field_font;     // font_main: entry, combo boxes, button
  QFont result_font;    // font_big, or font_result for currency
  std::function<void()> on_convert;
  // The interface language, for the reason line's own texts.
  QString language = QStringLiteral("en");
  // Whether a unit must be one of the boxes' entries: a unit converter's
  // press with another text in a box says which box, on the reason line, and
  // converts nothing. The currency tab reads its boxes by their codes.
  bool units_from_list = true;
  QString swap_name;  // the swap button's spoken name and tool tip
  // The line the result shows as the value and the units change, before any
  // press (unit converters). Unset: the result waits for Convert (currency,
  // whose every conversion asks the service).
  std::function<QString()> live_result;
};

struct ConverterForm {
  QFrame *outer = nullptr;
  QLineEdit *value_entry = nullptr;
  QComboBox *from_box = nullptr;
  QComboBox *to_box = nullptr;
  QPushButton *convert_button = nullptr;
  QLabel *result = nullptr;
  QLabel *reason = nullptr;  // under the result: why it is the error text; hidden while empty
  QPushButton *swap_button = nullptr;  // between the rows: trades From and To
};

// Builds in two steps because the currency tab fetches its list after the
// outer frame exists and before the rest of the form is made.
QFrame *begin_converter_form(QWidget *page);
ConverterForm finish_converter_form(QFrame *outer, const ConverterFormSettings &settings);

}  // namespace mirvola
