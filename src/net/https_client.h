#pragma once
// Synchronous HTTPS requests: each one waits in a nested event loop for its
// reply, its deadline, or the end of the application. What the user may do
// meanwhile is the caller's business (see shell/network_wait_ui.h).

#include <QByteArray>
#include <QNetworkAccessManager>
#include <QUrl>
#include <chrono>
#include <functional>
#include <optional>
#include <vector>

class QEventLoop;

namespace mirvola {

// The one default wait for a request (or for all hosts of a mirrored one), and
// how long a host may keep its answer back before the next is asked too.
inline constexpr std::chrono::milliseconds kDefaultDeadline{std::chrono::seconds(10)};
inline constexpr std::chrono::milliseconds kDefaultHeadStart{std::chrono::seconds(3)};

struct FetchRequest {
  QUrl url;
  QByteArray post_body = {};     // empty: GET; otherwise POST with this body
  QByteArray content_type = {};  // for POST
  QByteArray user_agent = {};    // empty: Qt's own
  // false: a redirect is handed back as the reply (see FetchReply::redirect_to)
  bool follow_redirects = true;
  std::chrono::milliseconds deadline = kDefaultDeadline;  // the whole request
  qint64 max_body_bytes = 8 * 1024 * 1024;
};

// HTTP status policy. The fetcher never judges a status: any reply that came
// back whole is a reply, and each client judges it by what it needs.
// - The rate service's client takes any reply whose body holds what was asked
//   (the currency list, or rates named by the requested code:
//   parse_currency_list, has_rates_of). Those bodies name what they answer, so
//   an error page cannot pass for them, and a status adds nothing.
// - The translation client takes only 200 (read_translate_reply): its reply
//   shape is loose (any array of strings), so a refusal (429, 5xx) whose body
//   happens to have that shape must not be shown as a translation.
struct FetchReply {
  int http_status = 0;
  QByteArray body;
  QUrl redirect_to = {};  // where a redirect that was not followed points
};

// The same resource on several hosts, asked in order for one answer.
struct MirroredFetch {
  std::vector<QUrl> urls;  // the preferred host first
  // How long one host may keep its answer back before the next is asked too.
  // A host that fails (refused, an unusable reply) hands over at once.
  std::chrono::milliseconds head_start = kDefaultHeadStart;
  std::chrono::milliseconds deadline = kDefaultDeadline;  // all hosts together
  qint64 max_body_bytes = 8 * 1024 * 1024;
};

// Owns one network access manager, so that later requests to a host reuse the
// open connection (and its TLS session) instead of resolving, connecting and
// shaking hands again. Certificates are verified on every request.
//
// Redirects: a GET follows them while they stay on HTTPS (or on the scheme it
// started with); a POST only within its own scheme, host and port, so the text
// it carries never reaches a host it was not meant for; a request that asks
// for none follows none.
class HttpsFetcher {
 public:
  using Usable = std::function<bool(const FetchReply &)>;

  HttpsFetcher();
  ~HttpsFetcher();
  HttpsFetcher(const HttpsFetcher &) = delete;
  HttpsFetcher &operator=(const HttpsFetcher &) = delete;

  // std::nullopt: no connection, deadline passed, TLS failure, a redirect that
  // is refused, a body over max_body_bytes, or a wait that ended early (the
  // application is quitting, or stop() was called); never a partial body. An
  // HTTP error status still gives a reply: the caller decides what the body
  // means. Once stopped, no request is sent any more.
  std::optional<FetchReply> fetch(const FetchRequest &request);

  // GETs from the hosts of `mirrors` and gives the first reply that `usable`
  // accepts (std::nullopt when none does in time). The first host is asked at
  // once; the next one as soon as every earlier one has failed, or once the
  // last one asked has had its head start, whichever comes first. Replies still
  // on their way when the answer is known are dropped with their connections.
  std::optional<FetchReply> fetch_first(const MirroredFetch &mirrors, const Usable &usable);

  // Aborts the request now waiting, if any, and refuses every later one.
  void stop();
  bool stopped() const { return stopped_; }

 private:
  struct Attempt;
  class Race;
  QNetworkReply *send(const FetchRequest &request);

  QNetworkAccessManager manager_;
  QEventLoop *waiting_ = nullptr;
  bool stopped_ = false;
};

}  // namespace mirvola
