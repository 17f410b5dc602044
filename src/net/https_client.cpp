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
#include <cstdlib>
#include <memory>
#include <utility>

#if defined(Q_OS_LINUX)
#include <arpa/inet.h>
#include <dirent.h>
#include <netinet/in.h>
#include <sys/socket.h>
#endif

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

bool same_origin(const QUrl &a, const QUrl &b) {
  return a.scheme() == b.scheme() && a.host() == b.host() &&
         a.port(a.scheme() == u"https" ? 443 : 80) == b.port(b.scheme() == u"https" ? 443 : 80);
}

// Whether the host needs a name lookup before a connection can open. A host
// given as an address, or one a proxy resolves, does not.
bool needs_lookup(const QUrl &url) {
  if (!QHostAddress(url.host()).isNull()) return false;
  const QList<QNetworkProxy> proxies = QNetworkProxyFactory::proxyForQuery(QNetworkProxyQuery(url));
  return proxies.isEmpty() || proxies.first().type() == QNetworkProxy::NoProxy;
}

#if defined(Q_OS_LINUX)
// Qt's network thread reads a chunk-size line byte by byte for as long as it
// lasts, and while a hostile server keeps it coming the thread never gets back
// to its event loop: an abort never reaches it, it reads on after the request
// ended, and the connection manager waits for it when it is cleared or
// destroyed. Shutting the connection down under it ends that read; the thread
// then takes the abort.
void shut_down_connections_to(const QList<QHostAddress> &peers, int port) {
  DIR *fds = ::opendir("/proc/self/fd");
  if (!fds) return;
  while (const dirent *entry = ::readdir(fds)) {
    char *end = nullptr;
    const long fd = std::strtol(entry->d_name, &end, 10);
    if (end == entry->d_name || *end != '\0' || fd == ::dirfd(fds)) continue;
    sockaddr_storage peer{};
    socklen_t length = sizeof peer;
    if (::getpeername(static_cast<int>(fd), reinterpret_cast<sockaddr *>(&peer), &length) != 0) {
      continue;
    }
    const QHostAddress address(reinterpret_cast<const sockaddr *>(&peer));
    int peer_port = -1;
    if (peer.ss_family == AF_INET)
      peer_port = ntohs(reinterpret_cast<sockaddr_in *>(&peer)->sin_port);
    if (peer.ss_family == AF_INET6) {
      peer_port = ntohs(reinterpret_cast<sockaddr_in6 *>(&peer)->sin6_port);
    }
    const bool ours = std::any_of(peers.begin(), peers.end(), [&](const QHostAddress &candidate) {
      return candidate.isEqual(address, QHostAddress::TolerantConversion);
    });
    if (ours && peer_port == port) ::shutdown(static_cast<int>(fd), SHUT_RDWR);
  }
  ::closedir(fds);
}
#else
void shut_down_connections_to(const QList<QHostAddress> &, int) {}
#endif

}  // namespace

// One request of a race, from its host lookup to its reply.
struct HttpsFetcher::Attempt {
  enum class State { NotStarted, Resolving, Requesting, Failed, Answered };

  FetchRequest request;
  State state = State::NotStarted;
  int lookup_id = -1;
  QList<QHostAddress> addresses = {};  // where its connection goes, when known
  std::unique_ptr<QNetworkReply> reply = {};
  QByteArray body = {};
};

