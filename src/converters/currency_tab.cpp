// The currency tab: a list of currencies from the rate service (or the
// localised fallback) and conversions at the service's current rates.

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <chrono>
#include <optional>

#include "converters/converter_form_ui.h"
#include "converters/rate_protocol.h"
#include "converters/unit_tables.h"
#include "mirvola.h"
#include "shell/accessibility_ui.h"
#include "net/https_client.h"
#include "numbers/number_text.h"
#include "shell/network_wait_ui.h"

namespace {

std::optional<QByteArray> fetch_body(mirvola::HttpsFetcher &fetcher, const QUrl &service,
                                     const QByteArray &encoded_path,
                                     std::chrono::milliseconds deadline) {
  // Only the body counts: an error page is judged by what it holds.
  const auto reply =
      fetcher.fetch({.url = mirvola::service_url(service, encoded_path), .deadline = deadline});
  if (!reply) return std::nullopt;
  return reply->body;
}

}  // namespace

void Mirvola::build_currency() {
  QFrame *outer = mirvola::begin_converter_form(tab_page(QStringLiteral("currency")));

  std::optional<QStringList> service_list;
  {
    mirvola::NetworkWait::Scope wait(network());
    const std::optional<QByteArray> body =
        fetch_body(network().fetcher(), endpoints().rate_service, mirvola::currency_list_path(),
                   deadlines().rates);
    if (body) service_list = mirvola::parse_currency_list(*body);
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
                                             .choices = curr_list,
                                             .initial_from = choices.from,
                                             .initial_to = choices.to,
                                             .combo_width = 320,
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
}

void Mirvola::convert_currency() {
  auto converted = [this]() -> std::optional<QString> {
    // The amount first: an unreadable one makes no request.
    const std::optional<double> amount = mirvola::parse_entry_number(amount_entry->text());
    if (!amount) return std::nullopt;
    const QString source = mirvola::currency_code(from_combo->currentText());
    const QString target = mirvola::currency_code(to_combo->currentText());

    // The button stays disabled until the reply, the deadline or the window's close.
    mirvola::NetworkWait::Scope wait(
        network(), tab_page(QStringLiteral("currency"))
                       ->findChild<QPushButton *>(QStringLiteral("currency_convert")));
    const std::optional<QByteArray> body =
        fetch_body(network().fetcher(), endpoints().rate_service,
                   mirvola::currency_rates_path(source), deadlines().rates);
    if (!body) return std::nullopt;
    const std::optional<double> rate = mirvola::parse_rate(*body, source, target);
    if (!rate) return std::nullopt;

    return mirvola::result_line(text(QStringLiteral("result")),
                                mirvola::round_places(*amount * *rate, mirvola::kCurrencyPlaces),
                                target.toUpper());
  };

  std::optional<QString> line;
  try {
    line = converted();
  } catch (...) {
    // Every failure ends in the one error text.
    line.reset();
  }
  result_label->setText(line.value_or(text(QStringLiteral("conversion_error"))));
  mirvola::announce(result_label, result_label->text());
}
