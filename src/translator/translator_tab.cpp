// The translator tab: a text box, two language boxes, a translate button and
// an output box that shows the translation or the error text.

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>
#include <utility>

#include "mirvola.h"
#include "shell/accessibility_ui.h"
#include "shell/accessible_names.h"
#include "shell/combo_box_ui.h"
#include "shell/form_metrics_ui.h"
#include "shell/narrow_fit_ui.h"
#include "shell/network_wait_ui.h"
#include "shell/pack_ui.h"
#include "shell/reveal_ui.h"
#include "shell/wait_texts.h"
#include "translator/translate_client.h"

using mirvola::Fill;
using mirvola::margins;
using mirvola::pack;

namespace {

QLabel *make_caption(const QString &text, const QFont &font, QWidget *buddy, const QString &name,
                     QWidget *parent) {
  auto *caption = new QLabel(text, parent);
  caption->setObjectName(name);
  caption->setFont(font);
  caption->setBuddy(buddy);
  return caption;
}

constexpr int kLanguageBoxMinimumWidth = 130;

// The box takes its font from `parent`.
QComboBox *make_language_box(const QStringList &names, const QString &shown, const QString &name,
                             QWidget *parent) {
  QComboBox *box = mirvola::make_editable_combo_box(parent);
  box->setObjectName(name);
  // A typed name is only read, never added to the offered list.
  box->setInsertPolicy(QComboBox::NoInsert);
  // 220 px where there is room, narrower in a narrow window.
  box->setMinimumWidth(kLanguageBoxMinimumWidth);
  box->setMaximumWidth(220);
  box->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  // Of a fixed width, so its 135 names need no measuring.
  box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  box->addItems(names);
  // The list opens at the shown language, not at its first entry.
  const int listed = box->findText(shown, Qt::MatchExactly | Qt::MatchCaseSensitive);
  if (listed >= 0) box->setCurrentIndex(listed);
  box->setCurrentText(shown);
  mirvola::complete_on_first_use(box);
  return box;
}

// Ctrl+Enter in the input translates; plain Enter still starts a new line.
class TranslateOnCtrlEnter : public QObject {
 public:
  TranslateOnCtrlEnter(QObject *parent, std::function<void()> translate)
      : QObject(parent), translate_(std::move(translate)) {}

 protected:
  bool eventFilter(QObject *watched, QEvent *event) override {
    if (event->type() == QEvent::KeyPress) {
      const auto *key = static_cast<QKeyEvent *>(event);
      if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
          (key->modifiers() & Qt::ControlModifier)) {
        translate_();
        return true;
      }
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  std::function<void()> translate_;
};

// Breaking lines only between words costs time that grows with the square of
// a run without a break: a pasted megabyte of it froze the window for minutes.
// Text with such a run breaks anywhere instead (quick at any length); other
// text keeps breaking between words. No word of a language is this long.
constexpr qsizetype kLongestWordWrapped = 1000;

bool has_unbreakable_run(QStringView text) {
  qsizetype run = 0;
  for (const QChar c : text) {
    run = c.isSpace() ? 0 : run + 1;
    if (run > kLongestWordWrapped) return true;
  }
  return false;
}

class TextBox : public QPlainTextEdit {
 public:
  using QPlainTextEdit::QPlainTextEdit;

  // Sets the wrap mode before the text is laid out, not after.
  void show_text(const QString &text) {
    wrap_for(text);
    setPlainText(text);
  }

  // The height the tab's layout asks of the box (Qt's own would be about 190
  // px): the tab wraps its lines, so its scroll area sizes it by the boxes'
  // wished heights, not by their minimums.
  void set_preferred_height(int height) { preferred_height_ = height; }
  QSize sizeHint() const override {
    const QSize own = QPlainTextEdit::sizeHint();
    return preferred_height_ > 0 ? QSize(own.width(), preferred_height_) : own;
  }

 protected:
  void insertFromMimeData(const QMimeData *source) override {
    if (source->hasText()) wrap_for(toPlainText() + source->text());
    QPlainTextEdit::insertFromMimeData(source);
  }

 private:
  void wrap_for(const QString &text) {
    setWordWrapMode(has_unbreakable_run(text) ? QTextOption::WrapAnywhere : QTextOption::WordWrap);
  }

