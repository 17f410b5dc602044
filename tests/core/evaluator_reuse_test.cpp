#include <gmpxx.h>
#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "calculator/evaluator.h"
#include "support/same_double.h"

// Operands of a long text are evaluated in storage that earlier operands used
// (large and small integers, negative ones, doubles); nothing of an earlier value
// may show through in a later one.

namespace mirvola {
namespace {

using test_support::same_double;

mpz_class power(unsigned long base, unsigned long exponent) {
  mpz_class result;
  mpz_ui_pow_ui(result.get_mpz_t(), base, exponent);
  return result;
}

mpz_class integer_value(const std::string &text) {
  const auto value = evaluate_expression(QString::fromStdString(text));
  EXPECT_TRUE(value) << text;
  if (!value) return 0;
  EXPECT_TRUE(std::holds_alternative<mpz_class>(*value)) << text;
  if (!std::holds_alternative<mpz_class>(*value)) return 0;
  return std::get<mpz_class>(*value);
}

TEST(EvaluatorReuse, LaterIntegerOperandsIgnoreEarlierLargerValues) {
  const std::string big_literal = "123456789012345678901234567890";
  struct Case {
    std::string text;
    mpz_class expected;
  };
  const Case cases[] = {
      // A small literal lands where a power of 3,000 bits was.
      {"3××2000÷÷3××1999+5", mpz_class(8)},
      {"7××900-7××900+2××3", mpz_class(8)},
      // A negative large value, then small ones.
      {"-3××201+2××3-1", mpz_class(-power(3, 201) + 7)},
      {"0-9××1000×1+4÷÷3", mpz_class(-power(9, 1000) + 1)},
      // A long literal is moved in; a short one then takes its place.
      {big_literal + "×0+1", mpz_class(1)},
      {"5××400×" + big_literal + "-5××400×" + big_literal + "+0", mpz_class(0)},
      // Powers computed into storage that held a larger power.
      {"9××3000÷÷9××2999+2××10+3××5", mpz_class(9 + 1024 + 243)},
      {"2××16000÷÷2××15999-7××2+7××2", mpz_class(2)},
  };
  for (const Case &c : cases) EXPECT_EQ(integer_value(c.text), c.expected) << c.text;

  // Many pieces alternating huge and tiny values, against a sum made directly.
  std::string text;
  mpz_class expected;
  for (unsigned long i = 0; i < 60; ++i) {
    const unsigned long exponent = 4000 + 7 * i;
    text += "3××" + std::to_string(exponent) + "-3××" + std::to_string(exponent) + "+" +
            std::to_string(i) + "×-1+";
    expected -= i;
  }
  text += "0";
  EXPECT_EQ(integer_value(text), expected);
}

TEST(EvaluatorReuse, DoublesAndIntegersTakeTurnsInTheSameStorage) {
  struct Case {
    const char *text;
    double expected;
  };
  const Case cases[] = {
      {"1.5×2+3××2", 12.0},   {"2××100÷2××99-7", -5.0}, {"3××300÷3××299+2.5×2-4", 4.0},
      {"0.5-3××2+3××2", 0.5}, {"-2.0+5÷÷2×3", 4.0},
  };
  for (const Case &c : cases) {
    const auto value = evaluate_expression(QString::fromUtf8(c.text));
    ASSERT_TRUE(value) << c.text;
    ASSERT_TRUE(std::holds_alternative<double>(*value)) << c.text;
    EXPECT_TRUE(same_double(std::get<double>(*value), c.expected)) << c.text;
  }
}

}  // namespace
}  // namespace mirvola
