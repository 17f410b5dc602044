// Which calculator keys each keyboard key and each typed or pasted text
// presses, and what is refused.

#include "calculator/calculator_keys.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <tuple>

#include "support/qt_printing.h"

using namespace Qt::StringLiterals;

namespace mirvola {
namespace {

TypedKeys pressed(const char16_t *captions) { return {QString::fromUtf16(captions), std::nullopt}; }

TypedKeys refused(const char16_t *character) {
  return {{}, Cue{Refusal::NotAKey, QString::fromUtf16(character)}};
}

KeyboardInput presses(const char16_t *captions) { return {QString::fromUtf16(captions), {}}; }
KeyboardInput types(const char16_t *text) { return {{}, QString::fromUtf16(text)}; }

struct Case {
  int key;
  Qt::KeyboardModifiers modifiers;
  const char16_t *text;
  std::optional<KeyboardInput> input;
};

// Keys that type nothing press their calculator keys; keys that type text
// hand it to the session whole; shortcuts and keys that move focus are left to
// the widgets.
TEST(CalculatorKeys, KeyboardKeysPressKeysTypeTextOrAreLeftAlone) {
  const Case cases[] = {
      {Qt::Key_Return, {}, u"\r", presses(u"=")},
      {Qt::Key_Enter, Qt::KeypadModifier, u"\r", presses(u"=")},
      {Qt::Key_Backspace, {}, u"\b", presses(u"←")},
      {Qt::Key_Escape, {}, u"\x1b", presses(u"C")},
      {Qt::Key_Delete, {}, u"\x7f", presses(u"C")},
      {Qt::Key_Delete, Qt::KeypadModifier, u"", presses(u"C")},
      {Qt::Key_0, {}, u"0", types(u"0")},
      {Qt::Key_9, Qt::KeypadModifier, u"9", types(u"9")},
      {Qt::Key_Asterisk, Qt::ShiftModifier, u"*", types(u"*")},
      {Qt::Key_X, {}, u"x", types(u"x")},
      {Qt::Key_ParenLeft, Qt::ShiftModifier, u"(", types(u"(")},
      {Qt::Key_Space, {}, u" ", types(u" ")},
      {Qt::Key_unknown, {}, u"12", types(u"12")},  // an input method's text, whole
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
    EXPECT_EQ(keys_for_key_press(c.key, c.modifiers, QString::fromUtf16(c.text)), c.input)
        << "key " << std::hex << c.key;
  }
}

// A typed character presses the keypad's own keys; the keyboard's and
// school notation's signs for a product and a quotient among them.
TEST(CalculatorKeys, TypedCharactersPressTheKeypadsKeys) {
  const std::pair<char32_t, const char16_t *> cases[] = {
      {U'0', u"0"},
      {U'9', u"9"},
      {U'.', u"."},
      {U',', u"."},  // either decimal sign
      {U'+', u"+"},
      {U'-', u"-"},
      {U'\u2212', u"-"},  // the typographic minus
      {U'*', u"×"},
      {U'×', u"×"},
      {U'x', u"×"},
      {U'X', u"×"},
      {U'·', u"×"},
      {U'/', u"÷"},
      {U'÷', u"÷"},
      {U':', u"÷"},
      {U'^', u"××"},  // the power
      {U'%', u"%"},
      {U'=', u"="},
      // No key: the keypad's own captions for its other keys are no typed keys.
      {U'(', u""},
      {U'a', u""},
      {U'C', u""},
      {U'←', u""},
      {U' ', u""},
      {U'\U0001F600', u""},
  };
  for (const auto &[typed, captions] : cases) {
    EXPECT_EQ(captions_of_character(typed, true), QStringView(captions))
        << "U+" << std::hex << quint32(typed);
  }
  EXPECT_EQ(captions_of_character(U'e', true), u"e"_s);
  EXPECT_EQ(captions_of_character(U'E', true), u"e"_s) << "written as numbers are written";
  EXPECT_TRUE(captions_of_character(U'e', false).isEmpty());
  EXPECT_TRUE(captions_of_character(U'E', false).isEmpty());
}

// An exponent mark belongs right after a number's digits, once per number.
TEST(CalculatorKeys, AnExponentMarkFollowsTheDigitsOfANumberWithoutOne) {
  const std::tuple<const char16_t *, const char16_t *, bool> cases[] = {
      {u"1", u"", true},      {u"1.5", u"", true},     {u"0.000", u"", true},
      {u"2+3", u"", true},    {u"2×-3", u"", true},    {u"1e+16+2", u"", true},  // a new number
      {u"", u"", false},      {u"5.", u"", false},     {u"5+", u"", false},
      {u"1e", u"", false},    {u"1e-", u"", false},    {u"1e5", u"", false},
      {u"1e-05", u"", false}, {u"1.5E+3", u"", false}, {u"inf", u"", false},
      {u"1", u"2", true},  // a buffer, then a paste so far
      {u"", u"12", true},     {u"1e", u"5", false},    {u"1", u"e+5", false},
  };
  for (const auto &[text, more, takes] : cases) {
    EXPECT_EQ(takes_exponent_mark(QStringView(text), QStringView(more)), takes)
        << QString::fromUtf16(text).toStdString() << " | "
        << QString::fromUtf16(more).toStdString();
  }
}

// Pasted text goes through the same table, all of it or none.
TEST(CalculatorKeys, APasteIsTakenWholeOrRefusedByItsFirstStrangeCharacter) {
  const std::tuple<const char16_t *, const char16_t *, TypedKeys> cases[] = {
      {u"", u"12*3", pressed(u"12×3")},
      {u"", u"2^10", pressed(u"2××10")},
      {u"", u"2**10=", pressed(u"2××10=")},
      {u"", u"1,5/3", pressed(u"1.5÷3")},
      {u"", u"3x4:2", pressed(u"3×4÷2")},
      {u"", u"7\u22122", pressed(u"7-2")},     // the typographic minus
      {u"", u"  12×3\r\n", pressed(u"12×3")},  // a copied line's white space around it
      // Numbers as the window writes them go back in.
      {u"", u"1.2e-05*2", pressed(u"1.2e-05×2")},
      {u"", u"1E+20", pressed(u"1e+20")},
      {u"", u"1e3+1", pressed(u"1e3+1")},
      {u"5", u"e3", pressed(u"e3")},  // after the buffer's digits
      {u"", u"e3", refused(u"e")},
      {u"", u"1e5e3", refused(u"e")},
      {u"", u"1ee5", refused(u"e")},
      {u"", u"(1+2)*3", refused(u"(")},
      {u"", u"2×3 = 6", refused(u" ")},  // inside, a space is no key
      {u"", u"1\n2", refused(u"\n")},
      {u"", u"5\U0001D7D8", refused(u"\U0001D7D8")},
      {u"", u"", {{}, Cue{Refusal::NothingToPaste, {}}}},
      {u"", u" \t\n", {{}, Cue{Refusal::NothingToPaste, {}}}},
  };
  for (const auto &[buffer, text, keys] : cases) {
    EXPECT_EQ(keys_for_paste(QString::fromUtf16(text), QStringView(buffer)), keys)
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

  EXPECT_EQ(cue_text(u"en"_s, Cue{Refusal::LeftOut, u"#"_s}),
            u"Not calculated: “#” is not a calculator key; erase back to it with ← or clear "
            u"with C"_s);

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
    EXPECT_FALSE(use_result_text(language).isEmpty()) << language.toStdString();
  }
}

}  // namespace
}  // namespace mirvola
