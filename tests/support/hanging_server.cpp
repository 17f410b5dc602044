#include "support/hanging_server.h"

#include <cctype>
#include <stdexcept>

#include "support/sockets.h"

namespace mirvola::test_support {

namespace {

constexpr int kPollMs = 20;  // how often waiting threads look at the stop flag

// Bytes of one request, once its head and body have arrived; 0 while incomplete.
size_t complete_request(const std::string &buffer) {
  const size_t head_end = buffer.find("\r\n\r\n");
  if (head_end == std::string::npos) return 0;
  size_t body_length = 0;
  std::string head = buffer.substr(0, head_end);
  for (char &c : head) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  const size_t field = head.find("\r\ncontent-length:");
  if (field != std::string::npos) body_length = std::stoul(head.substr(field + 17));
  const size_t total = head_end + 4 + body_length;
  return buffer.size() >= total ? total : 0;
}

}  // namespace

HangingServer::HangingServer(std::optional<std::chrono::milliseconds> answer_after,
                             std::string body)
    : answer_after_(answer_after), body_(std::move(body)) {
  listener_ = open_tcp_socket();
  if (listener_ == kNoSocket) throw std::runtime_error("hanging server: socket");
  sockaddr_in address = loopback_address();
  if (::bind(listener_, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0 ||
      ::listen(listener_, 64) != 0) {
    close_socket(listener_);
    throw std::runtime_error("hanging server: bind");
  }
  socklen_t length = sizeof address;
  ::getsockname(listener_, reinterpret_cast<sockaddr *>(&address), &length);
  port_ = ntohs(address.sin_port);
  acceptor_ = std::thread([this] { accept_loop(); });
}

HangingServer::~HangingServer() {
  stopping_ = true;
  acceptor_.join();
  {
    std::lock_guard lock(mutex_);
    for (Connection &connection : connections_open_) ::shutdown(connection.socket, kShutBoth);
  }
  // The acceptor is gone: nothing adds to the list any more.
  for (Connection &connection : connections_open_) {
    connection.worker.join();
    close_socket(connection.socket);
  }
  close_socket(listener_);
}

void HangingServer::answer(std::optional<std::chrono::milliseconds> after, std::string body) {
  std::lock_guard lock(mutex_);
  answer_after_ = after;
  body_ = std::move(body);
}

QUrl HangingServer::base_url() const {
  return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(port_));
}

void HangingServer::stream_endless_chunk_size_line() { endless_chunk_line_ = true; }

// About 800 KB a second: enough to keep a reader busy, little enough to leave
// the machine to the test.
void HangingServer::stream_digits(NativeSocket socket) {
  const std::string head =
      "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n"
      "Transfer-Encoding: chunked\r\n\r\n";
  if (::send(socket, head.data(), static_cast<int>(head.size()), kSendFlags) < 0) return;
  const std::string digits(4096, '1');
  while (!stopping_) {
    // The client has nothing more to send: a readable socket means it closed
    // its end (or reset the connection).
    pollfd closed{socket, POLLIN, 0};
    char byte;
    const bool client_closed = poll_sockets(&closed, 1, 0) > 0 && ::recv(socket, &byte, 1, 0) <= 0;
    if (client_closed ||
        ::send(socket, digits.data(), static_cast<int>(digits.size()), kSendFlags) < 0) {
      ++dropped_by_client_;
      return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

std::vector<std::string> HangingServer::request_targets() const {
  std::lock_guard lock(mutex_);
  return targets_;
}

void HangingServer::accept_loop() {
  while (!stopping_) {
    pollfd ready{listener_, POLLIN, 0};
    if (poll_sockets(&ready, 1, kPollMs) <= 0) continue;
    const NativeSocket socket = accept_connection(listener_);
    if (socket == kNoSocket) continue;
    ++connections_;
    reap_closed_connections();
    std::lock_guard lock(mutex_);
    Connection &connection = connections_open_.emplace_back(socket);
    connection.worker = std::thread([this, &connection] {
      serve(connection.socket);
      connection.over = true;
    });
  }
}

// Joins the threads of connections that are over and only then closes their
// sockets, so a number is never reused while its thread still reads it.
void HangingServer::reap_closed_connections() {
  std::list<Connection> over;
  {
    std::lock_guard lock(mutex_);
    for (auto it = connections_open_.begin(); it != connections_open_.end();) {
      const auto next = std::next(it);
      if (it->over) over.splice(over.end(), connections_open_, it);
      it = next;
    }
  }
  for (Connection &connection : over) {
    connection.worker.join();
    close_socket(connection.socket);
  }
}

void HangingServer::serve(NativeSocket socket) {
  std::string buffer;
  char chunk[4096];
  while (!stopping_) {
    pollfd ready{socket, POLLIN, 0};
    if (poll_sockets(&ready, 1, kPollMs) <= 0) continue;
    const auto got = ::recv(socket, chunk, static_cast<int>(sizeof chunk), 0);
    if (got <= 0) return;  // the client closed the connection
    buffer.append(chunk, static_cast<size_t>(got));

    while (const size_t size = complete_request(buffer)) {
      const std::string request = buffer.substr(0, size);
      buffer.erase(0, size);
      std::optional<std::chrono::milliseconds> after;
      std::string body;
      {
        std::lock_guard lock(mutex_);
        const size_t start = request.find(' ') + 1;
        targets_.push_back(request.substr(start, request.find(' ', start) - start));
        after = answer_after_;
        body = body_;
      }
      if (endless_chunk_line_) {
        stream_digits(socket);
        return;
      }
      if (!after) continue;  // never answers: the client waits on
      const auto due = std::chrono::steady_clock::now() + *after;
      while (!stopping_ && std::chrono::steady_clock::now() < due) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
      }
      const std::string reply =
          "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n"
          "Connection: keep-alive\r\nContent-Length: " +
          std::to_string(body.size()) + "\r\n\r\n" + body;
      ::send(socket, reply.data(), static_cast<int>(reply.size()), kSendFlags);
    }
  }
}

}  // namespace mirvola::test_support
