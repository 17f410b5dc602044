#include "converters/converter_form_ui.h"

#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <QValidator>
#include <algorithm>
#include <chrono>

#include "converters/unit_tables.h"
#include "numbers/number_text.h"
#include "shell/accessibility_ui.h"
#include "shell/combo_box_ui.h"
#include "shell/form_metrics_ui.h"
#include "shell/narrow_fit_ui.h"
#include "shell/pack_ui.h"
#include "shell/reveal_ui.h"

namespace mirvola {

namespace {

constexpr int kButtonHeight = 50;
// The narrowest a box becomes when the window is narrow; its text then
// scrolls inside it.
constexpr int kNarrowBoxWidth = 130;
// Wider than this, a form only spreads its captions away from their boxes.
constexpr int kFormMaximumWidth = 720;
constexpr int kSwapButtonWidth = 56;
// How long typing rests before a live result is spoken.
constexpr std::chrono::milliseconds kLiveResultPause{900};

// A result line that can be selected and copied. The context menu has Copy
// and Select All; opened with nothing selected, it selects the whole line
// first, so Copy is ready at once.
class ResultLabel : public QLabel {
 public:
  ResultLabel(const QString &text, QWidget *parent) : QLabel(text, parent) {
    // Typed text ends up in the line (a currency code as typed): never markup.
    setTextFormat(Qt::PlainText);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // Qt gives a selectable label click focus only; Tab reaches it too, so
    // the keyboard can select it (Shift+arrows, Ctrl+A) and copy it.
    setFocusPolicy(Qt::StrongFocus);
  }

