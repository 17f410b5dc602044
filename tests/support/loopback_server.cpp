/*
 * Runs an httplib server on its own thread and passes GET and POST requests to one replaceable
 * handler. The constructor binds the port, starts the thread and returns once the loop runs, so a
 * test can connect at once. Server threads and the test share handler_ and seen_, both guarded by
 * mutex_.
 */
#include "support/loopback_server.h"

#include <httplib.h>

namespace mirvola::test_support {

LoopbackServer::LoopbackServer(Handler handler)
    : LoopbackServer(std::make_unique<httplib::Server>(), QStringLiteral("http"),
                     std::move(handler)) {}

LoopbackServer::LoopbackServer(std::unique_ptr<httplib::Server> transport, QString scheme,
                               Handler handler)
    : server_(std::move(transport)), scheme_(std::move(scheme)), handler_(std::move(handler)) {
  auto dispatch = [this](const httplib::Request &request, httplib::Response &response) {
    handle(request, response);
  };
  server_->Get(".*", dispatch);
  server_->Post(".*", dispatch);
  // Binding comes before the thread starts, so port_ is set before the server runs and base_url()
  // can read it without the lock.
  port_ = server_->bind_to_any_port("127.0.0.1");
  thread_ = std::thread([this] { server_->listen_after_bind(); });
  // stop() only reaches a loop that is already running: one called earlier
  // would be lost, and the destructor's join() would wait forever.
  while (!server_->is_running()) std::this_thread::yield();
}

LoopbackServer::~LoopbackServer() {
  // Ends listen_after_bind(), so the join below can return before the members the thread uses are
  // destroyed.
  server_->stop();
  thread_.join();
}

void LoopbackServer::set_handler(Handler handler) {
  std::lock_guard lock(mutex_);
  handler_ = std::move(handler);
}

void LoopbackServer::reply_with(std::string body, int status, std::string content_type) {
  set_handler([body = std::move(body), status, content_type = std::move(content_type)](
                  const httplib::Request &, httplib::Response &response) {
    response.status = status;
    response.set_content(body, content_type.c_str());
  });
}

QUrl LoopbackServer::base_url() const {
  return QUrl(QStringLiteral("%1://127.0.0.1:%2").arg(scheme_).arg(port_));
}

std::vector<SeenRequest> LoopbackServer::requests() const {
  std::lock_guard lock(mutex_);
  return seen_;
}

void LoopbackServer::clear_requests() {
  std::lock_guard lock(mutex_);
  seen_.clear();
}

void LoopbackServer::handle(const httplib::Request &request, httplib::Response &response) {
  Handler handler;
  {
    // Held only to record the request and copy the handler. The handler then runs unlocked, so it
    // may itself call set_handler() or requests() without deadlock.
    std::lock_guard lock(mutex_);
    seen_.push_back({request.method,
                     request.target,
                     request.path,
                     request.body,
                     request.get_header_value("Content-Type"),
                     {request.params.begin(), request.params.end()},
                     request.get_header_value("User-Agent")});
    handler = handler_;
  }
  if (handler) {
    handler(request, response);
  } else {
    response.status = 404;
  }
}

}  // namespace mirvola::test_support
