#pragma once
// Where a request goes: a service's base address with a path of ours behind it.
// Pure QUrl work, shared by the rate and translation protocols.

#include <QByteArray>
#include <QUrl>

namespace mirvola {

// `base` (scheme, host, port and maybe a leading path) with an already encoded
// path appended, kept exactly as encoded.
QUrl service_url(const QUrl &base, const QByteArray &encoded_path);

}  // namespace mirvola
