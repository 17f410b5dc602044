#pragma once
// HTTPS requests that never block: each one reports once, through the
// callback it was given, with its reply or the reason it failed. Whoever
// holds a request's PendingFetch owns the wait; dropping it cancels.

#include <QByteArray>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QUrl>
#include <any>
#include <chrono>
#include <functional>
#include <memory>
#include <vector>

#include "net/fetch_failure.h"

namespace mirvola {

// The one default wait for a request (or for all hosts of a mirrored one), and
// how long a host may keep its answer back before the next is asked too.
inline constexpr std::chrono::milliseconds kDefaultDeadline{std::chrono::seconds(10)};
inline constexpr std::chrono::milliseconds kDefaultHeadStart{std::chrono::seconds(3)};

// The reason for a reply that ended with Qt's `error`. An error Qt gives for
// an HTTP status is a ServiceError.
FetchFailure failure_of(QNetworkReply::NetworkError error);

struct FetchRequest {
  QUrl url;
  QByteArray user_agent = {};  // empty: Qt's own
  // false: a redirect is handed back as the reply (see FetchReply::redirect_to)
  bool follow_redirects = true;
  std::chrono::milliseconds deadline = kDefaultDeadline;  // the whole request
  qint64 max_body_bytes = 8 * 1024 * 1024;
};

// HTTP status policy. The fetcher never judges a status: any reply that came
// back whole is a reply, and each client's judge reads it by what it needs.
// - The rate service's client takes any reply whose body holds what was asked
//   (the currency list, or rates named by the requested code:
//   parse_currency_list, read_rates_of). Those bodies name what they answer,
//   so an error page cannot pass for them, and a status adds nothing.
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

// A request (or a race of requests) under way. Destroying it drops every
// request it made with its connection, and its callback is never called.
class PendingFetch {
 public:
  virtual ~PendingFetch() = default;
  virtual bool finished() const = 0;
};

// Owns one network access manager, so that later requests to a host reuse the
// open connection (and its TLS session) instead of resolving, connecting and
// shaking hands again. Certificates are verified on every request. Every
// request speaks HTTP/1.1: its parsing is bounded in time and memory, where
// Qt's HTTP/2 lets a small hostile reply hold the thread or grow without end.
//
// Every request is a GET. Redirects: a request follows them while they stay on
// HTTPS (or on the scheme it started with); a request that asks for none
// follows none, so a text carried in its URL never reaches another host.
class HttpsFetcher {
 public:
  // Reads a reply that came back whole, once: what it holds, or why it is no
  // answer (a failure given without a status takes the reply's).
  template <typename T>
  using Judge = std::function<Fetched<T>(const FetchReply &)>;
  // Called once, from the event loop, never from inside the call that asked.
  template <typename T>
  using Done = std::function<void(Fetched<T>)>;

  HttpsFetcher();
  // Requests still under way are dropped with their connections at once.
  ~HttpsFetcher();
  HttpsFetcher(const HttpsFetcher &) = delete;
  HttpsFetcher &operator=(const HttpsFetcher &) = delete;

  // A failure: no connection, deadline passed, TLS failure, a redirect that is
  // refused, a body over max_body_bytes or one cut short; never a partial
  // body. An HTTP error status still gives a reply unless `judge` refuses it.
  template <typename T>
  [[nodiscard]] std::unique_ptr<PendingFetch> fetch(const FetchRequest &request, Judge<T> judge,
                                                    Done<T> done) {
    return race({request}, request.deadline, request.deadline, erase(std::move(judge)),
                erase(std::move(done)));
  }
  // The reply as it came.
  [[nodiscard]] std::unique_ptr<PendingFetch> fetch(const FetchRequest &request,
                                                    Done<FetchReply> done);

  // GETs from the hosts of `mirrors` and gives what the first reply that
  // `judge` accepts holds. The first host is asked at once; the next one as
  // soon as every earlier one has failed, or once the last one asked has had
  // its head start, whichever comes first. Replies still on their way when the
  // answer is known are dropped with their connections. When every host
  // fails, the reason is the preferred host's (or the deadline's).
  template <typename T>
  [[nodiscard]] std::unique_ptr<PendingFetch> fetch_first(const MirroredFetch &mirrors,
                                                          Judge<T> judge, Done<T> done) {
    return race(requests_of(mirrors), mirrors.head_start, mirrors.deadline, erase(std::move(judge)),
                erase(std::move(done)));
  }

 private:
  struct Attempt;
  class Race;
  // The race itself knows no value type: what a judge reads travels as std::any.
  using AnyJudge = Judge<std::any>;
  using AnyDone = Done<std::any>;

  template <typename T>
  static AnyJudge erase(Judge<T> judge) {
    return [judge = std::move(judge)](const FetchReply &reply) -> Fetched<std::any> {
      Fetched<T> read = judge(reply);
      if (!read) return read.error();
      return std::any(std::move(*read));
    };
  }
  template <typename T>
  static AnyDone erase(Done<T> done) {
    return [done = std::move(done)](Fetched<std::any> outcome) {
      if (!outcome) {
        done(outcome.error());
        return;
      }
      done(std::any_cast<T>(std::move(*outcome)));
    };
  }
  static std::vector<FetchRequest> requests_of(const MirroredFetch &mirrors);
  std::unique_ptr<PendingFetch> race(std::vector<FetchRequest> requests,
                                     std::chrono::milliseconds head_start,
                                     std::chrono::milliseconds deadline, AnyJudge judge,
                                     AnyDone done);
  QNetworkReply *send(const FetchRequest &request);
  void clear_connections_soon();

  QNetworkAccessManager manager_;
  std::vector<Race *> races_;  // under way
};

}  // namespace mirvola
