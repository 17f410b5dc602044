#include "net/fetch_failure.h"

#include <algorithm>
#include <array>
#include <iterator>

#include "shell/interface_languages.h"

namespace mirvola {

namespace {

struct FailureTexts {
  FetchFailure failure;
  // One per interface language, in its order; %1 is the HTTP status.
  std::array<const char *, kLanguageCount> text;
};

constexpr FailureTexts kFailureTexts[] = {
    {FetchFailure::NoNetwork,
     {"No network connection, or the service's server was not found.",
      "Нет подключения к сети, или сервер службы не найден.",
      "没有网络连接，或找不到服务的服务器。",
      "Keine Netzwerkverbindung, oder der Server des Dienstes wurde nicht gefunden.",
      "Pas de connexion réseau, ou le serveur du service est introuvable.",
      "Немає підключення до мережі, або сервер служби не знайдено."}},
    {FetchFailure::Refused,
     {"The service refused or dropped the connection.",
      "Служба отклонила или разорвала соединение.", "服务拒绝或中断了连接。",
      "Der Dienst hat die Verbindung abgelehnt oder abgebrochen.",
      "Le service a refusé ou coupé la connexion.", "Служба відхилила або розірвала з’єднання."}},
    {FetchFailure::TimedOut,
     {"The service did not answer in time.", "Служба не ответила вовремя.", "服务未在时限内响应。",
      "Der Dienst hat nicht rechtzeitig geantwortet.", "Le service n’a pas répondu à temps.",
      "Служба не відповіла вчасно."}},
    {FetchFailure::ServiceError,
     {"The service answered with an error (HTTP %1).", "Служба ответила ошибкой (HTTP %1).",
      "服务返回了错误（HTTP %1）。", "Der Dienst hat mit einem Fehler geantwortet (HTTP %1).",
      "Le service a répondu par une erreur (HTTP %1).", "Служба відповіла помилкою (HTTP %1)."}},
    {FetchFailure::Certificate,
     {"The service's certificate could not be verified.", "Не удалось проверить сертификат службы.",
      "无法验证服务的证书。", "Das Zertifikat des Dienstes konnte nicht überprüft werden.",
      "Le certificat du service n’a pas pu être vérifié.",
      "Не вдалося перевірити сертифікат служби."}},
    {FetchFailure::Unreadable,
     {"The service's reply could not be read.", "Не удалось прочитать ответ службы.",
      "无法读取服务的响应。", "Die Antwort des Dienstes konnte nicht gelesen werden.",
      "La réponse du service n’a pas pu être lue.", "Не вдалося прочитати відповідь служби."}},
    {FetchFailure::RateLimited,
     {"The translation service is limiting requests. Try again in a few minutes.",
      "Сервис перевода ограничивает число запросов. Попробуйте ещё раз через несколько минут.",
      "翻译服务正在限制请求次数，请过几分钟再试。",
      "Der Übersetzungsdienst begrenzt gerade die Anfragen. Versuchen Sie es in ein paar Minuten "
      "noch einmal.",
      "Le service de traduction limite le nombre de requêtes. Réessayez dans quelques minutes.",
      "Сервіс перекладу обмежує кількість запитів. Спробуйте ще раз за кілька хвилин."}},
};

}  // namespace

const char *failure_name(FetchFailure failure) {
  switch (failure) {  // no default: a reason left out here is a compiler warning
    case FetchFailure::NoNetwork:
      return "no_network";
    case FetchFailure::Refused:
      return "refused";
    case FetchFailure::TimedOut:
      return "timed_out";
    case FetchFailure::ServiceError:
      return "service_error";
    case FetchFailure::Certificate:
      return "certificate";
    case FetchFailure::Unreadable:
      return "unreadable";
    case FetchFailure::RateLimited:
      return "rate_limited";
  }
  return nullptr;
}

QStringList failure_text_gaps() {
  QStringList gaps;
  for (int value = 0; const char *name = failure_name(FetchFailure(value)); ++value) {
    const auto row =
        std::find_if(std::begin(kFailureTexts), std::end(kFailureTexts),
                     [value](const FailureTexts &r) { return r.failure == FetchFailure(value); });
    gaps << missing_languages(row == std::end(kFailureTexts) ? decltype(row->text){} : row->text,
                              "failure line", name);
  }
  return gaps;
}

FetchFailure failure_of_unusable_reply(int http_status) {
  return http_status >= 400 ? FetchFailure::ServiceError : FetchFailure::Unreadable;
}

QString failure_line(const QString &language, FetchFailure failure, int http_status) {
  const auto row = std::find_if(std::begin(kFailureTexts), std::end(kFailureTexts),
                                [failure](const FailureTexts &r) { return r.failure == failure; });
  if (row == std::end(kFailureTexts)) return {};
  const QString line = QString::fromUtf8(row->text[language_index(language).value_or(0)]);
  return failure == FetchFailure::ServiceError ? line.arg(http_status) : line;
}

}  // namespace mirvola
