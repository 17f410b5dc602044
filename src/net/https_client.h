#pragma once
// Synchronous HTTPS requests: each one waits in a nested event loop for its
// reply, its deadline, or the end of the application. What the user may do
// meanwhile is the caller's business (see shell/network_wait_ui.h).

#include <QByteArray>
#include <QNetworkAccessManager>
#include <QUrl>
#include <chrono>
#include <optional>

class QEventLoop;

namespace mirvola {

struct FetchRequest {
  QUrl url;
  QByteArray post_body;     // empty: GET; otherwise POST with this body
  QByteArray content_type;  // for POST
  std::chrono::milliseconds deadline{std::chrono::seconds(10)};  // the whole request
  qint64 max_body_bytes = 8 * 1024 * 1024;
};

struct FetchReply {
  int http_status = 0;
  QByteArray body;
};

// Owns one network access manager, so that later requests to a host reuse the
// open connection (and its TLS session) instead of resolving, connecting and
// shaking hands again. Certificates are verified on every request.
class HttpsFetcher {
 public:
  HttpsFetcher();
  HttpsFetcher(const HttpsFetcher &) = delete;
  HttpsFetcher &operator=(const HttpsFetcher &) = delete;

  // std::nullopt: no connection, deadline passed, TLS failure, a redirect that
  // leaves HTTPS, a body over max_body_bytes, or a wait that ended early (the
  // application is quitting, or stop() was called); never a partial body. An
  // HTTP error status still gives a reply: the caller decides what the body
  // means. Once stopped, no request is sent any more.
  std::optional<FetchReply> fetch(const FetchRequest &request);

  // Aborts the request now waiting, if any, and refuses every later one.
  void stop();
  bool stopped() const { return stopped_; }

 private:
  enum class Lookup { Resolves, Fails, EndedEarly };
  // Whether the host of `url` has an address, asked for at most `deadline`.
  Lookup resolve_host(const QUrl &url, std::chrono::milliseconds deadline);
  void wait_in(QEventLoop &loop);

  QNetworkAccessManager manager_;
  QEventLoop *waiting_ = nullptr;
  bool stopped_ = false;
};

// One request on a manager of its own.
std::optional<FetchReply> fetch(const FetchRequest &request);

}  // namespace mirvola
