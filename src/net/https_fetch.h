#pragma once
// One synchronous HTTPS request. While it waits the window keeps painting and
// shows a busy cursor, but no user input is handled, so no click can re-enter
// a half-built screen.

#include <QByteArray>
#include <QUrl>

#include <chrono>
#include <optional>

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

// std::nullopt: no connection, deadline passed, TLS failure, a redirect that
// leaves HTTPS, or a body over max_body_bytes. An HTTP error status still
// gives a reply: the caller decides what the body means.
std::optional<FetchReply> fetch(const FetchRequest &request);

}  // namespace mirvola
