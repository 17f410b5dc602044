#include "net/https_client.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <optional>
#include <string>
#include <thread>

#include "support/fetch_once.h"
#include "support/hanging_server.h"
#include "support/loopback_server.h"

namespace mirvola {
namespace {

using namespace std::chrono_literals;
using test_support::fetch;
using test_support::LoopbackServer;

// Qt's errors, sorted into what a user can act on.
struct ErrorRow {
  const char *name;
  QNetworkReply::NetworkError error;
  FetchFailure failure;
};

const ErrorRow kErrors[] = {
    {"host not found", QNetworkReply::HostNotFoundError, FetchFailure::NoNetwork},
    {"no route", QNetworkReply::UnknownNetworkError, FetchFailure::NoNetwork},
    {"network down", QNetworkReply::TemporaryNetworkFailureError, FetchFailure::NoNetwork},
    {"refused", QNetworkReply::ConnectionRefusedError, FetchFailure::Refused},
    {"reset or closed", QNetworkReply::RemoteHostClosedError, FetchFailure::Refused},
    {"socket timeout", QNetworkReply::TimeoutError, FetchFailure::TimedOut},
    {"certificate", QNetworkReply::SslHandshakeFailedError, FetchFailure::Certificate},
    {"404", QNetworkReply::ContentNotFoundError, FetchFailure::ServiceError},
    {"500", QNetworkReply::InternalServerError, FetchFailure::ServiceError},
    {"503", QNetworkReply::ServiceUnavailableError, FetchFailure::ServiceError},
    {"other 4xx", QNetworkReply::UnknownContentError, FetchFailure::ServiceError},
    {"broken protocol", QNetworkReply::ProtocolFailure, FetchFailure::Unreadable},
    {"unsafe redirect", QNetworkReply::InsecureRedirectError, FetchFailure::Unreadable},
    {"our own abort", QNetworkReply::OperationCanceledError, FetchFailure::Unreadable},
};

TEST(FetchFailure, QtErrorsMeanWhatTheUserCanDo) {
  for (const ErrorRow &row : kErrors) EXPECT_EQ(failure_of(row.error), row.failure) << row.name;
}

template <typename Server>
QUrl at(const Server &server, const QString &path) {
  QUrl url = server.base_url();
  url.setPath(path);
  return url;
}

TEST(Fetch, GetReturnsStatusAndBody) {
  LoopbackServer server;
  server.reply_with(R"({"usd": "US Dollar"})");
  const auto reply = fetch({.url = at(server, "/list.json")});
  ASSERT_TRUE(reply);
  EXPECT_EQ(reply->http_status, 200);
  EXPECT_EQ(reply->body, R"({"usd": "US Dollar"})");
  const auto seen = server.requests();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].method, "GET");
  EXPECT_EQ(seen[0].target, "/list.json");
  EXPECT_EQ(seen[0].body, "");
}

TEST(Fetch, ErrorStatusStillGivesTheBody) {
  struct Case {
    int status;
    std::string body;
  };
  const Case cases[] = {{404, "not here"},         {400, "bad request"}, {403, "forbidden"},
                        {418, R"({"teapot": 1})"}, {500, "broken"},      {503, "later"}};
  LoopbackServer server;
  for (const Case &c : cases) {
    server.reply_with(c.body, c.status, "text/plain");
    const auto reply = fetch({.url = at(server, "/x")});
    ASSERT_TRUE(reply) << c.status;
    EXPECT_EQ(reply->http_status, c.status);
    EXPECT_EQ(reply->body.toStdString(), c.body) << c.status;
  }
}

TEST(Fetch, RefusedConnectionFailsWithoutWaitingForTheDeadline) {
  const auto deadline = 20s;
  QElapsedTimer clock;
  clock.start();
  EXPECT_FALSE(fetch({.url = test_support::refusing_url(), .deadline = deadline}));
  // Ended by the refusal, not by the deadline.
  EXPECT_LT(clock.elapsed(), std::chrono::milliseconds(deadline).count() / 2);
}

