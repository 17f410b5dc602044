// Spoken names for controls without a caption, in every interface language.

#include "shell/accessible_names.h"

#include <gtest/gtest.h>

#include <QSet>

#include "shell/interface_languages.h"

using namespace mirvola;

namespace {

TEST(AccessibleNames, EveryLanguageNamesEveryKeyAndNoTwoAlike) {
  for (const QString &language : interface_language_codes()) {
    QSet<QString> seen;
    for (const QString &key : accessible_name_keys()) {
      const QString name = accessible_name(language, key);
      EXPECT_FALSE(name.trimmed().isEmpty()) << language.toStdString() << " " << key.toStdString();
      EXPECT_EQ(name, name.trimmed()) << language.toStdString() << " " << key.toStdString();
      EXPECT_FALSE(seen.contains(name))
          << language.toStdString() << " says \"" << name.toStdString() << "\" for two keys";
      seen.insert(name);
    }
  }
}

TEST(AccessibleNames, UnknownKeyGivesNoNameAndUnknownLanguageEnglish) {
  // A digit key keeps its caption as its name.
  EXPECT_TRUE(accessible_name("en", "7").isEmpty());
  EXPECT_TRUE(accessible_name("en", "").isEmpty());
  // "xx" is no language code at all, as every text reads English there.
  EXPECT_EQ(accessible_name("xx", "divide"), "divide");
  EXPECT_EQ(accessible_name("de", "divide"), "geteilt durch");
}

}  // namespace
