#pragma once
// A loopback HTTP service that plays a network that hangs: it accepts every
// connection and reads every request, then answers each one late, or never.
// It counts connections and requests, so tests can see what was sent.

#include <QUrl>
#include <atomic>
#include <chrono>
#include <list>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "support/native_socket.h"

namespace mirvola::test_support {

class HangingServer {
 public:
  // answer_after: std::nullopt never answers; otherwise each request gets
  // `body` (status 200, JSON, keep-alive) that long after it arrived.
  explicit HangingServer(std::optional<std::chrono::milliseconds> answer_after = std::nullopt,
                         std::string body = "{}");
  ~HangingServer();
  HangingServer(const HangingServer &) = delete;
  HangingServer &operator=(const HangingServer &) = delete;

  void answer(std::optional<std::chrono::milliseconds> after, std::string body);

  // From now on, each request gets a chunked reply whose first chunk-size line
  // never ends: hex digits keep coming until the client drops the connection.
  void stream_endless_chunk_size_line();
  // Connections that the client closed while this server was still sending.
  int dropped_by_client() const { return dropped_by_client_; }

  QUrl base_url() const;  // "http://127.0.0.1:<port>"
  int connections() const { return connections_; }
  std::vector<std::string> request_targets() const;  // request lines' targets, in order

 private:
  void accept_loop();
  void serve(NativeSocket socket);
  void stream_digits(NativeSocket socket);

  NativeSocket listener_;
  int port_ = 0;
  std::atomic<bool> stopping_{false};
  std::atomic<int> connections_{0};
  std::atomic<int> dropped_by_client_{0};
  std::atomic<bool> endless_chunk_line_{false};
  mutable std::mutex mutex_;
  std::optional<std::chrono::milliseconds> answer_after_;
  std::string body_;
  std::vector<std::string> targets_;
  // One per connection the client still holds open. A connection the client
  // closed is reaped at the next accept, so hundreds of dropped requests do
  // not keep a socket and a thread's stack each.
  struct Connection {
    explicit Connection(NativeSocket accepted) : socket(accepted) {}
    NativeSocket socket;
    std::atomic<bool> over{false};
    std::thread worker;
  };
  void reap_closed_connections();
  std::list<Connection> connections_open_;  // guarded by mutex_
  std::thread acceptor_;
};

}  // namespace mirvola::test_support
