// Every interface language has every piece the window shows or speaks: a
// language added to the list and forgotten in one table fails here.

#include "shell/interface_languages.h"

#include <gtest/gtest.h>

#include <variant>

#include "converters/unit_tables.h"
#include "shell/accessible_names.h"
#include "shell/extra_texts.h"
#include "shell/short_tab_names.h"
#include "shell/text_table.h"
#include "support/qt_printing.h"

namespace mirvola {
namespace {

TEST(InterfaceLanguages, EveryLanguageHasEveryTextAndSpokenName) {
  const TextTable table = build_text_table();
  ASSERT_EQ(table.size(), kLanguageCount);
  const QString english_date_line = rates_date_line("en", "2026-09-29");
  for (const QString &code : interface_language_codes()) {
    SCOPED_TRACE(code.toStdString());
    for (const auto &[key, entry] : table.at(*language_index(code)).second) {
      if (const QString *text = std::get_if<QString>(&entry)) {
        EXPECT_FALSE(text->isEmpty()) << key.toStdString();
      }
    }
    for (const QString &key : tab_keys()) {
      EXPECT_FALSE(tab_name(tab_names_of(table, code), key).isEmpty()) << key.toStdString();
      EXPECT_NO_THROW(short_tab_name(code, key)) << key.toStdString();
    }
    for (const QString &key : accessible_name_keys())
      EXPECT_FALSE(accessible_name(code, key).isEmpty()) << key.toStdString();
    for (const UnitConverter &converter : unit_converters())
      EXPECT_EQ(unit_labels_in(converter, code).size(), converter.short_units.size());
    const QString date_line = rates_date_line(code, "2026-09-29");
    EXPECT_TRUE(date_line.contains("2026-09-29"));
    if (code != "en") {
      EXPECT_NE(date_line, english_date_line) << "an English fallback";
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
