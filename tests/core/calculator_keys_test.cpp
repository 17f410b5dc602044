// Which calculator keys each keyboard key and each typed or pasted text
// presses, and what is refused.

#include "calculator/calculator_keys.h"

#include <gtest/gtest.h>

#include <QStringList>

#include "support/qt_printing.h"

using namespace Qt::StringLiterals;

namespace mirvola {
namespace {

TypedKeys pressed(const char16_t *captions) { return {QString::fromUtf16(captions), std::nullopt}; }

TypedKeys refused(const char16_t *character) {
  return {{}, Cue{Refusal::NotAKey, QString::fromUtf16(character)}};
}

struct Case {
  int key;
  Qt::KeyboardModifiers modifiers;
  const char16_t *text;
  std::optional<TypedKeys> keys;
};

TEST(CalculatorKeys, TypedKeysPressTheKeypadsKeys) {
  const Case cases[] = {
      {Qt::Key_0, {}, u"0", pressed(u"0")},
      {Qt::Key_9, Qt::KeypadModifier, u"9", pressed(u"9")},
      {Qt::Key_Period, {}, u".", pressed(u".")},
      {Qt::Key_Comma, {}, u",", pressed(u".")},  // either decimal sign
      {Qt::Key_Comma, Qt::KeypadModifier, u",", pressed(u".")},
      {Qt::Key_Plus, Qt::ShiftModifier, u"+", pressed(u"+")},
      {Qt::Key_Minus, {}, u"-", pressed(u"-")},
      {Qt::Key_Asterisk, Qt::ShiftModifier, u"*", pressed(u"×")},
      {Qt::Key_multiply, {}, u"×", pressed(u"×")},
      {Qt::Key_Slash, Qt::KeypadModifier, u"/", pressed(u"÷")},
      {Qt::Key_division, {}, u"÷", pressed(u"÷")},
      {Qt::Key_AsciiCircum, Qt::ShiftModifier, u"^", pressed(u"××")},  // the power
      {Qt::Key_Percent, Qt::ShiftModifier, u"%", pressed(u"%")},
      {Qt::Key_Equal, {}, u"=", pressed(u"=")},
      {Qt::Key_Return, {}, u"\r", pressed(u"=")},
      {Qt::Key_Enter, Qt::KeypadModifier, u"\r", pressed(u"=")},
      {Qt::Key_Backspace, {}, u"\b", pressed(u"←")},
      {Qt::Key_Escape, {}, u"\x1b", pressed(u"C")},
      {Qt::Key_Delete, {}, u"\x7f", pressed(u"C")},
      {Qt::Key_Delete, Qt::KeypadModifier, u"", pressed(u"C")},
      {Qt::Key_unknown, {}, u"12", pressed(u"12")},  // an input method's text, whole
  };
  for (const Case &c : cases) {
    EXPECT_EQ(keys_for_key_press(c.key, c.modifiers, QString::fromUtf16(c.text)), c.keys)
        << "key " << std::hex << c.key;
  }
}

// A character the keypad has no key for is refused by name, never dropped;
// keys that type nothing and shortcuts are left to the widgets.
TEST(CalculatorKeys, OtherCharactersAreRefusedAndShortcutsLeftAlone) {
  const Case cases[] = {
      {Qt::Key_A, {}, u"a", refused(u"a")},
      {Qt::Key_E, {}, u"e", refused(u"e")},  // exponents come only from results
      {Qt::Key_ParenLeft, Qt::ShiftModifier, u"(", refused(u"(")},
      {Qt::Key_Space, {}, u" ", refused(u" ")},
      {Qt::Key_unknown, {}, u"\U0001F600", refused(u"\U0001F600")},  // one character, whole
      {Qt::Key_unknown, {}, u"1a", refused(u"a")},
      {Qt::Key_Tab, {}, u"\t", std::nullopt},
      {Qt::Key_Backtab, Qt::ShiftModifier, u"", std::nullopt},
      {Qt::Key_Left, {}, u"", std::nullopt},
      {Qt::Key_Home, {}, u"", std::nullopt},
      {Qt::Key_F1, {}, u"", std::nullopt},
      {Qt::Key_C, Qt::ControlModifier, u"\x03", std::nullopt},  // copies instead
      {Qt::Key_V, Qt::ControlModifier, u"\x16", std::nullopt},  // pastes instead
      {Qt::Key_Tab, Qt::ControlModifier, u"\t", std::nullopt},
      {Qt::Key_5, Qt::AltModifier, u"5", std::nullopt},
      {Qt::Key_Return, Qt::ControlModifier, u"\r", std::nullopt},
      {Qt::Key_Equal, Qt::MetaModifier, u"=", std::nullopt},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(keys_for_key_press(c.key, c.modifiers, QString::fromUtf16(c.text)), c.keys)
        << "key " << std::hex << c.key;
  }
}

// Pasted text goes through the same table, all of it or none.
TEST(CalculatorKeys, APasteIsTakenWholeOrRefusedByItsFirstStrangeCharacter) {
  const std::pair<const char16_t *, TypedKeys> cases[] = {
      {u"12*3", pressed(u"12×3")},
      {u"2^10", pressed(u"2××10")},
      {u"2**10=", pressed(u"2××10=")},
      {u"1,5/3", pressed(u"1.5÷3")},
      {u"7\u22122", pressed(u"7-2")},     // the typographic minus
      {u"  12×3\r\n", pressed(u"12×3")},  // a copied line's white space around it
      {u"(1+2)*3", refused(u"(")},
      {u"1e3+1", refused(u"e")},
      {u"2×3 = 6", refused(u" ")},  // inside, a space is no key
      {u"1\n2", refused(u"\n")},
      {u"5\U0001D7D8", refused(u"\U0001D7D8")},
      {u"", {{}, Cue{Refusal::NothingToPaste, {}}}},
      {u" \t\n", {{}, Cue{Refusal::NothingToPaste, {}}}},
  };
  for (const auto &[text, keys] : cases) {
    EXPECT_EQ(keys_for_paste(QString::fromUtf16(text)), keys)
        << QString::fromUtf16(text).toStdString();
  }

  // A huge clipboard is refused by its length alone.
  const QString limit = QString(kMaxPastedCharacters, u'1');
  EXPECT_EQ(keys_for_paste(limit).captions, limit);
  const TypedKeys huge = keys_for_paste(QString(10 << 20, u'1'));
  EXPECT_EQ(huge.cue, (Cue{Refusal::TooLongToPaste, {}}));
  EXPECT_TRUE(huge.captions.isEmpty());
}

// Each cue says what was refused, in each interface language.
TEST(CalculatorKeys, CuesSayWhatWasRefusedInTheInterfaceLanguage) {
  const Cue paren{Refusal::NotAKey, u"("_s};
  EXPECT_EQ(cue_text(u"en"_s, paren), u"“(” is not a calculator key"_s);
  EXPECT_EQ(cue_text(u"ru"_s, paren), u"У калькулятора нет клавиши «(»"_s);
  EXPECT_EQ(cue_text(u"de"_s, Cue{Refusal::PercentNeedsANumber, {}}),
            u"„%“ wirkt nur auf eine einzelne Zahl"_s);
  EXPECT_EQ(cue_text(u"en"_s, Cue{Refusal::NotAKey, u" "_s}), u"“space” is not a calculator key"_s);
  EXPECT_EQ(cue_text(u"de"_s, Cue{Refusal::NotAKey, u" "_s}),
            u"„Leerzeichen“ ist keine Taste des Rechners"_s);
  EXPECT_EQ(cue_text(u"en"_s, Cue{Refusal::NotAKey, u"\t"_s}),
            u"“U+0009” is not a calculator key"_s);
  EXPECT_EQ(cue_text(u"en"_s, Cue{Refusal::TooLongToPaste, {}}),
            u"Too long to paste: more than 100000 characters"_s);
  EXPECT_EQ(cue_text(u"xx"_s, paren), cue_text(u"en"_s, paren)) << "English outside the list";

  // A refused character leaves a gap in the expression; a space does not.
  EXPECT_TRUE(leaves_a_gap(paren));
  EXPECT_FALSE(leaves_a_gap(Cue{Refusal::NotAKey, u" "_s}));
  EXPECT_FALSE(leaves_a_gap(Cue{Refusal::TooLongToPaste, {}}));

  for (const QString &language : {u"en"_s, u"ru"_s, u"zh"_s, u"de"_s, u"fr"_s, u"uk"_s}) {
    QStringList seen;
    for (const Cue &cue :
         {paren, Cue{Refusal::PercentNeedsANumber, {}}, Cue{Refusal::TooLongToPaste, {}},
          Cue{Refusal::NothingToPaste, {}}, Cue{Refusal::LeftOut, u"("_s}}) {
      const QString text = cue_text(language, cue);
      EXPECT_FALSE(text.isEmpty() || text.contains(u"%1"_s) || seen.contains(text))
          << (language + u' ' + text).toStdString();
      seen << text;
    }
    EXPECT_TRUE(seen[0].contains(u'(')) << language.toStdString();
    EXPECT_TRUE(seen[2].contains(u"100000"_s)) << language.toStdString();
    EXPECT_TRUE(seen[4].contains(u'(')) << language.toStdString();
    EXPECT_EQ(spoken_display(language, u"12×3"_s), u"12×3"_s);
    EXPECT_FALSE(spoken_display(language, {}).isEmpty()) << language.toStdString();
  }
}

}  // namespace
}  // namespace mirvola
