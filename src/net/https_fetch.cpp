#include "net/https_fetch.h"

#include <QCoreApplication>
#include <QCursor>
#include <QEventLoop>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QHostAddress>
#include <QHostInfo>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <algorithm>
#include <memory>

namespace mirvola {

namespace {

// Errors Qt reports for a response whose status line says 4xx or 5xx. The
// server did answer, so the body is handed back with its status; everything
// else (connection, TLS, redirects, a cut-off body) is a failed fetch.
constexpr QNetworkReply::NetworkError kHttpStatusErrors[] = {
    QNetworkReply::ProtocolInvalidOperationError,
    QNetworkReply::AuthenticationRequiredError,
    QNetworkReply::ContentAccessDenied,
    QNetworkReply::ContentNotFoundError,
    QNetworkReply::ContentOperationNotPermittedError,
    QNetworkReply::ContentConflictError,
    QNetworkReply::ContentGoneError,
    QNetworkReply::UnknownContentError,
    QNetworkReply::InternalServerError,
    QNetworkReply::OperationNotImplementedError,
    QNetworkReply::ServiceUnavailableError,
    QNetworkReply::UnknownServerError,
};

bool is_http_status_error(QNetworkReply::NetworkError error) {
  return std::find(std::begin(kHttpStatusErrors), std::end(kHttpStatusErrors), error) !=
         std::end(kHttpStatusErrors);
}

// The busy cursor for as long as a request runs, restored on every way out.
class BusyCursor {
 public:
  BusyCursor() : shown_(qobject_cast<QGuiApplication *>(QCoreApplication::instance()) != nullptr) {
    if (shown_) QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
  }
  ~BusyCursor() {
    if (shown_) QGuiApplication::restoreOverrideCursor();
  }
  BusyCursor(const BusyCursor &) = delete;
  BusyCursor &operator=(const BusyCursor &) = delete;

 private:
  bool shown_;
};

// Whether the request can go anywhere: its host has an address, waited for at
// most `deadline`, or a proxy resolves it. The answer is cached, so the request
// that follows does not ask again.
bool host_resolves(const QUrl &url, std::chrono::milliseconds deadline) {
  const QString host = url.host();
  if (!QHostAddress(host).isNull()) return true;
  const QList<QNetworkProxy> proxies = QNetworkProxyFactory::proxyForQuery(QNetworkProxyQuery(url));
  if (!proxies.isEmpty() && proxies.first().type() != QNetworkProxy::NoProxy) return true;
  bool answered = false;
  bool resolves = false;
  QEventLoop loop;
  const int lookup = QHostInfo::lookupHost(host, &loop, [&](const QHostInfo &info) {
    answered = true;
    resolves = info.error() == QHostInfo::NoError && !info.addresses().isEmpty();
    loop.quit();
  });
  if (!answered) {
    QTimer::singleShot(std::max<std::chrono::milliseconds>(deadline, {}), &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
  }
  if (!answered) QHostInfo::abortHostLookup(lookup);
  return resolves;
}

}  // namespace

std::optional<FetchReply> fetch(const FetchRequest &request) {
  BusyCursor busy;

  // An https request loads the TLS library and the certificate store as soon as
  // it is made; a host without an address (no network) never needs them.
  QElapsedTimer lookup_time;
  lookup_time.start();
  if (!host_resolves(request.url, request.deadline)) return std::nullopt;
  const auto remaining = request.deadline - std::chrono::milliseconds(lookup_time.elapsed());

  QNetworkAccessManager manager;
  // Certificate errors are never ignored: without a handler for sslErrors the
  // reply fails. Redirects are followed only while they stay as safe as the
  // start (https never drops to http).
  manager.setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);

  QNetworkRequest net_request(request.url);
  net_request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                           QNetworkRequest::NoLessSafeRedirectPolicy);

  std::unique_ptr<QNetworkReply> reply;
  if (request.post_body.isEmpty()) {
    reply.reset(manager.get(net_request));
  } else {
    if (!request.content_type.isEmpty()) {
      net_request.setHeader(QNetworkRequest::ContentTypeHeader, request.content_type);
    }
    reply.reset(manager.post(net_request, request.post_body));
  }

  QByteArray body;
  bool aborted = false;  // by the deadline or the size cap
  auto give_up = [&] {
    aborted = true;
    reply->abort();
  };

  // Read as the bytes arrive so an oversized body is stopped early, not buffered.
  QObject::connect(reply.get(), &QNetworkReply::metaDataChanged, reply.get(), [&] {
    const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
    if (length.isValid() && length.toLongLong() > request.max_body_bytes) give_up();
  });
  QObject::connect(reply.get(), &QNetworkReply::readyRead, reply.get(), [&] {
    body += reply->readAll();
    if (body.size() > request.max_body_bytes) give_up();
  });

  QTimer deadline;
  deadline.setSingleShot(true);
  deadline.setTimerType(Qt::PreciseTimer);
  QObject::connect(&deadline, &QTimer::timeout, reply.get(), give_up);

  QEventLoop loop;
  QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
  if (!reply->isFinished()) {
    deadline.start(std::max<std::chrono::milliseconds>(remaining, {}));
    // The window keeps painting; clicks and keys wait until the request is over.
    loop.exec(QEventLoop::ExcludeUserInputEvents);
  }
  deadline.stop();
  if (aborted) return std::nullopt;

  body += reply->readAll();
  if (body.size() > request.max_body_bytes) return std::nullopt;

  const QNetworkReply::NetworkError error = reply->error();
  const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
  if (error != QNetworkReply::NoError && !(status.isValid() && is_http_status_error(error))) {
    return std::nullopt;
  }
  return FetchReply{status.toInt(), body};
}

}  // namespace mirvola
