#include "shell/short_tab_names.h"

#include <gtest/gtest.h>

#include <QSet>
#include <stdexcept>

#include "shell/interface_languages.h"
#include "shell/text_table.h"

using namespace mirvola;

namespace {

// A narrow window shows these instead of the full names, so each must still
// tell the tabs apart and never be longer than what it stands for.
TEST(ShortTabNames, EveryTabHasADistinctShortNameNoLongerThanItsFullName) {
  const TextTable table = build_text_table();
  for (const QString &language : interface_language_codes()) {
    SCOPED_TRACE(language.toStdString());
    QSet<QString> seen;
    for (const auto &[key, full] : tab_names_of(table, language)) {
      const QString &name = short_tab_name(language, key);
      EXPECT_FALSE(name.trimmed().isEmpty()) << key.toStdString();
      EXPECT_LE(name.size(), full.size()) << key.toStdString();
      seen.insert(name);
    }
    EXPECT_EQ(seen.size(), qsizetype(kTabCount));
  }
  EXPECT_EQ(short_tab_name("fr", "weight"), "Poids");
  EXPECT_EQ(short_tab_name("zh", "translator"), "翻译器");
}

TEST(ShortTabNames, UnknownLanguageOrKeyThrows) {
  EXPECT_THROW(short_tab_name("it", "weight"), std::out_of_range);
  EXPECT_THROW(short_tab_name("en", "area"), std::out_of_range);
}

}  // namespace
