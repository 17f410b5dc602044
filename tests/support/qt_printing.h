#pragma once
// How failing checks print Qt texts: as the text itself, not as its bytes.

#include <QString>
#include <ostream>

inline void PrintTo(const QString &text, std::ostream *out) {
  *out << '"' << text.toStdString() << '"';
}
