#include "net/service_url.h"

namespace mirvola {

QUrl service_url(const QUrl &base, const QByteArray &encoded_path) {
  QByteArray path = base.path(QUrl::FullyEncoded).toUtf8();
  while (path.endsWith('/')) path.chop(1);
  QUrl url = base;
  // Tolerant mode on an encoded path keeps "%2F" and "%3F" as they are.
  url.setPath(QString::fromLatin1(path + encoded_path), QUrl::TolerantMode);
  return url;
}

}  // namespace mirvola
