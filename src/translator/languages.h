#pragma once
// The translation service's languages: code -> English name in lower case.

#include <QString>

#include <utility>
#include <vector>

namespace mirvola {

// Ordered: where two codes name one language (he/iw, jv/jw, ...) both stay,
// and the first one wins a lookup by name.
using LanguageTable = std::vector<std::pair<QString, QString>>;

const LanguageTable &supported_languages();

}  // namespace mirvola
