/*
 * Serves the rate package from fixture files, read anew for each request. The handler compares the
 * raw request target with paths built from the root, picks a file, and turns an empty result into
 * a 404.
 */
#include "support/rate_service.h"

#include <httplib.h>

#include <QFile>
#include <stdexcept>

#include "converters/rate_protocol.h"

namespace mirvola::test_support {

QByteArray rate_package_file(const QString &relative_path) {
  QFile file(QStringLiteral(MIRVOLA_FIXTURES_DIR "/rate_service/v1/") + relative_path);
  if (!file.open(QIODevice::ReadOnly)) {
    throw std::runtime_error("missing fixture " + relative_path.toStdString());
  }
  return file.readAll();
}

QByteArray real_currency_list() { return rate_package_file(QStringLiteral("currencies.json")); }

QByteArray real_rates(const QString &code) {
  return rate_package_file(QStringLiteral("currencies/%1.json").arg(code));
}

LoopbackServer::Handler serve_rate_package(const QByteArray &root) {
  const std::string list = (root + currency_list_path()).toStdString();
  // An empty code leaves a path with nothing before ".json"; dropping those five characters gives
  // the prefix shared by the rates files.
  const std::string rates_prefix = (root + currency_rates_path(QString())).chopped(5).toStdString();
  return [list, rates_prefix](const httplib::Request &request, httplib::Response &response) {
    QByteArray body;
    if (request.target == list) {
      body = real_currency_list();
    } else if (request.target.rfind(rates_prefix, 0) == 0 && request.target.size() > 5 &&
               request.target.compare(request.target.size() - 5, 5, ".json") == 0) {
      // Cuts the code out between prefix and suffix: "usd.json" after the prefix is 8 characters,
      // less 5 leaves "usd".
      const std::string code = request.target.substr(
          rates_prefix.size(), request.target.size() - rates_prefix.size() - 5);
      // Other codes leave the body empty and get the 404 below, where rate_package_file() would
      // throw for a missing fixture.
      if (code == "usd" || code == "eur" || code == "rub") {
        body = real_rates(QString::fromStdString(code));
      }
    }
    if (body.isEmpty()) {
      response.status = 404;
      response.set_content("Couldn't find the requested file.", "text/plain");
      return;
    }
    response.status = 200;
    response.set_content(body.toStdString(), "application/json; charset=utf-8");
  };
}

QUrl rate_root_url(const LoopbackServer &server, const QByteArray &root) {
  QUrl url = server.base_url();
  url.setPath(QString::fromLatin1(root));
  return url;
}

}  // namespace mirvola::test_support
