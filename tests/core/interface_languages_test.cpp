// Every interface language has every text the window shows or speaks: one
// check compares each language's file with English, key by key, and with what
// the tabs and unit records ask for.

#include "shell/interface_languages.h"

#include <gtest/gtest.h>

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
  constexpr TextRow kEnglish[] = {
      {"result", "Result:"}, {"rates_date", "Rates of %1"}, {"tab.pressure", "Pressure"}};
  constexpr TextRow kFaulty[] = {{"result", "Resultado:"},
                                 {"rates_date", "Tipos de cambio"},
                                 {"result", "Resultado:"},
                                 {"tab.presure", "Presión %1"}};
  const LanguageFile english{.code = "en", .display_name = "English", .texts = kEnglish};
  const LanguageFile faulty{.code = "es", .display_name = "", .texts = kFaulty};
  EXPECT_EQ(language_file_gaps(english, faulty),
            QStringList({"es has no display name", "es gives result twice",
                         "es has tab.presure, which en lacks", "es: rates_date lacks %1",
                         "es lacks tab.pressure"}));
  EXPECT_TRUE(language_file_gaps(english, english).isEmpty());
}

}  // namespace
}  // namespace mirvola
