/*
 * Makes a self-signed certificate in memory with OpenSSL, serves HTTPS with it through
 * LoopbackServer, and can make Qt trust it for a while. A test passes the server's
 * certificate_pem() to ScopedTrustedCertificate before its client connects.
 */
#include "support/tls_server.h"

#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <QSslCertificate>
#include <QSslConfiguration>
#include <stdexcept>

namespace mirvola::test_support {

namespace {

void require(bool ok, const char *what) {
  if (!ok) throw std::runtime_error(std::string("test certificate: ") + what);
}

// The certificate is passed as both issuer and subject because it signs itself. X509_add_ext()
// stores a copy, so the extension is freed here.
void add_extension(X509 *certificate, int nid, const char *value) {
  X509V3_CTX context;
  X509V3_set_ctx_nodb(&context);
  X509V3_set_ctx(&context, certificate, certificate, nullptr, nullptr, 0);
  X509_EXTENSION *extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
  require(extension != nullptr, "extension");
  X509_add_ext(certificate, extension, -1);
  X509_EXTENSION_free(extension);
}

}  // namespace

SelfSignedCertificate::SelfSignedCertificate(const QStringList &more_hosts) {
  // An EC key is made in a blink, unlike an RSA one.
  key_ = EVP_EC_gen("P-256");
  require(key_ != nullptr, "key");

  certificate_ = X509_new();
  require(certificate_ != nullptr, "certificate");
  // Versions count from zero, so 2 means X.509 v3, the version that allows extensions.
  X509_set_version(certificate_, 2);
  // A fresh serial each time: no cached session or certificate can stand in for it.
  unsigned char serial[8];
  require(RAND_bytes(serial, sizeof serial) == 1, "serial");
  // Clearing the top bit (0xff becomes 0x7f) keeps the number within eight bytes as DER's signed
  // integer; otherwise a leading zero byte would be added.
  serial[0] &= 0x7f;
  BIGNUM *serial_number = BN_bin2bn(serial, sizeof serial, nullptr);
  BN_to_ASN1_INTEGER(serial_number, X509_get_serialNumber(certificate_));
  BN_free(serial_number);
  // Both offsets are seconds from now: -3600 and 86400, a span of 25 hours.
  X509_gmtime_adj(X509_getm_notBefore(certificate_), -3600);
  X509_gmtime_adj(X509_getm_notAfter(certificate_), 24 * 3600);
  // Has to precede the subject key identifier below, whose "hash" is computed from this public
  // key.
  X509_set_pubkey(certificate_, key_);

  X509_NAME *name = X509_get_subject_name(certificate_);
  X509_NAME_add_entry_by_txt(name, "O", MBSTRING_ASC,
                             reinterpret_cast<const unsigned char *>("Mirvola tests"), -1, -1, 0);
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                             reinterpret_cast<const unsigned char *>("127.0.0.1"), -1, -1, 0);
  X509_set_issuer_name(certificate_, name);

  add_extension(certificate_, NID_basic_constraints, "critical,CA:TRUE");
  add_extension(certificate_, NID_key_usage, "critical,digitalSignature,keyCertSign");
  add_extension(certificate_, NID_ext_key_usage, "serverAuth");
  add_extension(certificate_, NID_subject_key_identifier, "hash");
  QString names = QStringLiteral("IP:127.0.0.1,DNS:localhost");
  for (const QString &host : more_hosts) names += QStringLiteral(",DNS:") + host;
  add_extension(certificate_, NID_subject_alt_name, names.toLatin1().constData());
  // Signing comes last because the signature covers all the fields above; a later change would
  // invalidate it.
  require(X509_sign(certificate_, key_, EVP_sha256()) > 0, "signature");
}

SelfSignedCertificate::~SelfSignedCertificate() {
  X509_free(certificate_);
  EVP_PKEY_free(key_);
}

QByteArray SelfSignedCertificate::pem() const {
  BIO *out = BIO_new(BIO_s_mem());
  PEM_write_bio_X509(out, certificate_);
  char *data = nullptr;
  const long size = BIO_get_mem_data(out, &data);
  // Copies the text, since data points into the BIO's own buffer, which BIO_free() releases.
  QByteArray text(data, static_cast<qsizetype>(size));
  BIO_free(out);
  return text;
}

namespace {

std::unique_ptr<httplib::Server> https_transport(const SelfSignedCertificate &certificate) {
  auto server = std::make_unique<httplib::SSLServer>(certificate.x509(), certificate.key());
  if (!server->is_valid()) throw std::runtime_error("TLS test server did not start");
  return server;
}

}  // namespace

TlsLoopbackServer::TlsLoopbackServer(Handler handler, const QStringList &more_hosts)
    : CertificateHolder{SelfSignedCertificate(more_hosts)},
      LoopbackServer(https_transport(certificate), QStringLiteral("https"), std::move(handler)) {}

struct ScopedTrustedCertificate::Saved {
  QSslConfiguration previous;
};

ScopedTrustedCertificate::ScopedTrustedCertificate(const QByteArray &certificate_pem)
    : saved_(std::make_unique<Saved>(Saved{QSslConfiguration::defaultConfiguration()})) {
  const QList<QSslCertificate> certificates = QSslCertificate::fromData(certificate_pem, QSsl::Pem);
  if (certificates.isEmpty()) throw std::runtime_error("test certificate does not read as PEM");
  QSslConfiguration trusting = saved_->previous;
  trusting.addCaCertificates(certificates);
  // Set only after the PEM has been read, so a throw above leaves the default configuration
  // untouched.
  QSslConfiguration::setDefaultConfiguration(trusting);
}

// Puts back the whole saved configuration, dropping other changes to the default made meanwhile,
// so overlapping instances must end in reverse order.
ScopedTrustedCertificate::~ScopedTrustedCertificate() {
  QSslConfiguration::setDefaultConfiguration(saved_->previous);
}

}  // namespace mirvola::test_support
