#pragma once
// A real HTTPS server on 127.0.0.1 in a thread of its own, with a self-signed
// certificate made when the server starts. No client trusts it unless a test
// adds certificate_pem() to its trusted authorities.

#include <openssl/types.h>

#include <QByteArray>
#include <QStringList>
#include <QUrl>

#include "support/loopback_server.h"

namespace mirvola::test_support {

// A key and a certificate for "127.0.0.1", "localhost" and `more_hosts`,
// signed by itself, valid from an hour ago for a day.
class SelfSignedCertificate {
 public:
  explicit SelfSignedCertificate(const QStringList &more_hosts = {});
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

// Holds the certificate so that it exists before the server that presents it.
struct CertificateHolder {
  SelfSignedCertificate certificate;
};

// A LoopbackServer that speaks HTTPS with a fresh self-signed certificate,
// which also names `more_hosts` (for a client that reaches it through a
// tunnel under another host's name).
class TlsLoopbackServer : private CertificateHolder, public LoopbackServer {
 public:
  explicit TlsLoopbackServer(Handler handler = {}, const QStringList &more_hosts = {});

  QByteArray certificate_pem() const { return certificate.pem(); }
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

}  // namespace mirvola::test_support