// Runs requests for one answer in a nested event loop, as described at
// fetch_first(); a single request is a race of one.
class HttpsFetcher::Race {
 public:
  Race(HttpsFetcher &owner, std::vector<FetchRequest> requests,
       std::chrono::milliseconds head_start, std::chrono::milliseconds deadline,
       const Usable &usable)
      : owner_(owner), head_start_(head_start), usable_(usable) {
    for (FetchRequest &request : requests) attempts_.push_back({.request = std::move(request)});
    deadline_timer_.setSingleShot(true);
    deadline_timer_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&deadline_timer_, &QTimer::timeout, &loop_, [this] { finish(); });
    head_start_timer_.setSingleShot(true);
    QObject::connect(&head_start_timer_, &QTimer::timeout, &loop_, [this] { start_next(); });
    deadline_timer_.start(std::max<std::chrono::milliseconds>(deadline, {}));
  }

  ~Race() { drop_unfinished(); }

  std::optional<FetchReply> run() {
    start_next();
    if (!over_) {
      QEventLoop *const outer = std::exchange(owner_.waiting_, &loop_);
      // Every event is dispatched, user input included: whoever shows the
      // window decides what input does meanwhile.
      loop_.exec();
      owner_.waiting_ = outer;
    }
    if (!over_) {
      // The loop was told to end from outside: the application is quitting,
      // or stop() was called. Nothing more goes out.
      owner_.stopped_ = true;
    }
    drop_unfinished();
    if (owner_.stopped_) return std::nullopt;
    return std::move(answer_);
  }

 private:
  using State = Attempt::State;

  void start_next() {
    if (over_) return;
    const auto next = std::find_if(attempts_.begin(), attempts_.end(),
                                   [](const Attempt &a) { return a.state == State::NotStarted; });
    if (next == attempts_.end()) return;
    if (next + 1 != attempts_.end()) head_start_timer_.start(head_start_);
    resolve(*next);
  }

  // An https request loads the TLS library and the certificate store as soon
  // as it is made; a host without an address (no network) never needs them.
  // Qt caches the answer, so the request itself does not ask again.
  void resolve(Attempt &attempt) {
    const QHostAddress literal(attempt.request.url.host());
    if (!literal.isNull()) attempt.addresses = {literal};
    if (!needs_lookup(attempt.request.url)) {
      send(attempt);
      return;
    }
    attempt.state = State::Resolving;
    Attempt *const target = &attempt;
    attempt.lookup_id = QHostInfo::lookupHost(
        attempt.request.url.host(), &loop_, [this, target](const QHostInfo &info) {
          if (target->state != State::Resolving) return;
          target->lookup_id = -1;
          if (info.error() == QHostInfo::NoError && !info.addresses().isEmpty()) {
            target->addresses = info.addresses();
            send(*target);
          } else {
            fail(*target);
          }
        });
  }

  void send(Attempt &attempt) {
    if (over_ || owner_.stopped_) return;
    attempt.state = State::Requesting;
    attempt.reply.reset(owner_.send(attempt.request));
    QNetworkReply *const reply = attempt.reply.get();
    Attempt *const target = &attempt;
    const qint64 cap = attempt.request.max_body_bytes;
    // Read as the bytes arrive so an oversized body is stopped early, not buffered.
    QObject::connect(reply, &QNetworkReply::metaDataChanged, &loop_, [this, target, cap] {
      const QVariant length = target->reply->header(QNetworkRequest::ContentLengthHeader);
      if (length.isValid() && length.toLongLong() > cap) fail(*target);
    });
    QObject::connect(reply, &QNetworkReply::readyRead, &loop_, [this, target, cap] {
      target->body += target->reply->readAll();
      if (target->body.size() > cap) fail(*target);
    });
    QObject::connect(reply, &QNetworkReply::finished, &loop_,
                     [this, target] { answered(*target); });
    if (reply->isFinished()) answered(attempt);
  }

  void answered(Attempt &attempt) {
    if (attempt.state != State::Requesting) return;
    QNetworkReply *const reply = attempt.reply.get();
    attempt.body += reply->readAll();
    const QNetworkReply::NetworkError error = reply->error();
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (attempt.body.size() > attempt.request.max_body_bytes ||
        (error != QNetworkReply::NoError && !(status.isValid() && is_http_status_error(error)))) {
      fail(attempt);
      return;
    }
    const QVariant redirect = reply->attribute(QNetworkRequest::RedirectionTargetAttribute);
    FetchReply candidate{status.toInt(), std::move(attempt.body),
                         redirect.isValid() ? reply->url().resolved(redirect.toUrl()) : QUrl()};
    if (usable_ && !usable_(candidate)) {
      fail(attempt);
      return;
    }
    attempt.state = State::Answered;
    answer_ = std::move(candidate);
    finish();
  }

  void fail(Attempt &attempt) {
    if (attempt.state == State::Failed) return;
    abort(attempt);
    attempt.state = State::Failed;
    const bool all_failed = std::all_of(attempts_.begin(), attempts_.end(),
                                        [](const Attempt &a) { return a.state == State::Failed; });
    if (all_failed) {
      finish();
      return;
    }
    const bool others_pending =
        std::any_of(attempts_.begin(), attempts_.end(), [](const Attempt &a) {
          return a.state == State::Resolving || a.state == State::Requesting;
        });
    if (!others_pending) start_next();
  }

  void finish() {
    if (over_) return;
    over_ = true;
    head_start_timer_.stop();
    deadline_timer_.stop();
    loop_.quit();
  }

  // Stops an attempt where it is. A reply cut short leaves its connection in an
  // unknown state (a stuck or endless body may still be arriving), so every
  // open connection is dropped and the next request opens a fresh one.
  void abort(Attempt &attempt) {
    if (attempt.state == State::Resolving && attempt.lookup_id >= 0) {
      QHostInfo::abortHostLookup(attempt.lookup_id);
      attempt.lookup_id = -1;
    }
    if (attempt.reply && !attempt.reply->isFinished()) {
      attempt.reply->disconnect(&loop_);
      attempt.reply->abort();
      const QUrl &url = attempt.request.url;
      shut_down_connections_to(attempt.addresses, url.port(url.scheme() == u"https" ? 443 : 80));
      cut_short_ = true;
    }
  }

  void drop_unfinished() {
    for (Attempt &attempt : attempts_) {
      if (attempt.state == State::Resolving || attempt.state == State::Requesting) abort(attempt);
    }
    if (cut_short_) {
      owner_.manager_.clearConnectionCache();
      cut_short_ = false;
    }
  }

  HttpsFetcher &owner_;
  const std::chrono::milliseconds head_start_;
  const Usable usable_;
  std::vector<Attempt> attempts_;
  QEventLoop loop_;
  QTimer deadline_timer_;
  QTimer head_start_timer_;
  std::optional<FetchReply> answer_;
  bool over_ = false;  // the race ended on its own, not from outside
  bool cut_short_ = false;
};