TEST(Fetch, ServerThatNeverAnswersEndsAtTheDeadline) {
  std::atomic<bool> released{false};
  LoopbackServer server([&](const httplib::Request &, httplib::Response &response) {
    while (!released) std::this_thread::sleep_for(10ms);
    response.set_content("too late", "text/plain");
  });
  const auto reply = fetch({.url = at(server, "/slow"), .deadline = 300ms});
  released = true;
  EXPECT_FALSE(reply);
  // The request got through; only the answer was missing.
  EXPECT_EQ(server.requests().size(), 1u);
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST(Fetch, BodyOverTheCapFails) {
  const std::string big(4096, 'x');
  LoopbackServer server([&](const httplib::Request &request, httplib::Response &response) {
    if (request.path == "/chunked") {
      // No Content-Length: the cap has to hold while the bytes arrive.
      response.set_chunked_content_provider("text/plain", [&big](size_t, httplib::DataSink &sink) {
        for (int i = 0; i < 4; ++i) sink.write(big.data(), big.size());
        sink.done();
        return true;
      });
    } else {
      response.set_content(big, "text/plain");
    }
  });
  EXPECT_FALSE(fetch({.url = at(server, "/sized"), .max_body_bytes = 4095}));
  EXPECT_FALSE(fetch({.url = at(server, "/chunked"), .max_body_bytes = 10000}));

  const auto at_cap = fetch({.url = at(server, "/sized"), .max_body_bytes = 4096});
  ASSERT_TRUE(at_cap);
  EXPECT_EQ(at_cap->body.size(), 4096);
  const auto chunked = fetch({.url = at(server, "/chunked"), .max_body_bytes = 4 * 4096});
  ASSERT_TRUE(chunked);
  EXPECT_EQ(chunked->body.size(), 4 * 4096);
}

TEST(Fetch, RedirectOnTheSameSchemeIsFollowed) {
  LoopbackServer server([](const httplib::Request &request, httplib::Response &response) {
    if (request.path == "/old") {
      response.set_redirect("/new");
    } else {
      response.set_content("moved here", "text/plain");
    }
  });
  const auto reply = fetch({.url = at(server, "/old")});
  ASSERT_TRUE(reply);
  EXPECT_EQ(reply->http_status, 200);
  EXPECT_EQ(reply->body, "moved here");
  const auto seen = server.requests();
  // Qt at times sends the first request again, on another connection, while it
  // follows the redirect; the server's threads may log that copy after "/new".
  ASSERT_GE(seen.size(), 2u);
  EXPECT_EQ(seen.front().target, "/old");
  EXPECT_TRUE(std::any_of(seen.begin(), seen.end(),
                          [](const auto &request) { return request.target == "/new"; }));
}

TEST(Fetch, AGetMayBeRedirectedToAnotherHost) {
  // It carries nothing of the user's.
  LoopbackServer elsewhere;
  elsewhere.reply_with("moved away");
  LoopbackServer server([&](const httplib::Request &, httplib::Response &response) {
    response.set_redirect(at(elsewhere, "/there").toString().toStdString(), 307);
  });
  const auto get = fetch({.url = at(server, "/away")});
  ASSERT_TRUE(get);
  EXPECT_EQ(get->body, "moved away");
  ASSERT_EQ(elsewhere.requests().size(), 1u);
  EXPECT_EQ(elsewhere.requests()[0].method, "GET");
}

TEST(Fetch, ARequestThatFollowsNoRedirectGetsTheRedirectAsItsReply) {
  // A GET that carries the user's text in its URL goes nowhere else.
  LoopbackServer elsewhere;
  elsewhere.reply_with("got the text");
  LoopbackServer server([&](const httplib::Request &, httplib::Response &response) {
    response.set_redirect(at(elsewhere, "/sorry/index").toString().toStdString(), 302);
    response.set_content("<a href=\"/sorry/index\">here</a>", "text/html");
  });
  const auto reply = fetch({.url = at(server, "/translate_a/single"),
                            .user_agent = "Agent/1.0",
                            .follow_redirects = false});
  ASSERT_TRUE(reply);
  EXPECT_EQ(reply->http_status, 302);
  EXPECT_EQ(reply->redirect_to, at(elsewhere, "/sorry/index"));
  EXPECT_EQ(reply->body, "<a href=\"/sorry/index\">here</a>");
  EXPECT_TRUE(elsewhere.requests().empty());
  ASSERT_EQ(server.requests().size(), 1u);
  EXPECT_EQ(server.requests()[0].user_agent, "Agent/1.0");
}

TEST(FetchFirst, TheFirstUsableAnswerWinsWhicheverHostItComesFrom) {
  // The preferred host answers late, but before the mirror it let in.
  test_support::HangingServer slow_preferred(1200ms, "preferred");
  test_support::HangingServer slower_mirror(1500ms, "mirror");
  LoopbackServer unusable;
  unusable.reply_with("not this");
  LoopbackServer usable;
  usable.reply_with("this");
  // Made after the servers, so it closes its connections before they stop.
  HttpsFetcher fetcher;
  QElapsedTimer clock;
  clock.start();
  // Whatever the judge reads from the winning reply is what the caller gets.
  auto body = [](const FetchReply &candidate) -> Fetched<QByteArray> { return candidate.body; };
  const auto reply = test_support::wait_for<QByteArray>([&](HttpsFetcher::Done<QByteArray> done) {
    return fetcher.fetch_first<QByteArray>(
        {.urls = {at(slow_preferred, "/x"), at(slower_mirror, "/x")},
         .head_start = 300ms,
         .deadline = 5s},
        body, std::move(done));
  });
  ASSERT_TRUE(reply);
  EXPECT_EQ(*reply, "preferred");
  EXPECT_LT(clock.elapsed(), 1700);
  EXPECT_EQ(slower_mirror.request_targets().size(), 1u);

  // A reply the caller cannot use hands over to the next host at once.
  clock.restart();
  const auto second = test_support::wait_for<int>([&](HttpsFetcher::Done<int> done) {
    return fetcher.fetch_first<int>(
        {.urls = {at(unusable, "/x"), at(usable, "/x")}, .head_start = 5s, .deadline = 8s},
        [](const FetchReply &candidate) -> Fetched<int> {
          if (candidate.body == "this") return int(candidate.body.size());
          return FetchFailure::Unreadable;
        },
        std::move(done));
  });
  ASSERT_TRUE(second);
  EXPECT_EQ(*second, 4);
  EXPECT_LT(clock.elapsed(), 2000);
}

// The environment's proxy is taken before the system's, and no_proxy is
// honoured also for a URL with "@" in its path, as the rate package's has.
TEST(Proxy, TheEnvironmentsProxyAndItsExemptions) {
  LoopbackServer proxy;  // a plain HTTP proxy stand-in: it answers every request itself
  proxy.reply_with("through the proxy", 200, "text/plain");
  LoopbackServer service;
  service.reply_with("direct", 200, "text/plain");
  const QUrl url = at(service, "/npm/@fawazahmed0/currency-api@latest/v1/currencies.json");
  const std::string port = std::to_string(service.port());
  struct Case {
    std::string no_proxy;
    bool direct;
  };
  const Case cases[] = {
      {"", false},
      {"127.0.0.1", true},
      {"localhost, 127.0.0.1:" + port, true},
      {"127.0.0.1:1", false},
      {"*", true},
      {"example.com,.0.0.1", false},
  };
  // Gone again however the test ends.
  struct Unset {
    ~Unset() {
      qunsetenv("http_proxy");
      qunsetenv("no_proxy");
    }
  } unset;
  qputenv("http_proxy", proxy.base_url().toEncoded());
  for (const Case &c : cases) {
    qputenv("no_proxy", QByteArray::fromStdString(c.no_proxy));
    proxy.clear_requests();
    service.clear_requests();
    const auto reply = fetch({.url = url, .deadline = 5s});
    ASSERT_TRUE(reply) << c.no_proxy;
    EXPECT_EQ(reply->body, c.direct ? "direct" : "through the proxy") << c.no_proxy;
    if (c.direct) {
      EXPECT_TRUE(proxy.requests().empty()) << c.no_proxy;
    } else {
      // A proxy is asked for the whole URL.
      ASSERT_EQ(proxy.requests().size(), 1u) << c.no_proxy;
      EXPECT_EQ(proxy.requests()[0].target, url.toEncoded().toStdString());
      EXPECT_TRUE(service.requests().empty()) << c.no_proxy;
    }
  }
}

TEST(Fetch, FailedTlsHandshakeGivesNoReply) {
  // A plain HTTP server cannot complete a TLS handshake; its bytes never
  // count as a body.
  LoopbackServer server;
  server.reply_with("plain text");
  QUrl url = at(server, "/list.json");
  url.setScheme("https");
  EXPECT_FALSE(fetch({.url = url, .deadline = 5s}));
}

TEST(Fetch, ADroppedRequestEndsWithItsConnectionAndNeverReports) {
  // The reply would come, but the request is dropped first.
  test_support::HangingServer server(500ms, R"({"usd": "US Dollar"})");
  HttpsFetcher fetcher;
  bool reported = false;
  auto pending = fetcher.fetch({.url = at(server, "/list.json")},
                               [&](Fetched<FetchReply>) { reported = true; });
  ASSERT_TRUE(QTest::qWaitFor([&] { return server.request_targets().size() == 1; }, 5000));
  pending.reset();
  QTest::qWait(800);  // past the moment the reply would have come
  EXPECT_FALSE(reported);

  // The next request opens a connection of its own, the dropped one being
  // gone, and is answered.
  const auto next = test_support::wait_for<FetchReply>([&](HttpsFetcher::Done<FetchReply> done) {
    return fetcher.fetch({.url = at(server, "/list.json")}, std::move(done));
  });
  ASSERT_TRUE(next);
  EXPECT_EQ(server.connections(), 2);
}

TEST(Fetch, DroppingARequestLeavesAnotherToTheSameHostOnItsConnection) {
  // Both are with the service when one is dropped (a rebuilt screen's request
  // replacing its predecessor's, say); the other's answer still comes.
  test_support::HangingServer server(800ms, R"({"usd": "US Dollar"})");
  HttpsFetcher fetcher;
  std::optional<Fetched<FetchReply>> kept_outcome;
  auto kept = fetcher.fetch({.url = at(server, "/kept.json")},
                            [&](Fetched<FetchReply> outcome) { kept_outcome = outcome; });
  auto dropped = fetcher.fetch({.url = at(server, "/dropped.json")}, [](Fetched<FetchReply>) {});
  ASSERT_TRUE(QTest::qWaitFor([&] { return server.request_targets().size() == 2; }, 5000));
  dropped.reset();

  ASSERT_TRUE(QTest::qWaitFor([&] { return kept_outcome.has_value(); }, 5000));
  ASSERT_TRUE(*kept_outcome) << "failed: " << int(kept_outcome->error().failure);
  EXPECT_EQ((*kept_outcome)->body, R"({"usd": "US Dollar"})");
  EXPECT_EQ(server.connections(), 2);
}

TEST(Fetch, AFetcherThatGoesEndsItsRequestsAndTheirHoldersOutliveIt) {
  test_support::HangingServer server;  // never answers
  std::unique_ptr<PendingFetch> pending;
  bool reported = false;
  {
    HttpsFetcher fetcher;
    pending = fetcher.fetch({.url = at(server, "/list.json")},
                            [&](Fetched<FetchReply>) { reported = true; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.request_targets().size() == 1; }, 5000));
  }
  // Held past its fetcher's end, it reports nothing and goes quietly.
  QCoreApplication::processEvents();
  pending.reset();
  EXPECT_FALSE(reported);
}

}  // namespace
}  // namespace mirvola
