/*
 * Checks the interface texts of the languages against one common form: the same keys in the same
 * order, entries of the same shape and size, distinct labels, and some exact wordings. The tests
 * of the text table share one copy, built on first use, and read it through text_entry; the type
 * held by an entry depends on its key, and std::get throws if it is another. Further texts, such
 * as the short tab names, come from ui_text by dotted key. The last test covers the list that
 * pairs each language's own name with its code.
 */
#include "shell/text_table.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QSet>

#include "converters/unit_tables.h"
#include "shell/interface_languages.h"

using namespace mirvola;

namespace {

// Built by the first test that asks, never during static start-up: a fault
// in the language files fails a test instead of stopping the program.
const TextTable &table() {
  // Built once and then shared. If building throws, the static stays uninitialised and the next
  // call tries again, so each test that needs the table reports the fault.
  static const TextTable built = build_text_table();
  return built;
}

// Only for keys that hold a single text. The entries "tabs", "units" and "currency_fallback" have
// other types, and std::get would throw std::bad_variant_access for them.
const QString &text_of(const QString &language, const QString &key) {
  return std::get<QString>(text_entry(table(), language, key));
}

TEST(TextTable, LanguagesAndKeysComeInTheirFixedOrder) {
  const QStringList codes = interface_language_codes();
  const QStringList keys{"app_title",
                         "language",
                         "tabs",
                         "amount",
                         "value",
                         "from",
                         "to",
                         "convert",
                         "result",
                         "text",
                         "translate",
                         "translation_error",
                         "conversion_error",
                         "error",
                         "currency_fallback",
                         "units"};
  // Ends the test on a mismatch, since the loop below uses positions in one list to index the
  // other.
  ASSERT_EQ(table().size(), std::size_t(codes.size()));
  for (qsizetype i = 0; i < codes.size(); ++i) {
    EXPECT_EQ(table()[i].first, codes[i]);
    QStringList seen;
    // The keys are gathered in table order and compared as a whole list, so a missing, extra or
    // moved key fails.
    for (const auto &[key, entry] : table()[i].second) seen << key;
    EXPECT_EQ(seen, keys) << codes[i].toStdString();
  }
}

TEST(TextTable, EveryLanguageHasTheSameShapes) {
  // The number of labels each quantity must have. The test of exact wordings relies on these sizes
  // when it takes [3] of a volume or speed list and [7] of a time list, their last places.
  const std::pair<const char *, qsizetype> kCounts[] = {
      {"weight", 6}, {"length", 5}, {"volume", 4}, {"time", 8}, {"temperature", 3}, {"speed", 4}};
  std::size_t labelled = 0;  // the converters whose labels are the language's
  // Adds one for each converter without fixed labels. Those with fixed labels have no list under
  // "units", so this sum is the size expected there.
  for (const UnitConverter &converter : unit_converters()) labelled += !converter.fixed_labels;
  for (const auto &[code, entry] : table()) {
    SCOPED_TRACE(code.toStdString());
    const auto &tabs = std::get<TabNames>(text_entry(table(), code, "tabs"));
    ASSERT_EQ(tabs.size(), std::size_t(tab_keys().size()));
    QStringList keys;
    QSet<QString> distinct_tabs;
    QSet<QString> distinct_short;
    for (const auto &[key, name] : tabs) {
      keys << key;
      distinct_tabs.insert(name);
      // A set drops repeats, so a set smaller than the number of tabs means that two tabs share a
      // name.
      distinct_short.insert(ui_text(code, QStringLiteral("tab_short.") + key));
    }
    EXPECT_EQ(keys, tab_keys()) << "the tabs in tab order";
    EXPECT_EQ(distinct_tabs.size(), tab_keys().size()) << "tab names must be distinct";
    EXPECT_EQ(distinct_short.size(), tab_keys().size()) << "short tab names must be distinct";

    const auto &units = std::get<UnitLists>(text_entry(table(), code, "units"));
    ASSERT_EQ(units.size(), labelled);
    for (const auto &[quantity, count] : kCounts) {
      const QStringList &labels = unit_labels(units, quantity);
      EXPECT_EQ(labels.size(), count) << quantity;
      EXPECT_EQ(QSet<QString>(labels.begin(), labels.end()).size(), count) << quantity;
    }

    const auto &fallback = std::get<QStringList>(text_entry(table(), code, "currency_fallback"));
    // The size is settled before the loop below reads places 0 to 2.
    ASSERT_EQ(fallback.size(), 3);
    // These are the prefixes by which entries of the currency list are recognised, so a
    // translation may change only the name after " - ". From "USD - 美元" the code read is still
    // "usd".
    const char *kCodes[] = {"USD - ", "EUR - ", "RUB - "};
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(fallback[i].startsWith(kCodes[i]));

    EXPECT_EQ(text_of(code, "app_title"), "Mirvola");
    EXPECT_FALSE(text_of(code, "language").contains(':'));
    // Captions end in an ASCII colon with no space before it, Chinese and French included.
    const QRegularExpression caption(QStringLiteral("\\S:$"));
    for (const char *key : {"amount", "value", "from", "to", "result", "text"}) {
      EXPECT_TRUE(caption.match(text_of(code, key)).hasMatch()) << key;
    }
    // The detected language's line is a caption too, the language's name after it.
    const QString detected = ui_text(code, "detected_language");
    EXPECT_TRUE(detected.endsWith(QStringLiteral(": %1")));
    // chopped(3) removes the space and "%1", leaving the colon as the last character for the
    // caption pattern.
    EXPECT_TRUE(caption.match(detected.chopped(3)).hasMatch());
  }
}

TEST(TextTable, CharactersThatAreEasyToGetWrong) {
  // Returns a copy that lives until the end of the statement using it. Compare a label in that
  // same statement; a reference kept for later would dangle.
  const auto units = [](const char *code) {
    return std::get<UnitLists>(text_entry(table(), code, "units"));
  };
  // Escapes spell out the characters that look alike on screen, here the superscript three U+00B3
  // instead of a plain 3.
  EXPECT_EQ(unit_labels(units("en"), "volume")[3], QString::fromUtf8("m\u00b3 (Cubic meter)"));
  EXPECT_EQ(unit_labels(units("ru"), "volume")[3],
            QString::fromUtf8(
                "\u043c\u00b3 (\u041a\u0443\u0431\u0438\u0447\u0435\u0441\u043a\u0438\u0439 "
                "\u043c\u0435\u0442\u0440)"));
  EXPECT_EQ(unit_labels(units("fr"), "speed")[3], QString::fromUtf8("knots (N\u0153uds)"));
  // Temperature symbols stay Latin in Cyrillic lists.
  EXPECT_TRUE(
      unit_labels(units("ru"), "temperature")[0].startsWith(QString::fromUtf8("\u00b0C (")));
  // The Latin K expected here looks the same as the Cyrillic U+041A, but the comparison tells them
  // apart.
  EXPECT_TRUE(unit_labels(units("uk"), "temperature")[2].startsWith(QStringLiteral("K (")));
  const auto &uk_tabs = std::get<TabNames>(text_entry(table(), "uk", "tabs"));
  EXPECT_EQ(tab_name(uk_tabs, "volume"),
            QString::fromUtf8("\u041a\u043e\u043d\u0432\u0435\u0440\u0442\u0435\u0440 "
                              "\u043e\u0431\u2019\u0454\u043c\u0443"));
  // The same label means a year in Russian and an hour in Ukrainian.
  EXPECT_EQ(unit_labels(units("ru"), "time")[7], QString::fromUtf8("год (Год)"));
  EXPECT_EQ(unit_labels(units("uk"), "time")[3], QString::fromUtf8("год (Година)"));
}

// The two lookups treat unknown names differently. text_entry throws std::out_of_range for a
// language or key it does not have, while ui_text falls back to English for an unknown language
// and gives an empty text for an unknown key.
TEST(TextTable, LookupsByLanguage) {
  EXPECT_EQ(text_of("de", "result"), "Ergebnis:");
  EXPECT_EQ(text_of("de", "language"), "Sprache");
  EXPECT_EQ(text_of("de", "error"), "Fehler");
  EXPECT_EQ(std::get<QStringList>(text_entry(table(), "zh", "currency_fallback")),
            QStringList({QString::fromUtf8("USD - 美元"), QString::fromUtf8("EUR - 欧元"),
                         QString::fromUtf8("RUB - 俄罗斯卢布")}));
  EXPECT_THROW(text_entry(table(), "en", "no_such_key"), std::out_of_range);
  EXPECT_THROW(text_entry(table(), "xx", "error"), std::out_of_range);
  // The window's other texts come from the same files, by key.
  EXPECT_EQ(ui_text("fr", "tab_short.weight"), "Poids");
  EXPECT_EQ(ui_text("zh", "tab_short.translator"), QString::fromUtf8("翻译器"));
  EXPECT_EQ(ui_text("de", "result"), "Ergebnis:");
  EXPECT_EQ(ui_text("xx", "result"), "Result:") << "a code that is no language reads English";
  EXPECT_TRUE(ui_text("en", "no_such_key").isEmpty());
}

// English comes first: it is the language a window starts in.
TEST(LanguageNames, SelfNamesInSwitcherOrderEnglishFirst) {
  const LanguageNames names = build_language_names();
  ASSERT_EQ(names.size(), interface_languages().size());
  EXPECT_EQ(names.front(), std::make_pair(QStringLiteral("English"), QStringLiteral("en")));
  // The pairs must follow the same order as the lists of codes and names, because position i has
  // to mean the same language in all three.
  for (std::size_t i = 0; i < names.size(); ++i) {
    EXPECT_EQ(names[i].second, interface_language_codes().at(qsizetype(i)));
    EXPECT_EQ(names[i].first, interface_language_names().at(qsizetype(i)));
  }
  // The list is searched both ways, from code to name and from name to code, so neither may occur
  // twice; the checks below make sure of that.
  EXPECT_EQ(display_name_of(names, "uk"), QString::fromUtf8("Українська"));
  EXPECT_EQ(language_code_of(names, QString::fromUtf8("中文")), "zh");
  QStringList distinct = interface_language_names();
  // removeDuplicates changes the list in place and returns how many items it removed, so it runs
  // on a copy and 0 means that all were distinct.
  EXPECT_EQ(distinct.removeDuplicates(), 0);
  distinct = interface_language_codes();
  EXPECT_EQ(distinct.removeDuplicates(), 0);
}

}  // namespace