  int preferred_height_ = 0;
};

// A plain-text line that shows only while it has something to say.
QLabel *make_line(const QFont &font, const QString &name, QWidget *parent) {
  auto *line = new QLabel(parent);
  line->setObjectName(name);
  line->setTextFormat(Qt::PlainText);
  line->setFont(font);
  line->setWordWrap(true);
  line->hide();
  return line;
}

QPlainTextEdit *make_text_box(const QFont &font, const QString &name, QWidget *parent) {
  auto *box = new TextBox(parent);
  box->setObjectName(name);
  box->setFont(font);
  // Tab moves on to the next control instead of typing a tab character.
  box->setTabChangesFocus(true);
  return box;
}

void enable_trans_swap(Mirvola &window) {
  window.trans_swap->setEnabled(mirvola::swapped_languages(window.from_lang->currentText(),
                                                           window.to_lang->currentText(),
                                                           window.trans_detected_language)
                                    .has_value());
}

}  // namespace

void Mirvola::build_translator() {
  QWidget *page = tab_page(QStringLiteral("translator"));
  auto *page_box = mirvola::tight(new QVBoxLayout(page));

  auto *outer = new QFrame(page);
  outer->setObjectName(QStringLiteral("translator_frame"));
  // Wider than this the lines of text grow too long to read; the tab stands centred.
  constexpr int kMaximumWidth = 960;
  QBoxLayout *frame_slot =
      pack(page_box, outer,
           {.outer = margins(30), .fill = Fill::Both, .expand = true, .max_across = kMaximumWidth});
  auto *outer_box = mirvola::tight(new QVBoxLayout(outer));
  // In a narrow window the tab gives up its margins and spacings, and the
  // language boxes some width, rather than scroll sideways.
  auto *fit = new mirvola::NarrowFit(page, outer);
  fit->add(frame_slot, margins(4, 6));

  lang_dict = mirvola::TranslateClient(endpoints().translation_service).supported_languages();
  const QStringList names = mirvola::language_choices(lang_dict);

  auto *input_frame = new QFrame(outer);
  input_frame->setObjectName(QStringLiteral("trans_input_frame"));
  fit->add(pack(outer_box, input_frame, {.outer = margins(10), .fill = Fill::X}), margins(2, 10));
  auto *input_box = mirvola::tight(new QVBoxLayout(input_frame));

  trans_input = make_text_box(font_main, QStringLiteral("trans_input"), input_frame);
  trans_input->setFixedHeight(110);
  trans_input->installEventFilter(
      new TranslateOnCtrlEnter(trans_input, [this] { do_translate(); }));
  QLabel *text_caption = make_caption(text(QStringLiteral("text")), font_label, trans_input,
                                      QStringLiteral("trans_text_caption"), input_frame);
  pack(input_box, text_caption, {.outer = {10, 0, 10, 0}, .align = Qt::AlignLeft});
  pack(input_box, trans_input, {.outer = margins(10, 5), .fill = Fill::X});

  // The source and the target language stand one above the other and the
  // button on a line of its own: side by side they would need more width than
  // the tab has at the start size.
  auto *control_row = new QFrame(outer);
  control_row->setObjectName(QStringLiteral("trans_control_row"));
  fit->add(pack(outer_box, control_row, {.outer = {10, 15, 10, 5}, .fill = Fill::X}),
           {2, 10, 2, 5});
  auto *rows = new QGridLayout(control_row);
  rows->setContentsMargins(10, 0, 10, 0);
  rows->setHorizontalSpacing(20);
  rows->setVerticalSpacing(10);
  // The boxes grow to their maximum width first, the empty column after them takes the rest.
  rows->setColumnStretch(1, 1000);
  rows->setColumnStretch(2, 1);
  control_row->setFont(font_main);  // the boxes', taken as they are made; captions have their own

  // The boxes offer English names and start at English to Russian in every interface language.
  from_lang =
      make_language_box(mirvola::source_language_choices(lang_dict), QStringLiteral("English"),
                        QStringLiteral("from_lang"), control_row);
  to_lang =
      make_language_box(names, QStringLiteral("Russian"), QStringLiteral("to_lang"), control_row);
  rows->addWidget(make_caption(text(QStringLiteral("from")), font_label, from_lang,
                               QStringLiteral("trans_from_caption"), control_row),
                  0, 0, Qt::AlignLeft | Qt::AlignVCenter);
  rows->addWidget(from_lang, 0, 1);
  // Beside the two boxes, midway between them: trades the two languages. A
  // row of its own would push the output's lines below the start size.
  trans_swap = new QPushButton(QStringLiteral("\u21C5"), control_row);  // ⇅
  trans_swap->setObjectName(QStringLiteral("trans_swap"));
  trans_swap->setAccessibleName(mirvola::accessible_name(current_lang, QStringLiteral("swap")));
  trans_swap->setToolTip(trans_swap->accessibleName());
  // As the converters' swap, and never narrower than its sign needs.
  trans_swap->setMinimumSize(std::max(56, trans_swap->sizeHint().width()),
                             from_lang->sizeHint().height());
  rows->addWidget(trans_swap, 0, 2, 2, 1, Qt::AlignLeft | Qt::AlignVCenter);
  rows->addWidget(make_caption(text(QStringLiteral("to")), font_label, to_lang,
                               QStringLiteral("trans_to_caption"), control_row),
                  1, 0, Qt::AlignLeft | Qt::AlignVCenter);
  rows->addWidget(to_lang, 1, 1);
  const int swap_width = trans_swap->minimumWidth();
  fit->add([rows, swap = QPointer<QPushButton>(trans_swap), swap_width,
            boxes = QList<QPointer<QComboBox>>{from_lang, to_lang}](bool narrow) {
    rows->setContentsMargins(narrow ? 0 : 10, 0, narrow ? 0 : 10, 0);
    rows->setHorizontalSpacing(narrow ? 6 : 20);
    if (swap) swap->setMinimumWidth(narrow ? 40 : swap_width);
    for (QComboBox *box : boxes) {
      if (box) box->setMinimumWidth(narrow ? 100 : kLanguageBoxMinimumWidth);
    }
  });
  QWidget::setTabOrder(from_lang, trans_swap);
  QWidget::setTabOrder(trans_swap, to_lang);
  trans_detected_language.clear();
  connect(trans_swap, &QPushButton::clicked, this, [this] {
    const auto swapped = mirvola::swapped_languages(
        from_lang->currentText(), to_lang->currentText(), trans_detected_language);
    if (!swapped) return;
    mirvola::show_choice(from_lang, swapped->first);
    mirvola::show_choice(to_lang, swapped->second);
  });
  // "Detect language" can be swapped only once a translation found the language.
  connect(from_lang, &QComboBox::currentTextChanged, trans_swap,
          [this] { enable_trans_swap(*this); });

  auto *translate_button = new QPushButton(text(QStringLiteral("translate")), outer);
  translate_button->setObjectName(QStringLiteral("translate_button"));
  translate_button->setFont(font_main);
  translate_button->setFixedHeight(40);
  translate_button->setMinimumWidth(mirvola::kButtonMinimumWidth);
  connect(translate_button, &QPushButton::clicked, this, &Mirvola::do_translate);
  fit->add(pack(outer_box, translate_button, {.outer = {20, 0, 20, 0}, .align = Qt::AlignRight}),
           {8, 0, 8, 0});
  // Under the button: what the tab waits for, or that a wait was cancelled.
  QLabel *wait_line = make_line(font_label, QStringLiteral("trans_wait_line"), outer);
  // Across the row, so a wrapped line gets its height; its text stands under the button.
  wait_line->setAlignment(Qt::AlignRight);
  fit->add(pack(outer_box, wait_line, {.outer = {20, 5, 20, 0}, .fill = Fill::X}), {8, 5, 8, 0});
  translation_wait = new mirvola::ToolWait(page, translate_button, wait_line);

  trans_output = make_text_box(font_main, QStringLiteral("trans_output"), outer);
  // 160 px, and the rest of the tab's height; a line under it (a failure's
  // reason, the language found) takes its height from the box, not from the
  // window, so at the start size no scroll bar comes with it.
  static_cast<TextBox *>(trans_output)->set_preferred_height(160);
  trans_output->setMinimumHeight(120);
  fit->add(
      pack(outer_box, trans_output, {.outer = margins(10), .fill = Fill::Both, .expand = true}),
      margins(2, 10));
  // Under the error text: why the translation failed.
  trans_reason = make_line(font_label, QStringLiteral("trans_reason"), outer);
  fit->add(pack(outer_box, trans_reason, {.outer = {10, 0, 10, 10}, .fill = Fill::X}),
           {2, 0, 2, 10});
  // Shown only after a translation the service found the language for.
  trans_detected = make_line(font_label, QStringLiteral("trans_detected"), outer);
  fit->add(pack(outer_box, trans_detected, {.outer = {10, 0, 10, 10}, .fill = Fill::X}),
           {2, 0, 2, 10});
}

namespace {

// The line under the output: the language the service found, by its name in
// the lists (its code where the table has none); empty unless it was asked to.
QString detected_line(const mirvola::LanguageTable &table, const mirvola::LanguagePair &languages,
                      const mirvola::Translation &translation, const QString &pattern) {
  if (translation.detected_source.isEmpty() ||
      languages.source != QLatin1String(mirvola::kDetectLanguageCode)) {
    return {};
  }
  const QString code = translation.detected_source;
  return pattern.arg(mirvola::language_name(table, code).value_or(code));
}

// Keeps the name of the language the service found, when it was asked to
// find one and the lists know it, for a swap from "Detect language".
void remember_detected_language(Mirvola &window, const mirvola::LanguagePair &languages,
                                const mirvola::Translation &translation) {
  window.trans_detected_language.clear();
  if (languages.source == QLatin1String(mirvola::kDetectLanguageCode)) {
    window.trans_detected_language =
        mirvola::language_name(window.lang_dict, translation.detected_source).value_or(QString());
  }
  enable_trans_swap(window);
}

}  // namespace

void Mirvola::do_translate() {
  // While a translation waits, the button is its Cancel.
  if (translation_wait->waiting()) {
    translation_wait->cancel();
    return;
  }
  // trimmed() drops every character QChar::isSpace() knows: ASCII and Unicode spaces and breaks.
  const QString source_text = trans_input->toPlainText().trimmed();
  if (source_text.isEmpty()) return;

  // The output, why it failed, and which language the service found: each
  // line under the output only while it has something to say.
  auto show = [this](const QString &output, const QString &reason, const QString &detected) {
    static_cast<TextBox *>(trans_output)->show_text(output);
    QString spoken = output;
    for (auto [line, content] :
         {std::pair{trans_reason, reason}, std::pair{trans_detected, detected}}) {
      line->setText(content);
      line->setVisible(!content.isEmpty());
      if (!content.isEmpty()) spoken += QStringLiteral(". ") + content;
    }
    // Clearing for a new wait says nothing: the wait itself is what is heard.
    if (!spoken.isEmpty()) mirvola::announce(trans_output, spoken);
    // In a short window the output box may lie below the fold.
    mirvola::reveal({trans_output});
  };
  const std::optional<mirvola::LanguagePair> languages =
      mirvola::chosen_languages(lang_dict, from_lang->currentText(), to_lang->currentText());
  if (!languages) {
    show(text(QStringLiteral("translation_error")), {}, {});
    return;
  }
  // Nothing of an earlier translation stands beside the new wait.
  show({}, {}, {});
  trans_detected_language.clear();
  enable_trans_swap(*this);
  // One wait for the whole text, whatever the number of pieces.
  auto pending =
      mirvola::TranslateClient(endpoints().translation_service, languages->source,
                               languages->target, current_lang)
          .translate(
              source_text, fetcher(), deadlines().translation,
              [this, show, languages](mirvola::TranslateOutcome outcome) {
                translation_wait->end();
                if (outcome) {
                  remember_detected_language(*this, *languages, *outcome);
                  show(outcome->text, {},
                       detected_line(lang_dict, *languages, *outcome, text("detected_language")));
                } else {
                  show(text(QStringLiteral("translation_error")),
                       mirvola::failure_line(current_lang, outcome.error().failure,
                                             outcome.error().http_status),
                       {});
                }
              });
  translation_wait->start(
      std::move(pending), mirvola::wait_text(current_lang, mirvola::WaitText::AskingTranslation),
      mirvola::wait_text(current_lang, mirvola::WaitText::Cancel), [this] {
        translation_wait->show_line(mirvola::wait_text(current_lang, mirvola::WaitText::Cancelled));
      });
}
