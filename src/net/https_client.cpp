#include "net/https_client.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QHostAddress>
#include <QHostInfo>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <algorithm>
#include <memory>
#include <utility>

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

}  // namespace

HttpsFetcher::HttpsFetcher() {
  // Certificate errors are never ignored: without a handler for sslErrors the
  // reply fails. Redirects are followed only while they stay as safe as the
  // start (https never drops to http).
  manager_.setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
}

// Runs `loop` as the one this fetcher waits in, so that stop() can end it.
void HttpsFetcher::wait_in(QEventLoop &loop) {
  QEventLoop *const outer = std::exchange(waiting_, &loop);
  loop.exec();
  waiting_ = outer;
}

HttpsFetcher::Lookup HttpsFetcher::resolve_host(const QUrl &url, std::chrono::milliseconds deadline) {
  const QString host = url.host();
  if (!QHostAddress(host).isNull()) return Lookup::Resolves;
  const QList<QNetworkProxy> proxies = QNetworkProxyFactory::proxyForQuery(QNetworkProxyQuery(url));
  if (!proxies.isEmpty() && proxies.first().type() != QNetworkProxy::NoProxy) {
    return Lookup::Resolves;  // the proxy resolves it
  }
  bool answered = false;
  bool resolves = false;
  bool timed_out = false;
  QEventLoop loop;
  const int lookup = QHostInfo::lookupHost(host, &loop, [&](const QHostInfo &info) {
    answered = true;
    resolves = info.error() == QHostInfo::NoError && !info.addresses().isEmpty();
    loop.quit();
  });
  if (!answered) {
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, &loop, [&] {
      timed_out = true;
      loop.quit();
    });
    timer.start(std::max<std::chrono::milliseconds>(deadline, {}));
    wait_in(loop);
  }
  if (!answered) {
    QHostInfo::abortHostLookup(lookup);
    return timed_out ? Lookup::Fails : Lookup::EndedEarly;
  }
  return resolves ? Lookup::Resolves : Lookup::Fails;
}

void HttpsFetcher::stop() {
  stopped_ = true;
  if (waiting_) waiting_->exit();
}

std::optional<FetchReply> HttpsFetcher::fetch(const FetchRequest &request) {
  if (stopped_) return std::nullopt;

  // An https request loads the TLS library and the certificate store as soon as
  // it is made; a host without an address (no network) never needs them. Qt
  // caches the answer, so the request below does not ask again.
  QElapsedTimer lookup_time;
  lookup_time.start();
  switch (resolve_host(request.url, request.deadline)) {
    case Lookup::Resolves:
      break;
    case Lookup::Fails:
      return std::nullopt;
    case Lookup::EndedEarly:
      stopped_ = true;  // the application is quitting, or stop() was called
      return std::nullopt;
  }
  if (stopped_) return std::nullopt;
  const auto remaining = request.deadline - std::chrono::milliseconds(lookup_time.elapsed());

  QNetworkRequest net_request(request.url);
  net_request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                           QNetworkRequest::NoLessSafeRedirectPolicy);

  std::unique_ptr<QNetworkReply> reply;
  if (request.post_body.isEmpty()) {
    reply.reset(manager_.get(net_request));
  } else {
    if (!request.content_type.isEmpty()) {
      net_request.setHeader(QNetworkRequest::ContentTypeHeader, request.content_type);
    }
    reply.reset(manager_.post(net_request, request.post_body));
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
    // Every event is dispatched, user input included: whoever shows the window
    // decides what input does meanwhile.
    wait_in(loop);
  }
  deadline.stop();
  if (!reply->isFinished()) {
    // The loop was told to end before the reply did: the application is
    // quitting (or stop() was called). Nothing more goes out.
    stopped_ = true;
    reply->abort();
    return std::nullopt;
  }
  if (aborted || stopped_) return std::nullopt;

  body += reply->readAll();
  if (body.size() > request.max_body_bytes) return std::nullopt;

  const QNetworkReply::NetworkError error = reply->error();
  const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
  if (error != QNetworkReply::NoError && !(status.isValid() && is_http_status_error(error))) {
    return std::nullopt;
  }
  return FetchReply{status.toInt(), body};
}

std::optional<FetchReply> fetch(const FetchRequest &request) {
  HttpsFetcher fetcher;
  return fetcher.fetch(request);
}

}  // namespace mirvola
