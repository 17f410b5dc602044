#pragma once
// A real HTTP server on 127.0.0.1 in a thread of its own, playing an outside
// service for one test. The reply is whatever the current handler writes.

#include <QUrl>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "support/closed_port.h"

namespace httplib {
struct Request;
struct Response;
class Server;
}  // namespace httplib

namespace mirvola::test_support {

struct SeenRequest {
  std::string method;
  std::string target;  // as sent on the request line, still percent-encoded
  std::string path;    // decoded
  std::string body;
  std::string content_type;
  // Query and form fields, decoded as a form decoder does ("+" is a space).
  std::multimap<std::string, std::string> params;
  std::string user_agent;

  // The first value of a field, or "" when there is none.
  std::string param(const std::string &key) const {
    const auto found = params.find(key);
    return found == params.end() ? std::string() : found->second;
  }
};

class LoopbackServer {
 public:
  using Handler = std::function<void(const httplib::Request &, httplib::Response &)>;

  // Starts listening on a free port at once; the handler can be replaced later.
  explicit LoopbackServer(Handler handler = {});
  ~LoopbackServer();
  LoopbackServer(const LoopbackServer &) = delete;
  LoopbackServer &operator=(const LoopbackServer &) = delete;

  void set_handler(Handler handler);
  // A JSON body (or any text) for every request, with this status.
  void reply_with(std::string body, int status = 200,
                  std::string content_type = "application/json");

  QUrl base_url() const;  // "<scheme>://127.0.0.1:<port>"
  int port() const { return port_; }
  std::vector<SeenRequest> requests() const;
  void clear_requests();

 protected:
  // Serves over `transport` (an httplib::SSLServer for HTTPS) at `scheme` URLs.
  LoopbackServer(std::unique_ptr<httplib::Server> transport, QString scheme, Handler handler);

 private:
  void handle(const httplib::Request &request, httplib::Response &response);

  std::unique_ptr<httplib::Server> server_;
  QString scheme_;
  int port_ = 0;
  std::thread thread_;
  mutable std::mutex mutex_;
  Handler handler_;
  std::vector<SeenRequest> seen_;
};

}  // namespace mirvola::test_support
