#pragma once
// A real HTTPS server on 127.0.0.1 in a thread of its own, with a self-signed
// certificate made when the server starts. No client trusts it unless a test
// adds certificate_pem() to its trusted authorities.

#include <openssl/types.h>

#include <QByteArray>
#include <QUrl>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "support/loopback_server.h"

namespace httplib {
class SSLServer;
}  // namespace httplib

namespace mirvola::testing {

// A key and a certificate for "127.0.0.1" and "localhost", signed by itself,
// valid from an hour ago for a day.
class SelfSignedCertificate {
 public:
  SelfSignedCertificate();
  ~SelfSignedCertificate();
  SelfSignedCertificate(const SelfSignedCertificate &) = delete;
  SelfSignedCertificate &operator=(const SelfSignedCertificate &) = delete;

  QByteArray pem() const;
  // Owned here; users that keep them take their own reference.
  X509 *x509() const { return certificate_; }
  EVP_PKEY *key() const { return key_; }

 private:
  EVP_PKEY *key_ = nullptr;
  X509 *certificate_ = nullptr;
};

class TlsLoopbackServer {
 public:
  using Handler = LoopbackServer::Handler;

  explicit TlsLoopbackServer(Handler handler = {});
  ~TlsLoopbackServer();
  TlsLoopbackServer(const TlsLoopbackServer &) = delete;
  TlsLoopbackServer &operator=(const TlsLoopbackServer &) = delete;

  void set_handler(Handler handler);
  void reply_with(std::string body, int status = 200,
                  std::string content_type = "application/json");

  QUrl base_url() const;  // "https://127.0.0.1:<port>"
  int port() const { return port_; }
  QByteArray certificate_pem() const { return certificate_.pem(); }
  // Requests that got through the handshake and reached the handler.
  std::vector<SeenRequest> requests() const;

 private:
  void handle(const httplib::Request &request, httplib::Response &response);

  SelfSignedCertificate certificate_;
  std::unique_ptr<httplib::SSLServer> server_;
  int port_ = 0;
  std::thread thread_;
  mutable std::mutex mutex_;
  Handler handler_;
  std::vector<SeenRequest> seen_;
};

// Trusts `certificate_pem` as an authority for TLS connections made while it
// lives, by extending Qt's default TLS configuration; restores the previous
// configuration when it goes.
class ScopedTrustedCertificate {
 public:
  explicit ScopedTrustedCertificate(const QByteArray &certificate_pem);
  ~ScopedTrustedCertificate();
  ScopedTrustedCertificate(const ScopedTrustedCertificate &) = delete;
  ScopedTrustedCertificate &operator=(const ScopedTrustedCertificate &) = delete;

 private:
  struct Saved;
  std::unique_ptr<Saved> saved_;
};

}  // namespace mirvola::testing
