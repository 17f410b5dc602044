#include "net/https_client.h"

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
#include <optional>
#include <utility>

#include "net/proxy_rules.h"

#if defined(Q_OS_LINUX)
#include <arpa/inet.h>
#include <dirent.h>
#include <netinet/in.h>
#include <sys/socket.h>
#endif

namespace mirvola {

namespace {

struct ErrorReason {
  QNetworkReply::NetworkError error;
  FetchFailure failure;
};

// Errors Qt gives without any answer from the service, and what they mean to
// the user. Anything else a finished reply can end with (a redirect that is
// refused, a protocol breach, a body over its cap) is a reply that could not be read.
constexpr ErrorReason kErrorReasons[] = {
    {QNetworkReply::HostNotFoundError, FetchFailure::NoNetwork},
    {QNetworkReply::TemporaryNetworkFailureError, FetchFailure::NoNetwork},
    {QNetworkReply::NetworkSessionFailedError, FetchFailure::NoNetwork},
    {QNetworkReply::UnknownNetworkError, FetchFailure::NoNetwork},
    {QNetworkReply::ProxyNotFoundError, FetchFailure::NoNetwork},
    {QNetworkReply::ProxyConnectionRefusedError, FetchFailure::NoNetwork},
    {QNetworkReply::ProxyConnectionClosedError, FetchFailure::NoNetwork},
    {QNetworkReply::ProxyTimeoutError, FetchFailure::NoNetwork},
    {QNetworkReply::ConnectionRefusedError, FetchFailure::Refused},
    {QNetworkReply::RemoteHostClosedError, FetchFailure::Refused},
    {QNetworkReply::TimeoutError, FetchFailure::TimedOut},
    {QNetworkReply::SslHandshakeFailedError, FetchFailure::Certificate},
    // Errors Qt reports for a status line of 4xx or 5xx.
    {QNetworkReply::ProtocolInvalidOperationError, FetchFailure::ServiceError},
    {QNetworkReply::AuthenticationRequiredError, FetchFailure::ServiceError},
    {QNetworkReply::ContentAccessDenied, FetchFailure::ServiceError},
    {QNetworkReply::ContentNotFoundError, FetchFailure::ServiceError},
    {QNetworkReply::ContentOperationNotPermittedError, FetchFailure::ServiceError},
    {QNetworkReply::ContentConflictError, FetchFailure::ServiceError},
    {QNetworkReply::ContentGoneError, FetchFailure::ServiceError},
    {QNetworkReply::UnknownContentError, FetchFailure::ServiceError},
    {QNetworkReply::InternalServerError, FetchFailure::ServiceError},
    {QNetworkReply::OperationNotImplementedError, FetchFailure::ServiceError},
    {QNetworkReply::ServiceUnavailableError, FetchFailure::ServiceError},
    {QNetworkReply::UnknownServerError, FetchFailure::ServiceError},
};

// Whether `error` is Qt's word for an HTTP error status the server did send.
bool is_status_error(QNetworkReply::NetworkError error, const QNetworkReply &reply) {
  return failure_of(error) == FetchFailure::ServiceError &&
         reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid();
}

// The environment's proxies (proxy_rules.h) before the system's, or the
// application's where one is set.
class EnvironmentFirst : public QNetworkProxyFactory {
 public:
  QList<QNetworkProxy> queryProxy(const QNetworkProxyQuery &query) override {
    const QUrl url = query.url();
    const ProxyChoice choice = proxy_for(proxy_environment(), url.scheme(), url.host(),
                                         url.port(url.scheme() == u"https" ? 443 : 80));
    switch (choice.route) {
      case ProxyChoice::Route::Direct:
        return {QNetworkProxy::NoProxy};
      case ProxyChoice::Route::Through: {
        const ProxyServer &server = choice.proxy;
        return {QNetworkProxy(server.kind == ProxyServer::Kind::Socks5 ? QNetworkProxy::Socks5Proxy
                                                                       : QNetworkProxy::HttpProxy,
                              server.host, static_cast<quint16>(server.port), server.user,
                              server.password)};
      }
      case ProxyChoice::Route::AskSystem:
        break;
    }
    return QNetworkProxyFactory::proxyForQuery(query);
  }
};

// Whether the host needs a name lookup before a connection can open. A host
// given as an address, or one a proxy resolves, does not.
bool needs_lookup(QNetworkAccessManager &manager, const QUrl &url) {
  if (!QHostAddress(url.host()).isNull()) return false;
  const QList<QNetworkProxy> proxies = manager.proxyFactory()->queryProxy(QNetworkProxyQuery(url));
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

FetchFailure failure_of(QNetworkReply::NetworkError error) {
  const auto found = std::find_if(std::begin(kErrorReasons), std::end(kErrorReasons),
                                  [error](const ErrorReason &row) { return row.error == error; });
  return found == std::end(kErrorReasons) ? FetchFailure::Unreadable : found->failure;
}

// One request of a race, from its host lookup to its reply.
struct HttpsFetcher::Attempt {
  enum class State { NotStarted, Resolving, Requesting, Failed, Answered };

  FetchRequest request;
  State state = State::NotStarted;
  int lookup_id = -1;
  QList<QHostAddress> addresses = {};  // where its connection goes, when known
  std::unique_ptr<QNetworkReply> reply = {};
  QByteArray body = {};
  FetchFailure failure = FetchFailure::Unreadable;  // once Failed
  int http_status = 0;
  // Its headers came: Qt's network thread may be stuck in its body now.
  bool in_body = false;
};

// Runs requests for one answer, as described at fetch_first(); a single
// request is a race of one. Everything it hears goes through `context_`, so
// nothing reaches a race that is gone.
class HttpsFetcher::Race : public PendingFetch {
 public:
  Race(HttpsFetcher &owner, std::vector<FetchRequest> requests,
       std::chrono::milliseconds head_start, std::chrono::milliseconds deadline, AnyJudge judge,
       AnyDone done)
      : owner_(&owner), head_start_(head_start), judge_(std::move(judge)), done_(std::move(done)) {
    for (FetchRequest &request : requests) attempts_.push_back({.request = std::move(request)});
    owner_->races_.push_back(this);
    deadline_timer_.setSingleShot(true);
    deadline_timer_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&deadline_timer_, &QTimer::timeout, &context_,
                     [this] { finish(FetchFailure::TimedOut, 0); });
    head_start_timer_.setSingleShot(true);
    QObject::connect(&head_start_timer_, &QTimer::timeout, &context_, [this] { start_next(); });
    deadline_timer_.start(std::max<std::chrono::milliseconds>(deadline, {}));
    start_next();
  }

  ~Race() override {
    if (!owner_) return;
    drop_unfinished();
    std::erase(owner_->races_, this);
  }

  bool finished() const override { return over_; }
  bool in_flight() const { return !over_; }

  // The fetcher is going: every request ends now, without a word.
  void abandon() {
    done_ = {};
    finish(FetchFailure::Refused, 0);
    for (Attempt &attempt : attempts_) attempt.reply.reset();
    owner_ = nullptr;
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
    if (!needs_lookup(owner_->manager_, attempt.request.url)) {
      send(attempt);
      return;
    }
    attempt.state = State::Resolving;
    Attempt *const target = &attempt;
    attempt.lookup_id = QHostInfo::lookupHost(
        attempt.request.url.host(), &context_, [this, target](const QHostInfo &info) {
          if (target->state != State::Resolving) return;
          target->lookup_id = -1;
          if (info.error() == QHostInfo::NoError && !info.addresses().isEmpty()) {
            target->addresses = info.addresses();
            send(*target);
          } else {
            fail(*target, FetchFailure::NoNetwork);
          }
        });
  }

  void send(Attempt &attempt) {
    if (over_) return;
    attempt.state = State::Requesting;
    attempt.reply.reset(owner_->send(attempt.request));
    QNetworkReply *const reply = attempt.reply.get();
    Attempt *const target = &attempt;
    const qint64 cap = attempt.request.max_body_bytes;
    // Read as the bytes arrive so an oversized body is stopped early, not buffered.
    QObject::connect(reply, &QNetworkReply::metaDataChanged, &context_, [this, target, cap] {
      target->in_body = true;
      const QVariant length = target->reply->header(QNetworkRequest::ContentLengthHeader);
      if (length.isValid() && length.toLongLong() > cap) fail(*target, FetchFailure::Unreadable);
    });
    QObject::connect(reply, &QNetworkReply::readyRead, &context_, [this, target, cap] {
      target->body += target->reply->readAll();
      if (target->body.size() > cap) fail(*target, FetchFailure::Unreadable);
    });
    // A reply that cannot go on (a broken chunk, a connection closed under
    // it) reports its error before it finishes; it is over then.
    QObject::connect(reply, &QNetworkReply::errorOccurred, &context_,
                     [this, target](QNetworkReply::NetworkError error) {
                       // An error status comes with a body, which finished() brings.
                       if (!is_status_error(error, *target->reply)) answered(*target);
                     });
    QObject::connect(reply, &QNetworkReply::finished, &context_,
                     [this, target] { answered(*target); });
    if (reply->isFinished()) answered(attempt);
  }

  void answered(Attempt &attempt) {
    if (attempt.state != State::Requesting) return;
    QNetworkReply *const reply = attempt.reply.get();
    if (reply->isOpen()) attempt.body += reply->readAll();
    const QNetworkReply::NetworkError error = reply->error();
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (attempt.body.size() > attempt.request.max_body_bytes) {
      fail(attempt, FetchFailure::Unreadable);
      return;
    }
    // The server did answer with an error status: the body is handed on with
    // it, and the judge decides what it means.
    if (error != QNetworkReply::NoError && !is_status_error(error, *reply)) {
      fail(attempt, failure_of(error), status.toInt());
      return;
    }
    const QVariant redirect = reply->attribute(QNetworkRequest::RedirectionTargetAttribute);
    FetchReply candidate{status.toInt(), std::move(attempt.body),
                         redirect.isValid() ? reply->url().resolved(redirect.toUrl()) : QUrl()};
    Fetched<std::any> read = judge_(candidate);
    if (!read) {
      const FetchError refused = read.error();
      fail(attempt, refused.failure,
           refused.http_status != 0 ? refused.http_status : candidate.http_status);
      return;
    }
    attempt.state = State::Answered;
    answer_ = std::move(*read);
    finish(FetchFailure::Unreadable, 0);
  }

  void fail(Attempt &attempt, FetchFailure failure, int http_status = 0) {
    if (attempt.state == State::Failed) return;
    abort(attempt);
    attempt.state = State::Failed;
    attempt.failure = failure;
    attempt.http_status = http_status;
    const bool all_failed = std::all_of(attempts_.begin(), attempts_.end(),
                                        [](const Attempt &a) { return a.state == State::Failed; });
    if (all_failed) {
      // The preferred host's reason: the others only stand in for it.
      finish(attempts_.front().failure, attempts_.front().http_status);
      return;
    }
    const bool others_pending =
        std::any_of(attempts_.begin(), attempts_.end(), [](const Attempt &a) {
          return a.state == State::Resolving || a.state == State::Requesting;
        });
    if (!others_pending) start_next();
  }

  // Ends the race with its answer, or with `failure` when there is none, and
  // tells the caller from the event loop: never from inside fetch(), and
  // never once this race is gone.
  void finish(FetchFailure failure, int http_status) {
    if (over_) return;
    over_ = true;
    head_start_timer_.stop();
    deadline_timer_.stop();
    Fetched<std::any> outcome =
        answer_ ? Fetched<std::any>(std::move(*answer_)) : FetchError{failure, http_status};
    answer_.reset();
    drop_unfinished();
    if (!done_) return;
    QTimer::singleShot(0, &context_, [this, outcome = std::move(outcome)]() mutable {
      // The caller may drop this race from its callback: nothing of it is used after.
      const AnyDone done = std::move(done_);
      done_ = {};
      done(std::move(outcome));
    });
  }

  // Stops an attempt where it is. Qt closes the connection of a reply it
  // aborts; one cut short in its body may still have an endless body arriving
  // that holds Qt's network thread, so the connections to its host are shut
  // down under it and the next request opens a fresh one. That shutdown takes
  // every connection to the host, so it is kept for that case: a request
  // still waiting for its headers (another race's, or the one that replaces
  // this) keeps its connection.
  void abort(Attempt &attempt) {
    if (attempt.state == State::Resolving && attempt.lookup_id >= 0) {
      QHostInfo::abortHostLookup(attempt.lookup_id);
      attempt.lookup_id = -1;
    }
    if (attempt.reply) {
      attempt.reply->disconnect(&context_);
      // A reply that reported its error is over, its connection closed by Qt.
      if (!attempt.reply->isFinished() && attempt.reply->error() == QNetworkReply::NoError) {
        attempt.reply->abort();
        if (attempt.in_body) {
          const QUrl &url = attempt.request.url;
          shut_down_connections_to(attempt.addresses,
                                   url.port(url.scheme() == u"https" ? 443 : 80));
          cut_short_ = true;
        }
      }
    }
  }

  void drop_unfinished() {
    for (Attempt &attempt : attempts_) {
      if (attempt.state == State::Resolving || attempt.state == State::Requesting) {
        abort(attempt);
        attempt.state = State::Failed;
      }
    }
    if (cut_short_ && owner_) {
      owner_->clear_connections_soon();
      cut_short_ = false;
    }
  }

  HttpsFetcher *owner_;
  const std::chrono::milliseconds head_start_;
  const AnyJudge judge_;
  AnyDone done_;
  std::vector<Attempt> attempts_;
  QTimer deadline_timer_;
  QTimer head_start_timer_;
  std::optional<std::any> answer_;  // what the judge read from the accepted reply
  bool over_ = false;
  bool cut_short_ = false;
  QObject context_;  // last member: it goes first, and with it every connection
};

HttpsFetcher::HttpsFetcher() {
  // Certificate errors are never ignored: without a handler for sslErrors the
  // reply fails.
  manager_.setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
  manager_.setProxyFactory(new EnvironmentFirst);
}

HttpsFetcher::~HttpsFetcher() {
  // Whoever holds a race may outlive the fetcher; it is cut loose here.
  for (Race *race : std::exchange(races_, {})) race->abandon();
}

QNetworkReply *HttpsFetcher::send(const FetchRequest &request) {
  QNetworkRequest net_request(request.url);
  // HTTP/1.1 only: Qt's HTTP/2 lets a small reply's header block or a frame
  // flood cost time and memory without bound, where HTTP/1.1's are bounded.
  net_request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
  if (!request.user_agent.isEmpty()) {
    net_request.setHeader(QNetworkRequest::UserAgentHeader, request.user_agent);
  }
  // A request may follow redirects that stay as safe as the start (https never
  // drops to http); one whose URL carries the user's text follows none and
  // gets the redirect as its reply.
  net_request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                           request.follow_redirects ? QNetworkRequest::NoLessSafeRedirectPolicy
                                                    : QNetworkRequest::ManualRedirectPolicy);
  return manager_.get(net_request);
}

// Not from inside a reply's signal, which may be where a request was cut
// short, and not while another tool's request is under way on a connection
// that is sound: the cut connection itself is already shut down.
void HttpsFetcher::clear_connections_soon() {
  QTimer::singleShot(0, &manager_, [this] {
    const bool idle = std::none_of(races_.begin(), races_.end(),
                                   [](const Race *race) { return race->in_flight(); });
    if (idle) manager_.clearConnectionCache();
  });
}

std::unique_ptr<PendingFetch> HttpsFetcher::fetch(const FetchRequest &request,
                                                  Done<FetchReply> done) {
  return fetch<FetchReply>(
      request, [](const FetchReply &reply) -> Fetched<FetchReply> { return reply; },
      std::move(done));
}

std::vector<FetchRequest> HttpsFetcher::requests_of(const MirroredFetch &mirrors) {
  std::vector<FetchRequest> requests;
  for (const QUrl &url : mirrors.urls) {
    requests.push_back(
        {.url = url, .deadline = mirrors.deadline, .max_body_bytes = mirrors.max_body_bytes});
  }
  return requests;
}

std::unique_ptr<PendingFetch> HttpsFetcher::race(std::vector<FetchRequest> requests,
                                                 std::chrono::milliseconds head_start,
                                                 std::chrono::milliseconds deadline, AnyJudge judge,
                                                 AnyDone done) {
  return std::make_unique<Race>(*this, std::move(requests), head_start, deadline, std::move(judge),
                                std::move(done));
}

}  // namespace mirvola
