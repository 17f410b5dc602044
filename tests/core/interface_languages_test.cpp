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

// Stale rates say their age, with the word for days in the form the count
// asks for; rates of up to three days back read as before.
TEST(InterfaceLanguages, RatesLineSaysHowOldStaleRatesAre) {
  const QDate today(2026, 12, 18);
  struct Case {
    const char *language;
    const char *date;
    const char *line;
    bool stale;
  };
  const Case cases[] = {
      {"en", "2026-12-18", "Rates of 2026-12-18", false},
      {"en", "2026-12-15", "Rates of 2026-12-15", false},
      {"en", "2026-09-29", "Rates of 2026-09-29: 80 days old", true},
      {"de", "2026-09-29", "Kurse vom 2026-09-29: 80 Tage alt", true},
      {"fr", "2026-12-14", "Taux du 2026-12-14 : vieux de 4 jours", true},
      {"zh", "2026-09-29", "汇率日期：2026-09-29，已过去 80 天", true},
      {"ru", "2026-11-27", "Курсы на 2026-11-27: устарели на 21 день", true},
      {"ru", "2026-11-26", "Курсы на 2026-11-26: устарели на 22 дня", true},
      {"ru", "2026-11-23", "Курсы на 2026-11-23: устарели на 25 дней", true},
      {"ru", "2026-08-29", "Курсы на 2026-08-29: устарели на 111 дней", true},
      {"ru", "2026-12-15", "Курсы на 2026-12-15", false},
      {"uk", "2026-11-26", "Курси на 2026-11-26: застаріли на 22 дні", true},
      {"uk", "2026-09-29", "Курси на 2026-09-29: застаріли на 80 днів", true},
  };
  for (const Case &c : cases) {
    const RatesLine line = rates_line(c.language, c.date, today);
    EXPECT_EQ(line.text, QString::fromUtf8(c.line)) << c.language << " " << c.date;
    EXPECT_EQ(line.stale, c.stale) << c.language << " " << c.date;
  }
}

// The list of keys is each language's own, and names the keys as that
// language's users read them.
TEST(InterfaceLanguages, EveryLanguageHasItsOwnListOfKeys) {
  for (const QString &code : interface_language_codes()) {
    const QString list = key_list_text(code);
    EXPECT_TRUE(list.contains("F1") && list.contains("^") && list.contains("⇅"))
        << code.toStdString();
    if (code != "en") {
      EXPECT_NE(list, key_list_text("en")) << code.toStdString();
      EXPECT_NE(key_list_title(code), key_list_title("en")) << code.toStdString();
    }
  }
  EXPECT_TRUE(key_list_text("de").contains("Strg+Tab"));
  EXPECT_TRUE(key_list_text("fr").contains("Échap"));
}

TEST(InterfaceLanguages, IndexOfACode) {
  EXPECT_EQ(language_index("en"), 0u);
  EXPECT_EQ(language_index("uk"), kLanguageCount - 1);
  EXPECT_EQ(language_index("EN"), std::nullopt);
  EXPECT_EQ(language_index(""), std::nullopt);
}

}  // namespace
}  // namespace mirvola
