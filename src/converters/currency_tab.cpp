// The currency tab: a list of currencies from the rate service (or the
// localised fallback) and conversions at the service's current rates.

#include <QBoxLayout>
#include <QComboBox>
#include <QDate>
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
#include "shell/accessible_names.h"
#include "shell/dark_palette_ui.h"
#include "shell/form_metrics_ui.h"
#include "shell/network_wait_ui.h"
#include "shell/wait_texts.h"

namespace {

// Asks the CDN for `encoded_path` or, when that fails or keeps its answer
// back, the service's mirror; what the first reply that `judge` takes holds is
// the answer.
template <typename T>
std::unique_ptr<mirvola::PendingFetch> fetch_from_rate_service(
    Mirvola &window, const QByteArray &encoded_path, mirvola::HttpsFetcher::Judge<T> judge,
    mirvola::HttpsFetcher::Done<T> done) {
  const mirvola::ServiceEndpoints &hosts = window.endpoints();
  return window.fetcher().fetch_first<T>(
      {.urls = {mirvola::service_url(hosts.rate_service, encoded_path),
                mirvola::service_url(hosts.rate_mirror, encoded_path)},
       .head_start = window.deadlines().rate_mirror_head_start,
       .deadline = window.deadlines().rates},
      std::move(judge), std::move(done));
}

// The entry of `list` that stands for what `box` shows: the same text, else
// the same code (a typed "eur", or an entry of the built-in list, whose names
// are in the interface language); -1 when it has none.
int entry_for(const QStringList &list, const QComboBox *box) {
  const QString shown = box->currentText();
  if (const qsizetype same = list.indexOf(shown); same >= 0) return int(same);
  const QString code = mirvola::currency_code(shown);
  for (qsizetype i = 0; i < list.size(); ++i) {
    if (mirvola::currency_code(list[i]) == code) return int(i);
  }
  return -1;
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
              .on_convert = [this] { convert_currency(); },
              .language = current_lang,
              .units_from_list = false,
              .swap_name = mirvola::accessible_name(current_lang, QStringLiteral("swap")),
              // Each conversion asks the service: the result waits for Convert.
              .live_result = {}});

  amount_entry = form.value_entry;
  from_combo = form.from_box;
  to_combo = form.to_box;
  result_label = form.result;
  amount_entry->setObjectName(QStringLiteral("amount_entry"));
  from_combo->setObjectName(QStringLiteral("from_combo"));
  to_combo->setObjectName(QStringLiteral("to_combo"));
  result_label->setObjectName(QStringLiteral("result_label"));
  form.convert_button->setObjectName(QStringLiteral("currency_convert"));
  form.swap_button->setObjectName(QStringLiteral("currency_swap"));

  // Under the button: what the tab waits for, or that a wait was cancelled.
  QLabel *wait_line =
      make_line(outer, form.convert_button, QStringLiteral("currency_wait_line"), font_label);
  currency_wait =
      new mirvola::ToolWait(tab_page(QStringLiteral("currency")), form.convert_button, wait_line);
  // Under the result: which day's rates it used, or why there is none. Empty
  // until a conversion.
  rates_date_label = make_line(outer, result_label, QStringLiteral("rates_date_label"), font_label);
  currency_reason = form.reason;
  currency_reason->setObjectName(QStringLiteral("currency_reason"));
  // Under everything: why only the built-in currencies are offered.
  currency_list_note =
      make_line(outer, currency_reason, QStringLiteral("currency_list_note"), font_label);

  request_currency_list();
}

