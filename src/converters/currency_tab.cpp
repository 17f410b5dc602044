// The currency tab: a list of currencies from the rate service (or the
// localised fallback) and conversions at the service's current rates.

#include <QBoxLayout>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <memory>
#include <optional>
#include <utility>

#include "converters/converter_form_ui.h"
#include "converters/rate_protocol.h"
#include "mirvola.h"
#include "net/https_client.h"
#include "numbers/number_text.h"
#include "shell/accessibility_ui.h"
#include "shell/form_metrics_ui.h"
#include "shell/network_wait_ui.h"
#include "shell/wait_texts.h"

namespace {

// Asks the CDN for `encoded_path` or, when that fails or keeps its answer
// back, the service's mirror; the first reply that `judge` takes is the answer.
std::unique_ptr<mirvola::PendingFetch> fetch_from_rate_service(Mirvola &window,
                                                               const QByteArray &encoded_path,
                                                               mirvola::HttpsFetcher::Judge judge,
                                                               mirvola::HttpsFetcher::Done done) {
  const mirvola::ServiceEndpoints &hosts = window.endpoints();
  return window.fetcher().fetch_first(
      {.urls = {mirvola::service_url(hosts.rate_service, encoded_path),
                mirvola::service_url(hosts.rate_mirror, encoded_path)},
       .head_start = window.deadlines().rate_mirror_head_start,
       .deadline = window.deadlines().rates},
      std::move(judge), std::move(done));
}

// Puts `widget` in `column` right after the slot that holds `anchor` (the
// form packs each widget in a slot of its own), across the column.
void place_under(QBoxLayout *column, QWidget *anchor, QWidget *widget) {
  int slot = column->indexOf(anchor);
  for (int i = 0; slot < 0 && i < column->count(); ++i) {
    if (QLayout *nested = column->itemAt(i)->layout(); nested && nested->indexOf(anchor) >= 0) {
      slot = i;
    }
  }
  // Not aligned: a wrapped line gets its height for the column's whole width.
  column->insertWidget(slot + 1, widget);
}

// A line of the form's own below `anchor`, plain text, hidden while empty.
QLabel *make_line(QFrame *outer, QWidget *anchor, const QString &name, const QFont &font) {
  auto *line = new QLabel(outer);
  line->setObjectName(name);
  line->setTextFormat(Qt::PlainText);
  line->setFont(font);
  line->setWordWrap(true);
  line->setAlignment(Qt::AlignCenter);
  place_under(qobject_cast<QBoxLayout *>(outer->layout()), anchor, line);
  line->hide();
  return line;
}

}  // namespace

void Mirvola::build_currency() {
  QFrame *outer = mirvola::begin_converter_form(tab_page(QStringLiteral("currency")));

  // The list the service gave earlier in this run, if any, shows at once, with
  // the currencies chosen before a language switch; a fresh list replaces it
  // when it comes.
  const QString chosen_from = from_combo ? from_combo->currentText() : QString();
  const QString chosen_to = to_combo ? to_combo->currentText() : QString();
  curr_list = service_curr_list.value_or(mirvola::currency_fallback_of(translations, current_lang));
  const mirvola::CurrencyChoices choices = mirvola::default_currency_choices(curr_list);

  const mirvola::ConverterForm form = mirvola::finish_converter_form(
      outer, {.value_caption = text(QStringLiteral("amount")),
              .from_caption = text(QStringLiteral("from")),
              .to_caption = text(QStringLiteral("to")),
              .convert_text = text(QStringLiteral("convert")),
              .result_text = text(QStringLiteral("result")),
              .error_text = text(QStringLiteral("conversion_error")),
              .choices = curr_list,
              .initial_from = curr_list.contains(chosen_from) ? chosen_from : choices.from,
              .initial_to = curr_list.contains(chosen_to) ? chosen_to : choices.to,
              .combo_width = mirvola::kChoiceBoxWidth,
              .caption_font = font_label,
              .field_font = font_main,
              .result_font = font_result,
              .on_convert = [this] { convert_currency(); }});

  amount_entry = form.value_entry;
  from_combo = form.from_box;
  to_combo = form.to_box;
  result_label = form.result;
  amount_entry->setObjectName(QStringLiteral("amount_entry"));
  from_combo->setObjectName(QStringLiteral("from_combo"));
  to_combo->setObjectName(QStringLiteral("to_combo"));
  result_label->setObjectName(QStringLiteral("result_label"));
  form.convert_button->setObjectName(QStringLiteral("currency_convert"));

  // Under the button: what the tab waits for, or that a wait was cancelled.
  QLabel *wait_line =
      make_line(outer, form.convert_button, QStringLiteral("currency_wait_line"), font_label);
  currency_wait =
      new mirvola::ToolWait(tab_page(QStringLiteral("currency")), form.convert_button, wait_line);
  // Under the result: which day's rates it used, or why there is none. Empty
  // until a conversion.
  rates_date_label = make_line(outer, result_label, QStringLiteral("rates_date_label"), font_label);
  currency_reason =
      make_line(outer, rates_date_label, QStringLiteral("currency_reason"), font_label);
  // Under everything: why only the built-in currencies are offered.
  currency_list_note =
      make_line(outer, currency_reason, QStringLiteral("currency_list_note"), font_label);

  request_currency_list();
}

