// Every interface language has every text the window shows or speaks: one
// check compares each language's file with English, key by key, and with what
// the tabs and unit records ask for.

#include "shell/interface_languages.h"

#include <gtest/gtest.h>

#include "converters/rate_protocol.h"
#include "shell/language_file.h"
#include "shell/text_table.h"
#include "support/qt_printing.h"

namespace mirvola {
namespace {

TEST(InterfaceLanguages, NoLanguageFileLacksAText) {
  const QStringList gaps = language_gaps();
  EXPECT_TRUE(gaps.isEmpty()) << "shell/languages/:\n  " << gaps.join("\n  ").toStdString();
}

TEST(InterfaceLanguages, EnglishComesFirstAndEveryCodeHasItsPlace) {
  const QStringList codes = interface_language_codes();
  ASSERT_FALSE(codes.isEmpty());
  EXPECT_EQ(codes.front(), "en");
  for (qsizetype i = 0; i < codes.size(); ++i) EXPECT_EQ(language_index(codes[i]), std::size_t(i));
  EXPECT_EQ(language_index("EN"), std::nullopt);
  EXPECT_EQ(language_index("xx"), std::nullopt);
  EXPECT_EQ(language_index(""), std::nullopt);
}

// A language's own texts, not English ones copied in: the lines a user sees
// most often differ from English in every other language.
TEST(InterfaceLanguages, EveryLanguageHasItsOwnWords) {
  for (const QString &code : interface_language_codes()) {
    if (code == "en") continue;
    for (const char *key : {"rates_date", "result", "tab.translator", "wait.cancel"})
      EXPECT_NE(ui_text(code, key), ui_text("en", key)) << code.toStdString() << " " << key;
  }
}

// What the check says about a file with every kind of fault, each by its key:
// no hint about positions, since a file has none.
TEST(InterfaceLanguages, AGapIsNamedByItsKey) {
  constexpr TextRow kEnglish[] = {{"result", "Result:"},
                                  {"rates_date", "Rates of %1"},
                                  {"tab.pressure", "Pressure"},
                                  {"plural_rule", "one_other"}};
  constexpr TextRow kFaulty[] = {{"result", "Resultado:"},
                                 {"rates_date", "Tipos de cambio"},
                                 {"result", "Resultado:"},
                                 {"tab.presure", "Presión %1"},
                                 {"plural_rule", "dual"}};
  const LanguageFile english{.code = "en", .display_name = "English", .texts = kEnglish};
  const LanguageFile faulty{.code = "es", .display_name = "", .texts = kFaulty};
  EXPECT_EQ(language_file_gaps(english, faulty),
            QStringList({"es has no display name", "es gives result twice",
                         "es has tab.presure, which en lacks", "es: rates_date lacks %1",
                         "es lacks tab.pressure", "es: plural_rule names no rule: dual"}));
  EXPECT_TRUE(language_file_gaps(english, english).isEmpty());
}

// Stale rates say their age, with the word for days in the form the count
// asks for by the language file's plural rule; rates of up to three days back read as before.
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
      {"en", "2026-11-27", "Rates of 2026-11-27: 21 days old", true},
      {"de", "2026-09-29", "Kurse vom 2026-09-29: 80 Tage alt", true},
      {"fr", "2026-12-14", "Taux du 2026-12-14 : vieux de 4 jours", true},
      {"zh", "2026-09-29", "汇率日期：2026-09-29，已过去 80 天", true},
      {"ru", "2026-11-27", "Курсы на 2026-11-27: устарели на 21 день", true},
      {"ru", "2026-11-26", "Курсы на 2026-11-26: устарели на 22 дня", true},
      {"ru", "2026-11-23", "Курсы на 2026-11-23: устарели на 25 дней", true},
      {"ru", "2026-08-29", "Курсы на 2026-08-29: устарели на 111 дней", true},
      {"ru", "2026-12-15", "Курсы на 2026-12-15", false},
      {"uk", "2026-11-27", "Курси на 2026-11-27: застаріли на 21 день", true},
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
    const QString list = ui_text(code, "key_list.text");
    EXPECT_TRUE(list.contains("F1") && list.contains("^") && list.contains("⇅"))
        << code.toStdString();
    if (code != "en") {
      EXPECT_NE(list, ui_text("en", "key_list.text")) << code.toStdString();
      EXPECT_NE(ui_text(code, "key_list.title"), ui_text("en", "key_list.title"))
          << code.toStdString();
    }
  }
  EXPECT_TRUE(ui_text("de", "key_list.text").contains("Strg+Tab"));
  EXPECT_TRUE(ui_text("fr", "key_list.text").contains("Échap"));
}

}  // namespace
}  // namespace mirvola
