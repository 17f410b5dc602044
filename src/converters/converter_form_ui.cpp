#include "converters/converter_form_ui.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <limits>

#include "shell/combo_box_ui.h"
#include "shell/pack_ui.h"

namespace mirvola {

namespace {

constexpr int kButtonHeight = 50;
// A comfortable click target even for short captions such as "转换".
constexpr int kButtonMinimumWidth = 140;
// The currency boxes' width, which the unit boxes take too where they fit.
constexpr int kUnitBoxWidth = 320;

QBoxLayout *column_of(QWidget *widget) {
  if (auto *column = qobject_cast<QBoxLayout *>(widget->layout())) return column;
  auto *column = new QVBoxLayout(widget);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  return column;
}

QLabel *make_label(const QString &text, const QFont &font, QWidget *parent) {
  auto *label = new QLabel(parent);
  // Result lines carry typed or downloaded text: shown as it is, never as markup.
  label->setTextFormat(Qt::PlainText);
  label->setText(text);
  label->setFont(font);
  return label;
}

// Editable, but the typed text is read exactly as typed: no completion fills it
// in and Return adds nothing to the list.
QComboBox *make_unit_box(const ConverterFormSettings &settings, const QString &initial,
                         QWidget *parent) {
  QComboBox *box = make_editable_combo_box(parent);
  box->setInsertPolicy(QComboBox::NoInsert);
  box->setCompleter(nullptr);
  box->addItems(settings.choices);
  const int listed = box->findText(initial, Qt::MatchExactly | Qt::MatchCaseSensitive);
  if (listed >= 0) box->setCurrentIndex(listed);
  box->setEditText(initial);
  return box;
}

// A caption at the row's left end and the combo box at its right end.
QComboBox *add_unit_row(QBoxLayout *column, const ConverterFormSettings &settings,
                        const QString &caption, const QString &initial) {
  auto *row = new QFrame(column->parentWidget());
  row->setFont(settings.field_font);  // the box's, taken as it is made; the caption has its own
  pack(column, row, {.outer = margins(20, 10), .fill = Fill::X});
  auto *line = new QHBoxLayout(row);
  line->setContentsMargins(0, 0, 0, 0);
  line->setSpacing(0);

  QLabel *label = make_label(caption, settings.caption_font, row);
  pack(line, label, {.outer = margins(10, 0)});
  line->addStretch(0);  // takes what the box leaves
  QComboBox *box = make_unit_box(settings, initial, row);
  if (settings.combo_width > 0) {
    box->setFixedWidth(settings.combo_width);
    // Of a fixed width, so its entries need no measuring.
    box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    pack(line, box, {.outer = margins(10, 0)});
  } else {
    // As wide as the currency boxes where there is room, so the boxes keep
    // one width from tab to tab; never narrower than the longest unit.
    box->ensurePolished();  // the natural width includes the style's padding
    box->setMinimumWidth(box->sizeHint().width());
    box->setMaximumWidth(std::max(kUnitBoxWidth, box->sizeHint().width()));
    pack(line, box, {.outer = margins(10, 0), .expand = true});
    box->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  }
  label->setBuddy(box);
  return box;
}

}  // namespace

QFrame *begin_converter_form(QWidget *page) {
  auto *outer = new QFrame(page);
  outer->setFrameShape(QFrame::StyledPanel);
  pack(column_of(page), outer, {.outer = margins(30), .fill = Fill::Both, .expand = true});
  column_of(outer);
  return outer;
}

ConverterForm finish_converter_form(QFrame *outer, const ConverterFormSettings &settings) {
  QBoxLayout *column = column_of(outer);
  ConverterForm form;
  form.outer = outer;

  QLabel *value_caption = make_label(settings.value_caption, settings.caption_font, outer);
  pack(column, value_caption, {.outer = margins(0, 10)});

  form.value_entry = new QLineEdit(outer);
  form.value_entry->setFont(settings.field_font);
  // Qt cuts a longer paste at 32767 characters without a word, and the result
  // would then be for another number than the one typed. The number reader
  // takes any length, so the field does too.
  form.value_entry->setMaxLength(std::numeric_limits<int>::max());
  pack(column, form.value_entry, {.outer = margins(20, 5), .fill = Fill::X});
  value_caption->setBuddy(form.value_entry);

  form.from_box = add_unit_row(column, settings, settings.from_caption, settings.initial_from);
  form.to_box = add_unit_row(column, settings, settings.to_caption, settings.initial_to);

  form.convert_button = new QPushButton(settings.convert_text, outer);
  form.convert_button->setFont(settings.field_font);
  form.convert_button->setFixedHeight(kButtonHeight);
  form.convert_button->setMinimumWidth(kButtonMinimumWidth);
  QObject::connect(form.convert_button, &QPushButton::clicked, outer,
                   [action = settings.on_convert] {
                     if (action) action();
                   });
  pack(column, form.convert_button, {.outer = margins(0, 25)});
  // Return or keypad Enter in the value field does what the button does.
  QObject::connect(form.value_entry, &QLineEdit::returnPressed, form.convert_button,
                   &QPushButton::click);

  form.result = make_label(settings.result_text + QLatin1Char(' '), settings.result_font, outer);
  pack(column, form.result, {.outer = margins(0, 20)});

  // Stacked from the top: spare height stays below the result.
  column->addStretch(1);
  return form;
}

}  // namespace mirvola