void Mirvola::request_currency_list() {
  const QString language = current_lang;
  auto not_loaded = [this](const QString &why) {
    // A list from earlier in this run stays as it is, and needs no word.
    if (service_curr_list) return;
    currency_list_note->setText(
        mirvola::wait_text(current_lang, mirvola::WaitText::ListNotLoaded).arg(why));
    currency_list_note->show();
  };
  // Only the body counts: any reply that reads as a list is one. An empty list
  // has nothing to choose from, so it counts as a failed fetch.
  auto judge = [](const mirvola::FetchReply &reply) -> std::optional<mirvola::FetchFailure> {
    if (mirvola::parse_currency_list(reply.body)) return std::nullopt;
    return mirvola::failure_of_unusable_reply(reply.http_status);
  };
  auto pending = fetch_from_rate_service(
      *this, mirvola::currency_list_path(), judge,
      [this, not_loaded](mirvola::FetchOutcome outcome) {
        currency_wait->end();
        if (!outcome) {
          not_loaded(mirvola::failure_line(current_lang, outcome.failure, outcome.http_status));
          return;
        }
        service_curr_list = mirvola::parse_currency_list(outcome.reply->body);
        show_currency_list(*service_curr_list);
      });
  currency_wait->start(std::move(pending),
                       mirvola::wait_text(language, mirvola::WaitText::AskingRates),
                       mirvola::wait_text(language, mirvola::WaitText::Cancel), [this, not_loaded] {
                         not_loaded(mirvola::wait_text(current_lang, mirvola::WaitText::Cancelled));
                       });
}

// The boxes offer `list`, keeping the currencies shown where it has them.
void Mirvola::show_currency_list(const QStringList &list) {
  if (list == curr_list) return;
  const mirvola::CurrencyChoices choices = mirvola::default_currency_choices(list);
  curr_list = list;
  for (auto [box, fallback] :
       {std::pair{from_combo, choices.from}, std::pair{to_combo, choices.to}}) {
    const QString shown = box->currentText();
    box->clear();
    box->addItems(list);
    const int kept = box->findText(shown, Qt::MatchExactly | Qt::MatchCaseSensitive);
    box->setCurrentIndex(kept >= 0 ? kept : box->findText(fallback));
  }
  currency_list_note->hide();
}

void Mirvola::convert_currency() {
  // While a request waits, the button is its Cancel.
  if (currency_wait->waiting()) {
    currency_wait->cancel();
    return;
  }
  const QString result_word = text(QStringLiteral("result"));
  auto show = [this](const QString &line, const QString &date_line, const QString &reason) {
    // The form shows the lines as plain text: codes come from the service or
    // from typing, never markup.
    result_label->setText(line);
    rates_date_label->setText(date_line);
    rates_date_label->setVisible(!date_line.isEmpty());
    currency_reason->setText(reason);
    currency_reason->setVisible(!reason.isEmpty());
    // Heard together: the result and how old its rates are, or why it failed.
    QString spoken = result_label->text();
    for (const QString &more : {date_line, reason}) {
      if (!more.isEmpty()) spoken += QStringLiteral(". ") + more;
    }
    mirvola::announce(result_label, spoken);
  };

  // The amount first: an unreadable one makes no request.
  const std::optional<double> amount = mirvola::parse_amount(amount_entry->text());
  if (!amount) {
    show(text(QStringLiteral("conversion_error")), {}, {});
    return;
  }
  const QString source = mirvola::currency_code(from_combo->currentText());
  const QString target = mirvola::currency_code(to_combo->currentText());
  // Nothing of an earlier result stands beside the new wait.
  show(result_word + QLatin1Char(' '), {}, {});

  // Only the body counts: a reply with rates of the source is an answer.
  auto judge = [source](const mirvola::FetchReply &reply) -> std::optional<mirvola::FetchFailure> {
    if (mirvola::has_rates_of(reply.body, source)) return std::nullopt;
    return mirvola::failure_of_unusable_reply(reply.http_status);
  };
  auto pending = fetch_from_rate_service(
      *this, mirvola::currency_rates_path(source), judge,
      [this, show, result_word, amount = *amount, source, target](mirvola::FetchOutcome outcome) {
        currency_wait->end();
        if (!outcome) {
          show(text(QStringLiteral("conversion_error")), {},
               mirvola::failure_line(current_lang, outcome.failure, outcome.http_status));
          return;
        }
        const QByteArray &body = outcome.reply->body;
        std::optional<QString> line;
        try {
          line = mirvola::currency_line(result_word, amount, source, target, body);
        } catch (...) {
          // Every failure ends in the one error text.
          line.reset();
        }
        if (!line) {
          // Rates came, but none that gives this result.
          show(text(QStringLiteral("conversion_error")), {},
               mirvola::failure_line(current_lang, mirvola::FetchFailure::Unreadable));
          return;
        }
        const QString date = mirvola::rates_date(body);
        show(*line, date.isEmpty() ? QString() : text("rates_date").arg(date), {});
      });
  currency_wait->start(
      std::move(pending), mirvola::wait_text(current_lang, mirvola::WaitText::AskingRates),
      mirvola::wait_text(current_lang, mirvola::WaitText::Cancel), [this] {
        currency_wait->show_line(mirvola::wait_text(current_lang, mirvola::WaitText::Cancelled));
      });
}
