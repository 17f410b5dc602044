// Which calculator key each keyboard key presses.

#include "calculator/calculator_keys.h"

#include <gtest/gtest.h>

#include "support/qt_printing.h"

using namespace Qt::StringLiterals;

namespace mirvola {
namespace {

struct Case {
  int key;
  Qt::KeyboardModifiers modifiers;
  const char16_t *text;
  std::optional<QString> pressed;
};

TEST(CalculatorKeys, TypedKeysPressTheKeypadsKeys) {
  const Case cases[] = {
      {Qt::Key_0, {}, u"0", u"0"_s},
      {Qt::Key_9, Qt::KeypadModifier, u"9", u"9"_s},
      {Qt::Key_Period, {}, u".", u"."_s},
      {Qt::Key_Comma, {}, u",", u"."_s},  // either decimal sign
      {Qt::Key_Comma, Qt::KeypadModifier, u",", u"."_s},
      {Qt::Key_Plus, Qt::ShiftModifier, u"+", u"+"_s},
      {Qt::Key_Minus, {}, u"-", u"-"_s},
      {Qt::Key_Asterisk, Qt::ShiftModifier, u"*", u"×"_s},
      {Qt::Key_multiply, {}, u"×", u"×"_s},
      {Qt::Key_Slash, Qt::KeypadModifier, u"/", u"÷"_s},
      {Qt::Key_division, {}, u"÷", u"÷"_s},
      {Qt::Key_Percent, Qt::ShiftModifier, u"%", u"%"_s},
      {Qt::Key_Equal, {}, u"=", u"="_s},
      {Qt::Key_Return, {}, u"\r", u"="_s},
      {Qt::Key_Enter, Qt::KeypadModifier, u"\r", u"="_s},
      {Qt::Key_Backspace, {}, u"\b", u"←"_s},
      {Qt::Key_Escape, {}, u"\x1b", u"C"_s},
      {Qt::Key_Delete, {}, u"\x7f", u"C"_s},
      {Qt::Key_Delete, Qt::KeypadModifier, u"", u"C"_s},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(calculator_key(c.key, c.modifiers, QString::fromUtf16(c.text)), c.pressed)
        << "key " << std::hex << c.key;
  }
}

TEST(CalculatorKeys, OtherKeysAndShortcutsPressNothing) {
  const Case cases[] = {
      {Qt::Key_A, {}, u"a", std::nullopt},
      {Qt::Key_E, {}, u"e", std::nullopt},      // exponents come only from results
      {Qt::Key_Space, {}, u" ", std::nullopt},  // presses the focused key instead
      {Qt::Key_Tab, {}, u"\t", std::nullopt},
      {Qt::Key_Left, {}, u"", std::nullopt},
      {Qt::Key_Home, {}, u"", std::nullopt},
      {Qt::Key_ParenLeft, Qt::ShiftModifier, u"(", std::nullopt},
      {Qt::Key_AsciiCircum, Qt::ShiftModifier, u"^", std::nullopt},
      {Qt::Key_C, Qt::ControlModifier, u"\x03", std::nullopt},  // copies instead
      {Qt::Key_Tab, Qt::ControlModifier, u"\t", std::nullopt},
      {Qt::Key_5, Qt::AltModifier, u"5", std::nullopt},
      {Qt::Key_Return, Qt::ControlModifier, u"\r", std::nullopt},
      {Qt::Key_Equal, Qt::MetaModifier, u"=", std::nullopt},
      {Qt::Key_unknown, {}, u"12", std::nullopt},  // a composed text is no key
  };
  for (const Case &c : cases) {
    EXPECT_EQ(calculator_key(c.key, c.modifiers, QString::fromUtf16(c.text)), c.pressed)
        << "key " << std::hex << c.key;
  }
}

}  // namespace
}  // namespace mirvola
