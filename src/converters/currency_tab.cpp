// The currency tab: a list of currencies from the rate service (or the
// localised fallback) and conversions at the service's current rates.

#include <QBoxLayout>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <optional>

#include "converters/converter_form_ui.h"
#include "converters/rate_protocol.h"
#include "mirvola.h"
#include "net/https_client.h"
#include "numbers/number_text.h"
#include "shell/accessibility_ui.h"
#include "shell/extra_texts.h"
#include "shell/form_metrics_ui.h"
#include "shell/network_wait_ui.h"

namespace {

// The first usable body from the CDN or, when that fails or keeps its answer
// back, from the service's mirror.
std::optional<QByteArray> fetch_from_rate_service(Mirvola &window, const QByteArray &encoded_path,
                                                  const mirvola::HttpsFetcher::Usable &usable) {
  const mirvola::ServiceEndpoints &hosts = window.endpoints();
  const auto reply = window.network().fetcher().fetch_first(
      {.urls = {mirvola::service_url(hosts.rate_service, encoded_path),
                mirvola::service_url(hosts.rate_mirror, encoded_path)},
       .head_start = window.deadlines().rate_mirror_head_start,
       .deadline = window.deadlines().rates},
      usable);
  if (!reply) return std::nullopt;
  return reply->body;
}

// Puts `widget` in `column` right after the slot that holds `anchor` (the
// form packs each widget in a slot of its own), centred.
void place_under(QBoxLayout *column, QWidget *anchor, QWidget *widget) {
  int slot = column->indexOf(anchor);
  for (int i = 0; slot < 0 && i < column->count(); ++i) {
    if (QLayout *nested = column->itemAt(i)->layout(); nested && nested->indexOf(anchor) >= 0) {
      slot = i;
    }
  }
  column->insertWidget(slot + 1, widget, 0, Qt::AlignHCenter);
}

}  // namespace

void Mirvola::build_currency() {
  QFrame *outer = mirvola::begin_converter_form(tab_page(QStringLiteral("currency")));

  std::optional<QStringList> service_list;
  {
    mirvola::NetworkWait::Scope wait(network());
    // Only the body counts: any reply that reads as a list is one. The list
    // read from the reply that was taken is the one kept; a race ends with it.
    const std::optional<QByteArray> body = fetch_from_rate_service(
        *this, mirvola::currency_list_path(), [&service_list](const mirvola::FetchReply &reply) {
          service_list = mirvola::parse_currency_list(reply.body);
          return service_list.has_value();
        });
    if (!body) service_list.reset();
  }
  // An empty list has nothing to choose from, so it counts as a failed fetch.
  curr_list = service_list.value_or(mirvola::currency_fallback_of(translations, current_lang));
  const mirvola::CurrencyChoices choices = mirvola::default_currency_choices(curr_list);

  const mirvola::ConverterForm form =
      mirvola::finish_converter_form(outer, {.value_caption = text(QStringLiteral("amount")),
                                             .from_caption = text(QStringLiteral("from")),
                                             .to_caption = text(QStringLiteral("to")),
                                             .convert_text = text(QStringLiteral("convert")),
                                             .result_text = text(QStringLiteral("result")),
                                             .error_text = text(QStringLiteral("conversion_error")),
                                             .choices = curr_list,
                                             .initial_from = choices.from,
                                             .initial_to = choices.to,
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

  // Under the result: which day's rates it used. Empty until a conversion.
  rates_date_label = new QLabel(outer);
  rates_date_label->setObjectName(QStringLiteral("rates_date_label"));
  rates_date_label->setTextFormat(Qt::PlainText);
  rates_date_label->setFont(font_label);
  place_under(qobject_cast<QBoxLayout *>(outer->layout()), result_label, rates_date_label);
  rates_date_label->hide();
}

void Mirvola::convert_currency() {
  struct Converted {
    QString line;
    QString date;
  };
  auto converted = [this]() -> std::optional<Converted> {
    // The amount first: an unreadable one makes no request.
    const std::optional<double> amount = mirvola::parse_amount(amount_entry->text());
    if (!amount) return std::nullopt;
    const QString source = mirvola::currency_code(from_combo->currentText());
    const QString target = mirvola::currency_code(to_combo->currentText());

    // The button stays disabled until the reply, the deadline or the window's close.
    mirvola::NetworkWait::Scope wait(
        network(), tab_page(QStringLiteral("currency"))
                       ->findChild<QPushButton *>(QStringLiteral("currency_convert")));
    // Only the body counts: a reply with rates of the source is an answer.
    const std::optional<QByteArray> body = fetch_from_rate_service(
        *this, mirvola::currency_rates_path(source), [&source](const mirvola::FetchReply &reply) {
          return mirvola::has_rates_of(reply.body, source);
        });
    if (!body) return std::nullopt;
    const std::optional<QString> line =
        mirvola::currency_line(text(QStringLiteral("result")), *amount, source, target, *body);
    if (!line) return std::nullopt;
    return Converted{*line, mirvola::rates_date(*body)};
  };

  std::optional<Converted> outcome;
  try {
    outcome = converted();
  } catch (...) {
    // Every failure ends in the one error text.
    outcome.reset();
  }
  // The form shows the line as plain text: its codes come from the service or
  // from typing, never markup.
  result_label->setText(outcome ? outcome->line : text(QStringLiteral("conversion_error")));
  const QString date_line = outcome && !outcome->date.isEmpty()
                                ? mirvola::rates_date_line(current_lang, outcome->date)
                                : QString();
  rates_date_label->setText(date_line);
  rates_date_label->setVisible(!date_line.isEmpty());
  // Heard together: the result and how old its rates are.
  mirvola::announce(result_label, date_line.isEmpty()
                                      ? result_label->text()
                                      : result_label->text() + QStringLiteral(". ") + date_line);
}
