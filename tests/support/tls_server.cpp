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

namespace mirvola::testing {

namespace {

void require(bool ok, const char *what) {
  if (!ok) throw std::runtime_error(std::string("test certificate: ") + what);
}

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

SelfSignedCertificate::SelfSignedCertificate() {
  // An EC key is made in a blink, unlike an RSA one.
  key_ = EVP_EC_gen("P-256");
  require(key_ != nullptr, "key");

  certificate_ = X509_new();
  require(certificate_ != nullptr, "certificate");
  X509_set_version(certificate_, 2);
  // A fresh serial each time: no cached session or certificate can stand in for it.
  unsigned char serial[8];
  require(RAND_bytes(serial, sizeof serial) == 1, "serial");
  serial[0] &= 0x7f;
  BIGNUM *serial_number = BN_bin2bn(serial, sizeof serial, nullptr);
  BN_to_ASN1_INTEGER(serial_number, X509_get_serialNumber(certificate_));
  BN_free(serial_number);
  X509_gmtime_adj(X509_getm_notBefore(certificate_), -3600);
  X509_gmtime_adj(X509_getm_notAfter(certificate_), 24 * 3600);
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
  add_extension(certificate_, NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost");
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
  QByteArray text(data, static_cast<qsizetype>(size));
  BIO_free(out);
  return text;
}

TlsLoopbackServer::TlsLoopbackServer(Handler handler) : handler_(std::move(handler)) {
  // The server takes its own references to the key and the certificate.
  server_ = std::make_unique<httplib::SSLServer>(certificate_.x509(), certificate_.key());
  if (!server_->is_valid()) throw std::runtime_error("TLS test server did not start");
  auto dispatch = [this](const httplib::Request &request, httplib::Response &response) {
    handle(request, response);
  };
  server_->Get(".*", dispatch);
  server_->Post(".*", dispatch);
  port_ = server_->bind_to_any_port("127.0.0.1");
  thread_ = std::thread([this] { server_->listen_after_bind(); });
}

TlsLoopbackServer::~TlsLoopbackServer() {
  server_->stop();
  thread_.join();
}

void TlsLoopbackServer::set_handler(Handler handler) {
  std::lock_guard lock(mutex_);
  handler_ = std::move(handler);
}

void TlsLoopbackServer::reply_with(std::string body, int status, std::string content_type) {
  set_handler([body = std::move(body), status, content_type = std::move(content_type)](
                  const httplib::Request &, httplib::Response &response) {
    response.status = status;
    response.set_content(body, content_type.c_str());
  });
}

QUrl TlsLoopbackServer::base_url() const {
  return QUrl(QStringLiteral("https://127.0.0.1:%1").arg(port_));
}

std::vector<SeenRequest> TlsLoopbackServer::requests() const {
  std::lock_guard lock(mutex_);
  return seen_;
}

void TlsLoopbackServer::handle(const httplib::Request &request, httplib::Response &response) {
  Handler handler;
  {
    std::lock_guard lock(mutex_);
    seen_.push_back({request.method, request.target, request.path, request.body,
                     request.get_header_value("Content-Type")});
    handler = handler_;
  }
  if (handler) {
    handler(request, response);
  } else {
    response.status = 404;
  }
}

struct ScopedTrustedCertificate::Saved {
  QSslConfiguration previous;
};

ScopedTrustedCertificate::ScopedTrustedCertificate(const QByteArray &certificate_pem)
    : saved_(std::make_unique<Saved>(Saved{QSslConfiguration::defaultConfiguration()})) {
  const QList<QSslCertificate> certificates = QSslCertificate::fromData(certificate_pem, QSsl::Pem);
  if (certificates.isEmpty()) throw std::runtime_error("test certificate does not read as PEM");
  QSslConfiguration trusting = saved_->previous;
  trusting.addCaCertificates(certificates);
  QSslConfiguration::setDefaultConfiguration(trusting);
}

ScopedTrustedCertificate::~ScopedTrustedCertificate() {
  QSslConfiguration::setDefaultConfiguration(saved_->previous);
}

}  // namespace mirvola::testing
