// Every interface language has every piece the window shows or speaks: a
// language added to the list and forgotten in one table, or one entry left
// out of a row, fails here with the language and the entry named.

#include "shell/interface_languages.h"

#include <gtest/gtest.h>

#include <array>
#include <utility>

#include "calculator/calculator_cues.h"
#include "net/fetch_failure.h"
#include "shell/accessible_names.h"
#include "shell/extra_texts.h"
#include "shell/short_tab_names.h"
#include "shell/text_table.h"
#include "shell/wait_texts.h"
#include "support/qt_printing.h"

namespace mirvola {
namespace {

// Each table names what its rows lack; the message says which language lacks
// what, so a forgotten entry is found without a debugger.
TEST(InterfaceLanguages, NoTableLacksAnEntry) {
  const std::pair<const char *, QStringList> tables[] = {
      {"shell/text_table.cpp and the unit records", text_table_gaps()},
      {"shell/short_tab_names.cpp", short_tab_name_gaps()},
      {"shell/accessible_names.cpp", accessible_name_gaps()},
      {"shell/extra_texts.cpp", extra_text_gaps()},
      {"shell/wait_texts.cpp", wait_text_gaps()},
      {"calculator/calculator_cues.cpp", cue_text_gaps()},
      {"net/fetch_failure.cpp", failure_text_gaps()},
  };
  for (const auto &[file, gaps] : tables)
    EXPECT_TRUE(gaps.isEmpty()) << file << ":\n  " << gaps.join("\n  ").toStdString();
}

// What a gap looks like: a null or an empty text in the middle of a row, and a
// row that ends early, where one left out before moved the rest up.
TEST(InterfaceLanguages, MissingEntriesAreNamedByLanguageAndKey) {
  const QStringList keys{"calculator", "currency", "weight", "translator"};
  const std::array<const char *, 4> middle{"Calculatrice", nullptr, "", "Traducteur"};
  EXPECT_EQ(missing_entries("fr", middle, keys, "tab name"),
            QStringList({"fr has no tab name for currency", "fr has no tab name for weight"}));
  const std::array<const char *, 2> short_row{"Calculatrice", "Poids"};
  EXPECT_EQ(missing_entries("fr", short_row, keys, "tab name"),
            QStringList({"fr has no tab name for weight (the row ends early: was one left out "
                         "before it?)",
                         "fr has no tab name for translator (the row ends early: was one left "
                         "out before it?)"}));
  EXPECT_TRUE(missing_entries("fr", short_row, {"calculator"}, "tab name").isEmpty());
}

// A language's date line is its own, not the English fallback.
TEST(InterfaceLanguages, EveryLanguageHasItsOwnRatesDateLine) {
  const QString english_date_line = rates_date_line("en", "2026-09-29");
  for (const QString &code : interface_language_codes()) {
    const QString date_line = rates_date_line(code, "2026-09-29");
    EXPECT_TRUE(date_line.contains("2026-09-29")) << code.toStdString();
    if (code != "en") {
      EXPECT_NE(date_line, english_date_line) << code.toStdString();
    }
  }
}

TEST(InterfaceLanguages, IndexOfACode) {
  EXPECT_EQ(language_index("en"), 0u);
  EXPECT_EQ(language_index("uk"), kLanguageCount - 1);
  EXPECT_EQ(language_index("EN"), std::nullopt);
  EXPECT_EQ(language_index(""), std::nullopt);
}

}  // namespace
}  // namespace mirvola