 protected:
  // QLabel offers a menu only for links; this one is built like a text
  // field's, with Qt's own words, so Qt's translations name the entries.
  void contextMenuEvent(QContextMenuEvent *event) override {
    if (!hasSelectedText()) setSelection(0, int(text().size()));
    auto *menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->addAction(QCoreApplication::translate("QWidgetTextControl", "&Copy") + u'\t' +
                        QKeySequence(QKeySequence::Copy).toString(QKeySequence::NativeText),
                    this, [this] { QGuiApplication::clipboard()->setText(selectedText()); });
    menu->addSeparator();
    menu->addAction(QCoreApplication::translate("QWidgetTextControl", "Select All"), this,
                    [this] { setSelection(0, int(text().size())); });
    menu->popup(event->globalPos());
    event->accept();
  }
};

// Refuses a text longer than a number can be: the edit that would make it is undone whole.
class BoundedLength : public QValidator {
 public:
  using QValidator::QValidator;
  State validate(QString &text, int &) const override {
    return text.size() <= kAmountMaxLength ? Acceptable : Invalid;
  }
};

// The error text in the result and why under it, heard together.
void show_refusal(const ConverterForm &form, const QString &error, const QString &reason) {
  form.result->setText(error);
  form.reason->setText(reason);
  form.reason->show();
  announce(form.result, error + QStringLiteral(". ") + reason);
}

// The caption of the first unit box whose text is none of its entries; empty when both are.
QString unlisted_box(const ConverterForm &form, const ConverterFormSettings &settings) {
  if (!settings.choices.contains(form.from_box->currentText())) return settings.from_caption;
  if (!settings.choices.contains(form.to_box->currentText())) return settings.to_caption;
  return {};
}

QBoxLayout *column_of(QWidget *widget) {
  if (auto *column = qobject_cast<QBoxLayout *>(widget->layout())) return column;
  auto *column = tight(new QVBoxLayout(widget));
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
  // A box narrower than its text shows the text's start, where the unit is.
  QLineEdit *edit = box->lineEdit();
  edit->setCursorPosition(0);
  QObject::connect(box, &QComboBox::currentIndexChanged, edit,
                   [edit] { edit->setCursorPosition(0); });
  return box;
}

struct UnitRow {
  QLabel *caption;
  QComboBox *box;
};

// A caption at the row's left end and the combo box at its right end.
UnitRow add_unit_row(QBoxLayout *column, const ConverterFormSettings &settings,
                     const QString &caption, const QString &initial, NarrowFit *fit) {
  auto *row = new QFrame(column->parentWidget());
  row->setFont(settings.field_font);  // the box's, taken as it is made; the caption has its own
  fit->add(pack(column, row, {.outer = margins(20, 10), .fill = Fill::X}), margins(6, 8));
  auto *line = tight(new QHBoxLayout(row));

  QLabel *label = make_label(caption, settings.caption_font, row);
  fit->add(pack(line, label, {.outer = margins(10, 0)}), margins(4, 0));
  line->addStretch(0);  // takes what the box leaves
  QComboBox *box = make_unit_box(settings, initial, row);
  if (settings.combo_width > 0) {
    // Of a given width, so its entries need no measuring; narrower only where
    // the window leaves no room.
    box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    box->setMinimumWidth(std::min(settings.combo_width, kNarrowBoxWidth));
    box->setMaximumWidth(settings.combo_width);
    fit->add(pack(line, box, {.outer = margins(10, 0), .expand = true}), margins(4, 0));
    box->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  } else {
    // As wide as the currency boxes where there is room, so the boxes keep
    // one width from tab to tab; never narrower than the longest unit unless
    // the window is narrow.
    box->ensurePolished();  // the natural width includes the style's padding
    const int natural = box->sizeHint().width();
    box->setMinimumWidth(std::min(natural, kNarrowBoxWidth));
    box->setMaximumWidth(std::max(kChoiceBoxWidth, natural));
    fit->add(pack(line, box, {.outer = margins(10, 0), .expand = true}), margins(4, 0));
    box->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  }
  label->setBuddy(box);
  return {label, box};
}

// Between the rows, a button that trades the boxes' choices. Its row is laid
// out as theirs, with a blank in the captions' place and a slot sized as the
// boxes, so the button stands under the middle of the boxes at every width.
QPushButton *add_swap_row(QBoxLayout *column, const ConverterFormSettings &settings,
                          const UnitRow &from, NarrowFit *fit) {
  auto *row = new QFrame(column->parentWidget());
  fit->add(pack(column, row, {.outer = margins(20, 0), .fill = Fill::X}), margins(6, 0));
  auto *line = tight(new QHBoxLayout(row));
  auto *under_caption = new QWidget(row);
  under_caption->setFixedWidth(from.caption->minimumWidth());
  fit->add(pack(line, under_caption, {.outer = margins(10, 0)}), margins(4, 0));
  line->addStretch(0);
  auto *under_box = new QWidget(row);
  under_box->setMinimumWidth(from.box->minimumWidth());
  under_box->setMaximumWidth(from.box->maximumWidth());
  under_box->setSizePolicy(from.box->sizePolicy());
  fit->add(pack(line, under_box, {.outer = margins(10, 0), .expand = true}), margins(4, 0));

  auto *button = new QPushButton(QStringLiteral("\u21C5"), under_box);  // ⇅
  button->setFont(settings.field_font);
  button->setAccessibleName(settings.swap_name);
  button->setToolTip(settings.swap_name);
  // As tall as the boxes it stands between, and wide enough to aim at.
  button->setMinimumSize(kSwapButtonWidth, from.box->sizeHint().height());
  pack(tight(new QHBoxLayout(under_box)), button, {});
  return button;
}

// The rows' captions take one width, so the boxes of both rows, sized alike,
// start at one x in every language.
void align_rows(const UnitRow &from, const UnitRow &to) {
  const int width = std::max(from.caption->sizeHint().width(), to.caption->sizeHint().width());
  from.caption->setMinimumWidth(width);
  to.caption->setMinimumWidth(width);
}

// `first` and the widgets stacked below it in `form`'s column, in the
// order they were packed (each in a slot of its own, see pack()).
QList<QWidget *> widgets_from(QFrame *form, QWidget *first) {
  QList<QWidget *> shown;
  QLayout *column = form->layout();
  for (int i = 0; column && i < column->count(); ++i) {
    QLayoutItem *item = column->itemAt(i);
    QWidget *widget = item->widget();
    if (!widget && item->layout() && item->layout()->count() > 0) {
      widget = item->layout()->itemAt(0)->widget();
    }
    if (widget == first || (!shown.isEmpty() && widget)) shown << widget;
  }
  if (shown.isEmpty()) shown << first;
  return shown;
}

}  // namespace

QFrame *begin_converter_form(QWidget *page) {
  auto *outer = new QFrame(page);
  outer->setFrameShape(QFrame::StyledPanel);
  QBoxLayout *slot = pack(
      column_of(page), outer,
      {.outer = margins(30), .fill = Fill::Both, .expand = true, .max_across = kFormMaximumWidth});
  column_of(outer);
  (new NarrowFit(page, outer))->add(slot, margins(8));
  return outer;
}

ConverterForm finish_converter_form(QFrame *outer, const ConverterFormSettings &settings) {
  QBoxLayout *column = column_of(outer);
  ConverterForm form;
  form.outer = outer;
  auto *fit =
      outer->findChild<NarrowFit *>(QStringLiteral("narrow_fit"), Qt::FindDirectChildrenOnly);

  QLabel *value_caption = make_label(settings.value_caption, settings.caption_font, outer);
  pack(column, value_caption, {.outer = margins(0, 10)});

  form.value_entry = new QLineEdit(outer);
  form.value_entry->setFont(settings.field_font);
  // A number needs no more than kAmountMaxLength characters: an edit that
  // would make the value longer (a paste, most often) is refused whole, and
  // the reason line says why. Cutting it would convert another number than
  // the one pasted; refusing it also bounds what a huge paste costs.
  form.value_entry->setValidator(new BoundedLength(form.value_entry));
  fit->add(pack(column, form.value_entry, {.outer = margins(20, 5), .fill = Fill::X}),
           margins(6, 5));
  value_caption->setBuddy(form.value_entry);

  const UnitRow from =
      add_unit_row(column, settings, settings.from_caption, settings.initial_from, fit);
  // The swap row's blank takes the captions' width, so they are aligned first.
  const int swap_slot = column->count();
  const UnitRow to = add_unit_row(column, settings, settings.to_caption, settings.initial_to, fit);
  align_rows(from, to);
  form.from_box = from.box;
  form.to_box = to.box;
  form.swap_button = add_swap_row(column, settings, from, fit);
  // Between the rows on screen and in the Tab order (From, swap, To).
  QLayout *swap_row = column->takeAt(column->count() - 1)->layout();
  column->insertLayout(swap_slot, swap_row);
  QWidget::setTabOrder(from.box, form.swap_button);
  QWidget::setTabOrder(form.swap_button, to.box);
  QObject::connect(form.swap_button, &QPushButton::clicked, outer,
                   [from_box = from.box, to_box = to.box] { swap_choices(from_box, to_box); });

  form.convert_button = new QPushButton(settings.convert_text, outer);
  form.convert_button->setFont(settings.field_font);
  form.convert_button->setFixedHeight(kButtonHeight);
  form.convert_button->setMinimumWidth(kButtonMinimumWidth);
  form.result = new ResultLabel(settings.result_text + QLatin1Char(' '), outer);
  form.result->setFont(settings.result_font);
  // A live result is spoken once the typing rests, not at every key.
  QTimer *live_pause = nullptr;
  if (settings.live_result) {
    live_pause = new QTimer(form.result);
    live_pause->setSingleShot(true);
    live_pause->setInterval(kLiveResultPause);
  }
  form.reason = make_label(QString(), settings.caption_font, outer);
  form.reason->setObjectName(QStringLiteral("converter_reason"));
  form.reason->setAlignment(Qt::AlignCenter);
  form.reason->setWordWrap(true);
  form.reason->hide();
  // After the action the result, and whatever the form shows below it, is in
  // view: in a short window it would otherwise sit below the fold.
  QObject::connect(form.convert_button, &QPushButton::clicked, outer,
                   [form, settings, outer = QPointer<QFrame>(outer),
                    result = QPointer<QLabel>(form.result), live_pause] {
                     if (!outer || !result) return;
                     // The press speaks its own result.
                     if (live_pause) live_pause->stop();
                     form.reason->hide();
                     const QString unlisted =
                         settings.units_from_list ? unlisted_box(form, settings) : QString();
                     if (!unlisted.isEmpty()) {
                       show_refusal(form, settings.error_text,
                                    unit_not_listed_line(settings.language, unlisted));
                     } else if (settings.on_convert) {
                       settings.on_convert();
                     }
                     if (outer && result) reveal(widgets_from(outer, result));
                   });
  pack(column, form.convert_button, {.outer = margins(0, 25)});
  // A refused value says so at once, with its reason.
  QObject::connect(form.value_entry, &QLineEdit::inputRejected, form.result,
                   [form, error = settings.error_text, language = settings.language] {
                     show_refusal(form, error, value_too_long_line(language, kAmountMaxLength));
                   });
  if (settings.live_result) {
    const QString bare = settings.result_text + QLatin1Char(' ');
    // The value's validator keeps it within kAmountMaxLength: no longer text
    // reaches here.
    auto follow = [result = form.result, reason = form.reason, live = settings.live_result,
                   live_pause] {
      const QString line = live();
      if (line == result->text()) return;
      // A reason belongs to the result it was shown with.
      reason->hide();
      result->setText(line);
      live_pause->start();
    };
    QObject::connect(form.value_entry, &QLineEdit::textChanged, form.result, follow);
    for (QComboBox *box : {form.from_box, form.to_box})
      QObject::connect(box, &QComboBox::currentTextChanged, form.result, follow);
    QObject::connect(live_pause, &QTimer::timeout, form.result, [result = form.result, bare] {
      // Not for a tab left meanwhile: its result is out of sight.
      if (result->text() != bare && result->isVisible()) announce(result, result->text());
    });
  }
  // Return or keypad Enter in the value field does what the button does.
  QObject::connect(form.value_entry, &QLineEdit::returnPressed, form.convert_button,
                   &QPushButton::click);

  // Across the whole form, centred, wrapping where a narrow window needs it.
  form.result->setAlignment(Qt::AlignCenter);
  form.result->setWordWrap(true);
  QFont narrow_result = settings.result_font;
  narrow_result.setPixelSize(settings.result_font.pixelSize() * 4 / 5);
  fit->add(form.result, narrow_result);
  fit->add(pack(column, form.result, {.outer = margins(20, 20), .fill = Fill::X}), margins(6, 14));
  pack(column, form.reason, {.outer = {20, 0, 20, 10}, .fill = Fill::X});

  // Stacked from the top: spare height stays below the result.
  column->addStretch(1);
  return form;
}

}  // namespace mirvola