HttpsFetcher::HttpsFetcher() {
  // Certificate errors are never ignored: without a handler for sslErrors the
  // reply fails.
  manager_.setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
}

HttpsFetcher::~HttpsFetcher() = default;

QNetworkReply *HttpsFetcher::send(const FetchRequest &request) {
  QNetworkRequest net_request(request.url);
  if (!request.user_agent.isEmpty()) {
    net_request.setHeader(QNetworkRequest::UserAgentHeader, request.user_agent);
  }
  if (!request.post_body.isEmpty() && !request.content_type.isEmpty()) {
    net_request.setHeader(QNetworkRequest::ContentTypeHeader, request.content_type);
  }
  if (!request.follow_redirects) {
    // The reply is the redirect itself; the caller reads where it points.
    net_request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                             QNetworkRequest::ManualRedirectPolicy);
    return request.post_body.isEmpty() ? manager_.get(net_request)
                                       : manager_.post(net_request, request.post_body);
  }
  if (request.post_body.isEmpty()) {
    // A GET carries nothing of the user's: it may follow redirects that stay
    // as safe as the start (https never drops to http).
    net_request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                             QNetworkRequest::NoLessSafeRedirectPolicy);
    return manager_.get(net_request);
  }
  // A POST carries the user's text; a 307 or 308 would send it on to wherever
  // the redirect points, so it may only move within its own origin.
  net_request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                           QNetworkRequest::UserVerifiedRedirectPolicy);
  QNetworkReply *reply = manager_.post(net_request, request.post_body);
  const QUrl origin = request.url;
  QObject::connect(reply, &QNetworkReply::redirected, reply, [reply, origin](const QUrl &target) {
    if (same_origin(origin, target)) {
      emit reply->redirectAllowed();
    } else {
      reply->abort();
    }
  });
  return reply;
}

void HttpsFetcher::stop() {
  stopped_ = true;
  if (waiting_) waiting_->exit();
}

std::optional<FetchReply> HttpsFetcher::fetch(const FetchRequest &request) {
  if (stopped_) return std::nullopt;
  Race race(*this, {request}, request.deadline, request.deadline, {});
  return race.run();
}

std::optional<FetchReply> HttpsFetcher::fetch_first(const MirroredFetch &mirrors,
                                                    const Usable &usable) {
  if (stopped_) return std::nullopt;
  std::vector<FetchRequest> requests;
  for (const QUrl &url : mirrors.urls) {
    requests.push_back(
        {.url = url, .deadline = mirrors.deadline, .max_body_bytes = mirrors.max_body_bytes});
  }
  Race race(*this, std::move(requests), mirrors.head_start, mirrors.deadline, usable);
  return race.run();
}

}  // namespace mirvola
