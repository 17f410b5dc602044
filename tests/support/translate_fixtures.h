#pragma once
// Replies of the translation service recorded by other projects, kept in
// tests/fixtures/translate (see SOURCES.md there for where each comes from).

#include <QByteArray>
#include <QFile>
#include <QString>
#include <stdexcept>
#include <string>

namespace mirvola::test_support {

inline QByteArray translate_fixture(const char *name) {
  QFile file(QStringLiteral(MIRVOLA_FIXTURES_DIR "/translate/") + QString::fromLatin1(name));
  if (!file.open(QIODevice::ReadOnly)) throw std::runtime_error(std::string("no fixture ") + name);
  return file.readAll();
}

}  // namespace mirvola::test_support
