#include "translator/languages.h"

namespace mirvola {

const LanguageTable &supported_languages() {
  static const LanguageTable table{{"en", "english"}, {"ru", "russian"}};
  return table;
}

}  // namespace mirvola