// The list's request is no conversion's wait: the tab converts meanwhile with
// the currencies the boxes hold, its button stays Convert, and only the list's
// own line says the list is on its way.
void Mirvola::request_currency_list() {
  auto say = [this](const QString &line) {
    currency_list_note->setText(line);
    currency_list_note->setVisible(!line.isEmpty());
    // Heard only by whoever is in the tab: nobody asked for the list.
    if (!line.isEmpty()) mirvola::announce_if_in_view(currency_list_note, line);
  };
  // A list from earlier in this run is on show already, and needs no word.
  if (!service_curr_list) say(mirvola::wait_text(current_lang, mirvola::WaitText::LoadingList));
  // Only the body counts: any reply that reads as a list is one. An empty list
  // has nothing to choose from, so it counts as a failed fetch.
  auto judge = [](const mirvola::FetchReply &reply) -> mirvola::Fetched<QStringList> {
    if (std::optional<QStringList> list = mirvola::parse_currency_list(reply.body)) return *list;
    return mirvola::failure_of_unusable_reply(reply.http_status);
  };
  // A new request (a rebuild's) drops the one before with its connection.
  currency_list_request = fetch_from_rate_service<QStringList>(
      *this, mirvola::currency_list_path(), judge, [this, say](mirvola::Fetched<QStringList> list) {
        currency_list_request.reset();
        if (list) {
          service_curr_list = *list;
          show_currency_list(*list);
          say({});
        } else if (!service_curr_list) {
          const mirvola::FetchError &why = list.error();
          say(mirvola::wait_text(current_lang, mirvola::WaitText::ListNotLoaded)
                  .arg(mirvola::failure_line(current_lang, why.failure, why.http_status)));
        }
      });
}

// The boxes offer `list`, keeping the currencies they show where it has them,
// and a text typed into a box as it is.
void Mirvola::show_currency_list(const QStringList &list) {
  if (list == curr_list) return;
  const mirvola::CurrencyChoices choices = mirvola::default_currency_choices(list);
  const QStringList offered_before = std::exchange(curr_list, list);
  for (auto [box, fallback] :
       {std::pair{from_combo, choices.from}, std::pair{to_combo, choices.to}}) {
    const QString shown = box->currentText();
    const int kept = entry_for(list, box);
    box->clear();
    box->addItems(list);
    if (kept >= 0) {
      box->setCurrentIndex(kept);
    } else if (!offered_before.contains(shown)) {
      box->setEditText(shown);
    } else {
      box->setCurrentIndex(box->findText(fallback));
    }
  }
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
    rates_date_label->setPalette(QPalette());  // stale rates colour it below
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
  // Nothing of an earlier result stands beside the new wait; the wait itself
  // is what a screen reader hears now.
  result_label->setText(result_word + QLatin1Char(' '));
  for (QLabel *line : {rates_date_label, currency_reason}) {
    line->clear();
    line->hide();
  }

  // Only the body counts: a reply with rates of the source is an answer.
  auto judge =
      [source](const mirvola::FetchReply &reply) -> mirvola::Fetched<mirvola::SourceRates> {
    if (std::optional<mirvola::SourceRates> rates = mirvola::read_rates_of(reply.body, source)) {
      return *rates;
    }
    return mirvola::failure_of_unusable_reply(reply.http_status);
  };
  auto pending = fetch_from_rate_service<mirvola::SourceRates>(
      *this, mirvola::currency_rates_path(source), judge,
      [this, show, result_word, amount = *amount,
       target](mirvola::Fetched<mirvola::SourceRates> rates) {
        currency_wait->end();
        if (!rates) {
          show(text(QStringLiteral("conversion_error")), {},
               mirvola::failure_line(current_lang, rates.error().failure,
                                     rates.error().http_status));
          return;
        }
        std::optional<QString> line;
        try {
          line = mirvola::currency_line(result_word, amount, *rates, target);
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
        const mirvola::RatesLine dated =
            mirvola::rates_line(current_lang, rates->date, QDate::currentDate());
        show(*line, rates->date.isEmpty() ? QString() : dated.text, {});
        // Rates that stopped coming read apart from fresh ones.
        QPalette cue;  // empty: the label's own colours
        if (dated.stale) cue.setColor(QPalette::WindowText, mirvola::dark_palette::kCue);
        rates_date_label->setPalette(cue);
      });
  currency_wait->start(
      std::move(pending), mirvola::wait_text(current_lang, mirvola::WaitText::AskingRates),
      mirvola::wait_text(current_lang, mirvola::WaitText::Cancel), [this] {
        currency_wait->show_line(mirvola::wait_text(current_lang, mirvola::WaitText::Cancelled));
      });
}
