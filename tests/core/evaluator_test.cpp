/*
 * Checks how expression texts evaluate: which give an exact integer, which give a double, and
 * which give no value at all. Tables of texts pin down precedence, result type and written form.
 * Randomised tests build a text from generated operands, or pass them straight to the arithmetic
 * functions, and compare with an expected value worked out separately through GMP rationals or
 * plain integer arithmetic. Expected values carry their type, so a right number of the wrong kind
 * still fails. The random generators have fixed seeds, so a failing case comes back on the next
 * run.
 */
#include "calculator/evaluator.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <variant>

#include "calculator/arithmetic.h"
#include "support/same_double.h"

namespace mirvola {
namespace {

// Serves both as an expected value and as the upward direction for std::nextafter in the reference
// rounding.
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNan = std::numeric_limits<double>::quiet_NaN();

// An expected result: the exact digits of an integer, or a double compared bit for bit.
struct Int {
  // Borrowed, not owned. same_number reads it before returning, so the c_str() of a temporary in
  // the same call lives long enough, but an Int stored for later needs a literal or a string that
  // outlives it. Write decimal digits without leading zeros: mpz_class picks the base from the
  // prefix, so "010" would be read as octal 8.
  const char *digits;
};
using Expected = std::variant<Int, double>;

QString text_of(const char16_t *utf16) { return QString::fromUtf16(utf16); }
// fromStdString decodes UTF-8, so texts put together in a std::string may hold "×" and "÷" as well
// as digits.
QString text_of(const std::string &ascii) { return QString::fromStdString(ascii); }

// Names the alternative held as well as the value, because 14 and 14.0 count as different results
// here.
std::string describe(const Number &v) {
  if (const auto *i = std::get_if<mpz_class>(&v)) return "integer " + i->get_str();
  std::ostringstream out;
  // Hexadecimal notation shows a double exactly, so two values one unit apart in the last place
  // never print alike in a failure message.
  out << "double " << std::hexfloat << std::get<double>(v);
  return out.str();
}

using test_support::same_double;

// Compares type first, then value: Int{"16"} does not match the double 16.0, nor the reverse. An
// empty result is a failure of its own, so callers need not test the optional before passing it
// in.
testing::AssertionResult same_number(const std::optional<Number> &actual,
                                     const Expected &expected) {
  if (!actual) return testing::AssertionFailure() << "failed, expected a value";
  if (const auto *i = std::get_if<Int>(&expected)) {
    const auto *got = std::get_if<mpz_class>(&*actual);
    // Compared as numbers of unlimited size, so a 4,300-digit result is checked to its last digit.
    if (got && *got == mpz_class(i->digits)) return testing::AssertionSuccess();
    return testing::AssertionFailure()
           << "got " << describe(*actual) << ", expected integer " << i->digits;
  }
  const auto *got = std::get_if<double>(&*actual);
  if (!got) return testing::AssertionFailure() << "got " << describe(*actual);
  return same_double(*got, std::get<double>(expected));
}

// One row feeds two tests, one for the value and one for its written form, so a new row has to be
// right in both.
struct ResultCase {
  const char16_t *text;
  Expected value;
  const char *shown;  // how the calculator writes the result
};

// Neighbouring rows separate rules that are easy to confuse. A sign binds tighter than "÷÷" but
// looser than "××": "-7÷÷2" floors -3.5 to -4, "0-7÷÷2" subtracts 3 to give -3, and "-2××2" is
// -(2××2) = -4. Powers group from the right, so "2××3××2" is 2××9 = 512. "÷" gives a double even
// when it divides evenly, as in "6÷3" = 2.0, while "÷÷" on two integers stays an integer. Integers
// beyond the doubles may still be divided when the quotient fits: "10××400÷10××399" is 10.0.
const ResultCase kResults[] = {
    {u"2+3×4", Int{"14"}, "14"},
    {u"2×3××2", Int{"18"}, "18"},
    {u"2××3××2", Int{"512"}, "512"},
    {u"-2××2", Int{"-4"}, "-4"},
    {u"-5××2", Int{"-25"}, "-25"},
    {u"2××-1", 0.5, "0.5"},
    {u"8÷2×4", 16.0, "16.0"},
    {u"7÷÷2×2", Int{"6"}, "6"},
    {u"2×7÷÷2", Int{"7"}, "7"},
    {u"-7÷÷2", Int{"-4"}, "-4"},
    {u"0-7÷÷2", Int{"-3"}, "-3"},
    {u"7÷÷-2", Int{"-4"}, "-4"},
    {u"-7÷÷-2", Int{"3"}, "3"},
    {u"--5", Int{"5"}, "5"},
    {u"+-+5", Int{"-5"}, "-5"},
    {u"5×-2", Int{"-10"}, "-10"},
    {u"5--5", Int{"10"}, "10"},
    {u"-0", Int{"0"}, "0"},
    {u"-0.0", -0.0, "-0.0"},
    {u"0×-1.0", -0.0, "-0.0"},
    {u"00", Int{"0"}, "0"},
    {u"05.5", 5.5, "5.5"},
    {u".5", 0.5, "0.5"},
    {u"5.", 5.0, "5.0"},
    {u"1e5", 100000.0, "100000.0"},
    {u"5.e1", 50.0, "50.0"},
    {u"1e999", kInf, "inf"},
    {u"1e+3089", kInf, "inf"},
    {u"12345678901234567890", Int{"12345678901234567890"}, "12345678901234567890"},
    {u"12345678901234567890.0", 12345678901234567890.0, "1.2345678901234567e+19"},
    {u"9007199254740993×1.0", 9007199254740992.0, "9007199254740992.0"},
    {u"2××53+1", Int{"9007199254740993"}, "9007199254740993"},
    {u"1e16+1", 1e16, "1e+16"},
    {u"0.1+0.2", 0.30000000000000004, "0.30000000000000004"},
    {u"1-0.9", 0.09999999999999998, "0.09999999999999998"},
    {u"7÷2", 3.5, "3.5"},
    {u"6÷3", 2.0, "2.0"},
    {u"1÷3", 1.0 / 3.0, "0.3333333333333333"},
    {u"100÷3", 100.0 / 3.0, "33.333333333333336"},
    {u"0÷-5", -0.0, "-0.0"},
    {u"-0÷5", 0.0, "0.0"},
    {u"10××400÷10××399", 10.0, "10.0"},
    {u"1÷10××400", 0.0, "0.0"},
    {u"-1÷10××400", -0.0, "-0.0"},
    {u"7.5÷÷2", 3.0, "3.0"},
    {u"-7.5÷÷2", -4.0, "-4.0"},
    {u"1÷÷0.1", 9.0, "9.0"},
    {u"0÷÷-1.0", -0.0, "-0.0"},
    {u"2××100", Int{"1267650600228229401496703205376"}, "1267650600228229401496703205376"},
    {u"0××0", Int{"1"}, "1"},
    {u"0.0××0", 1.0, "1.0"},
    {u"1e999××0", 1.0, "1.0"},
    {u"10××-2", 0.01, "0.01"},
    {u"3××-2", 0.1111111111111111, "0.1111111111111111"},
    // Integer powers below one are rounded once, not left to the platform's pow.
    {u"10××-3", 0.001, "0.001"},
    {u"-3××-3", -0.037037037037037035, "-0.037037037037037035"},
    {u"7××-400", 0.0, "0.0"},
    {u"2××0.5", 1.4142135623730951, "1.4142135623730951"},
    // A fractional power is the double nearest the exact power (each checked
    // against an 80-digit decimal power): glibc's pow misses the first three,
    // MinGW's the first two and the fourth.
    {u"838.2912652673829××7.049146407298849", 4.049850068225592e+20, "4.049850068225592e+20"},
    {u"892.6772395889903××5.364383489822732", 6739949683687293.0, "6739949683687293.0"},
    {u"154.03932811019047××-5.976486107436912", 8.426554634014975e-14, "8.426554634014975e-14"},
    {u"826.55149030485757××17.82793946409916", 1.0207312575604064e+52, "1.0207312575604064e+52"},
    // Below the normal doubles it rounds as a double does: 2^-1075 lies halfway
    // between 0 and the least subnormal, and ties go to the even one, 0.
    {u"2.0××-1073.3", 1e-323, "1e-323"},
    {u"2.0××-1074.5", 5e-324, "5e-324"},
    {u"2.0××-1075.0", 0.0, "0.0"},
    {u"2××-1074", 5e-324, "5e-324"},
    {u"2××-1075", 0.0, "0.0"},
    {u"2××--1", Int{"2"}, "2"},
    {u"2××1023×2.0", kInf, "inf"},
    {u"1e308×10", kInf, "inf"},
    {u"-1e308×10", -kInf, "-inf"},
    {u"1e999×0", kNan, "nan"},
    {u"1e999-1e999", kNan, "nan"},
    {u"1e999÷÷1", kNan, "nan"},
    {u"1e999××-1", 0.0, "0.0"},
    {u"1e999××2", kInf, "inf"},
    {u"-1e999", -kInf, "-inf"},
    {u"2××1024÷÷1",
     Int{"179769313486231590772930519078902473361797697894230657273430081157732675805"
         "500963132708477322407536021120113879871393357658789768814416622492847430639"
         "474124377767893424865485276302219601246094119453082952085005768838150682342"
         "462881473913110540827237163350510684586298239947245938479716304835356329624"
         "224137216"},
     "179769313486231590772930519078902473361797697894230657273430081157732675805500963132708477"
     "322407536021120113879871393357658789768814416622492847430639474124377767893424865485276302"
     "219601246094119453082952085005768838150682342462881473913110540827237163350510684586298239"
     "947245938479716304835356329624224137216"},
    // "*" and "/" read as "×" and "÷".
    {u"2*3**2/4", 4.5, "4.5"},
    {u"7//2", Int{"3"}, "3"},
};

TEST(Evaluate, GivesTheValueOfEachOperatorRule) {
  for (const ResultCase &c : kResults) {
    // EXPECT rather than ASSERT lets the remaining rows run after a mismatch; same_number copes
    // with an empty result.
    EXPECT_TRUE(same_number(evaluate_expression(text_of(c.text)), c.value))
        << text_of(c.text).toStdString();
  }
}

TEST(Evaluate, ResultsAreWrittenAsTheCalculatorShowsThem) {
  for (const ResultCase &c : kResults) {
    const auto value = evaluate_expression(text_of(c.text));
    // Has to stop the test here, since the next line dereferences the value.
    ASSERT_TRUE(value) << text_of(c.text).toStdString();
    EXPECT_EQ(number_text(*value).toStdString(), c.shown) << text_of(c.text).toStdString();
  }
}

// Grammar errors, bad literals, division by zero and overflow share one outcome, an empty
// optional. Several texts sit right beside valid ones in kResults: "05" fails though "00" and
// "05.5" are numbers, and "2.0××1024" fails though the literal "1e999" is infinity. "10××400÷1"
// fails because its quotient fits no double, even though the integer 10××400 itself can be
// computed.
TEST(Evaluate, FailsOnEveryFaultyText) {
  const char16_t *failing[] = {// grammar
                               u"", u"5+", u"5××", u"×5", u"÷5", u"5×××2", u"5÷÷÷2", u"5×÷2",
                               u"5÷×2", u"5+×2", u"1.5.2", u"+", u"-", u"--", u"2 + 3",
                               // literals
                               u"05", u"007", u"5..", u".", u"..5", u"1e", u"1e+", u"1e×2", u"1E-",
                               u"...", u"...+1", u"....", u".e5",
                               // letters: earlier results and error texts
                               u"inf", u"-inf", u"nan", u"in5", u"Error", u"Error5", u"E", u"Err",
                               u"Fehl", u"Ошибка", u"错误", u"Fehler5", u"1x2",
                               // division by zero and zero to a negative power
                               u"5÷0", u"5÷0.0", u"5÷-0.0", u"0÷0", u"5÷÷0", u"5.0÷÷0", u"5÷÷-0.0",
                               u"0××-1", u"0.0××-1", u"0××-0.5",
                               // too large for a double
                               u"10××400÷1", u"2××1024×1.0", u"2××1024+0.5", u"(2)",
                               // overflowing powers
                               u"2.0××1024", u"10××309.0", u"1e308××2"};
  for (const char16_t *text : failing) {
    const auto value = evaluate_expression(text_of(text));
    // The streamed part runs only when the expectation fails, which is when a value exists, so the
    // dereference never meets an empty optional.
    EXPECT_FALSE(value) << text_of(text).toStdString() << " gave " << describe(*value);
  }
  // A base beyond the doubles cannot take a negative exponent.
  EXPECT_FALSE(evaluate_expression(text_of("1" + std::string(400, '0') + "××-1")));
}

// The nearest double to an exact rational, ties to even, found independently of
// the evaluator: truncate with GMP, then pick the closest of the neighbours.
std::optional<double> nearest_double_reference(const mpq_class &exact) {
  const mpz_class two_1024 = mpz_class(1) << 1024;
  // Doubles just below 2^1024 are 2^971 apart, so 2^970 is half a step.
  const mpz_class half_ulp_below = mpz_class(1) << 970;
  const mpq_class magnitude = abs(exact);
  // The largest double is 2^1024 - 2^971, and this threshold lies midway between it and 2^1024.
  // The midpoint itself would go to the even side, which is 2^1024 and out of range, hence ">="
  // and not ">".
  if (magnitude >= mpq_class(two_1024 - half_ulp_below)) return std::nullopt;
  // GMP's get_d cuts towards zero, so the answer is this double or its neighbour above. For 2^53 +
  // 3 it gives 2^53 + 2.
  const double truncated = magnitude.get_d();
  double best = truncated;
  mpq_class best_distance = abs(mpq_class(truncated) - magnitude);
  for (double candidate : {std::nextafter(truncated, 0.0), std::nextafter(truncated, kInf)}) {
    // Above the largest double the next neighbour is infinity, which has no rational form to
    // measure a distance from.
    if (std::isinf(candidate)) continue;
    const mpq_class distance = abs(mpq_class(candidate) - magnitude);
    // The lowest bit of the representation is the last bit of the significand. Adjacent doubles
    // differ in it, so a tie has exactly one even side.
    const bool even = (std::bit_cast<std::uint64_t>(candidate) & 1) == 0;
    // For 2^53 + 3 the neighbours 2^53 + 2 and 2^53 + 4 are both 1 away; the second is even and
    // replaces the first. An odd candidate at equal distance leaves the earlier choice standing.
    if (distance < best_distance || (distance == best_distance && even)) {
      best = candidate;
      best_distance = distance;
    }
  }
  // Negating the double keeps the sign of a quotient that rounded to nothing: a tiny negative
  // value gives -0.0. An exact zero comes out as +0.0.
  return exact < 0 ? -best : best;
}

// A signed integer of random length, written as the keypad writes it.
mpz_class random_integer(std::mt19937_64 &rng, int max_digits) {
  std::uniform_int_distribution<int> length(1, max_digits);
  std::uniform_int_distribution<int> digit(0, 9);
  // The first digit runs from 1 to 9, so the result is never zero and can serve as a divisor. It
  // also keeps mpz_class from taking the text for octal.
  std::string digits(1, char('1' + digit(rng) % 9));
  for (int i = 1, n = length(rng); i < n; ++i) digits += char('0' + digit(rng));
  mpz_class v(digits);
  // -v is a GMP expression object, not a number; wrapping it gives both branches the same type.
  return rng() % 2 ? mpz_class(-v) : v;
}

// "-5" as the keypad writes it: a sign before the literal, which binds tighter than "÷".
std::string operand(const mpz_class &v) { return v.get_str(); }

TEST(IntegerQuotient, RoundsTheExactQuotientOnceAcrossTheWholeRange) {
  std::mt19937_64 rng(20240611);
  int checked = 0;
  for (int i = 0; i < 600; ++i) {
    // Lengths from a few digits to far beyond the range of doubles in both directions,
    // so quotients land on normals, subnormals, zeros and overflows.
    const int shape = i % 4;
    // Shape 0 divides numbers of similar size, shape 1 can overflow, and shapes 2 and 3 have long
    // divisors that push quotients down to subnormals and zeros.
    const mpz_class a = random_integer(rng, shape == 0 ? 20 : shape == 1 ? 400 : 30);
    const mpz_class b = random_integer(rng, shape == 2 ? 400 : shape == 3 ? 340 : 20);
    const std::string text = operand(a) + "÷" + operand(b);
    const auto value = evaluate_expression(text_of(text));
    mpq_class exact(a, b);
    // GMP rationals must be in lowest terms with a positive denominator before they are compared
    // or computed with, and b may be negative or share factors with a.
    exact.canonicalize();
    const auto expected = nearest_double_reference(exact);
    if (!expected) {
      // A quotient that rounds past the largest double has to fail, not turn into infinity.
      EXPECT_FALSE(value) << text;
      continue;
    }
    ASSERT_TRUE(value) << text;
    EXPECT_TRUE(same_double(std::get<double>(*value), *expected)) << text;
    ++checked;
  }
  // Guards against a run that mostly skips. Only shape 1 can overflow, 150 of the 600 rounds, so
  // at least 450 quotients reach the comparison.
  EXPECT_GT(checked, 400);
}

TEST(IntegerQuotient, SubnormalAndZeroQuotientsKeepTheirSign) {
  // 2^-1074 is the least subnormal, printed as 5e-324, so dividing by this number counts in units
  // of it.
  const mpz_class two_1074 = mpz_class(1) << 1074;
  struct Case {
    mpz_class a, b;
    double expected;
  };
  // With a divisor of 2^1075, 1 is half a unit and ties to 0, while 3 is one and a half units and
  // ties to 2, or 1e-323. A zero result still takes its sign from both operands, so 0 over -7 is
  // -0.0.
  const Case cases[] = {
      {1, two_1074, 5e-324},
      {1, two_1074 * 2, 0.0},     // exactly half the smallest subnormal: ties to even
      {3, two_1074 * 2, 1e-323},  // one and a half: ties to even, two units
      {1, mpz_class(two_1074 * 2 - 1), 5e-324},  // just above the half: up
      {1, mpz_class(two_1074 * 4 + 1), 0.0},     // below a quarter: down
      {-1, two_1074 * 2, -0.0},
      {1, -two_1074 * 2, -0.0},
      {-1, -two_1074 * 2, 0.0},
      {-3, two_1074, -1.5e-323},
      {0, -7, -0.0},
      {0, 7, 0.0},
  };
  for (const Case &c : cases) {
    // Calls the division directly, so a failure here points at the rounding and not at the reading
    // of the text.
    const auto q = integer_quotient(c.a, c.b);
    ASSERT_TRUE(q) << c.a.get_str() << " / " << c.b.get_str();
    EXPECT_TRUE(same_double(*q, c.expected)) << c.a.get_str() << " / " << c.b.get_str();
  }
}

TEST(IntegerToDouble, RoundsToNearestEvenAndFailsFromTheOverflowThreshold) {
  const mpz_class two_53 = mpz_class(1) << 53;
  const mpz_class two_1024 = mpz_class(1) << 1024;
  const mpz_class half_ulp = mpz_class(1) << 970;
  // Around 2^53 every odd integer is a tie; around 2^1024 the last ulp is 2^971.
  const mpz_class centres[] = {two_53, two_53 * 3, two_1024 - half_ulp, two_1024 - 2 * half_ulp,
                               mpz_class(1) << 1023};
  for (const mpz_class &centre : centres) {
    // Six steps to each side cross the rounding boundary. Around 2^1024 - 2^970, a delta of -1
    // still rounds to the largest double, while 0 and above fail.
    for (int delta = -6; delta <= 6; ++delta) {
      // Both signs must round alike in magnitude; the second value is -(centre + delta).
      for (const mpz_class &v : {mpz_class(centre + delta), mpz_class(-centre - delta)}) {
        const auto converted = integer_to_double(v);
        const auto expected = nearest_double_reference(mpq_class(v));
        // Multiplying by 1.0 makes the evaluator turn the integer into a double, so the same
        // rounding and the same failures are expected along that path.
        const std::string text = v.get_str() + "×1.0";
        const auto evaluated = evaluate_expression(text_of(text));
        if (!expected) {
          EXPECT_FALSE(converted) << v.get_str();
          EXPECT_FALSE(evaluated) << text;
          continue;
        }
        ASSERT_TRUE(converted) << v.get_str();
        EXPECT_TRUE(same_double(*converted, *expected)) << v.get_str();
        ASSERT_TRUE(evaluated) << text;
        EXPECT_TRUE(same_double(std::get<double>(*evaluated), *expected)) << text;
      }
    }
  }
  // Ties near 2^53 go to the even neighbour, not down as truncation would.
  EXPECT_TRUE(same_double(*integer_to_double(two_53 + 3), 9007199254740996.0));
  EXPECT_FALSE(integer_to_double(two_1024 - half_ulp));
  // One less than the midpoint is nearer to the largest double, so it still converts.
  EXPECT_TRUE(same_double(*integer_to_double(two_1024 - half_ulp - 1), 1.7976931348623157e308));
}

TEST(FloorDivision, IntegersRoundTowardsMinusInfinity) {
  std::mt19937_64 rng(7);
  std::uniform_int_distribution<int64_t> any(-1'000'000, 1'000'000);
  for (int i = 0; i < 300; ++i) {
    const int64_t a = any(rng);
    int64_t b = any(rng) % 1000;
    // Zero is replaced because both the expected value and the evaluated text would divide by it.
    if (b == 0) b = -3;
    int64_t expected = a / b;
    // C++ division cuts towards zero, so an inexact quotient of operands with different signs is
    // one too high: -7 / 2 gives -3, and the floor is -4.
    if (a % b != 0 && ((a < 0) != (b < 0))) --expected;
    // A negative a needs no brackets, because the leading sign is applied before "÷÷".
    const std::string text = std::to_string(a) + "÷÷" + std::to_string(b);
    EXPECT_TRUE(
        same_number(evaluate_expression(text_of(text)), Int{std::to_string(expected).c_str()}))
        << text;
  }
}

TEST(FloorDivision, DoublesFloorTheExactQuotient) {
  // Eighths and quarters keep every intermediate step exact, so the floor of the
  // exact rational quotient is the expected value; a zero takes the sign of x / y.
  std::mt19937_64 rng(11);
  std::uniform_int_distribution<int> numerator(-4000, 4000);
  std::uniform_int_distribution<int> denominator(-40, 40);
  for (int i = 0; i < 300; ++i) {
    const double x = numerator(rng) / 8.0;
    int j = denominator(rng);
    if (j == 0) j = 1;
    const double y = j / 4.0;
    // Converting a double to a rational loses nothing, so this quotient is exact.
    const mpq_class exact = mpq_class(x) / mpq_class(y);
    mpz_class floored;
    mpz_fdiv_q(floored.get_mpz_t(), exact.get_num_mpz_t(), exact.get_den_mpz_t());
    // The floor is at most 2,000 in magnitude (500 over 0.25), so converting it back to a double
    // is exact.
    double expected = floored.get_d();
    // An integer zero carries no sign, so it is taken from the double quotient: 0 over -0.25
    // expects -0.0, and 0.125 over 0.25 expects +0.0.
    if (expected == 0.0) expected = std::copysign(0.0, x / y);
    EXPECT_TRUE(same_double(floor_divide(x, y), expected)) << x << " ÷÷ " << y;
  }
  EXPECT_TRUE(same_double(floor_divide(0.0, -1.0), -0.0));
  EXPECT_TRUE(same_double(floor_divide(-0.0, 1.0), -0.0));
  EXPECT_TRUE(same_double(floor_divide(0.5, -2.0), -1.0));
  EXPECT_TRUE(same_double(floor_divide(-0.5, -2.0), 0.0));
  EXPECT_TRUE(same_double(floor_divide(5.0, kInf), 0.0));
  // The exact quotient is just below zero and floors to -1, although plain division would give
  // -0.0.
  EXPECT_TRUE(same_double(floor_divide(-5.0, kInf), -1.0));
  EXPECT_TRUE(std::isnan(floor_divide(kInf, 2.0)));
}

TEST(DoublePower, SpecialCasesComeBeforeThePlatformPower) {
  struct Case {
    double x, y;
    std::optional<double> expected;
  };
  // Infinity is a valid result when an operand is infinite, but finite operands that overflow,
  // such as 2.0 to 1024.0, give no value, and neither does zero to a negative power. Running out
  // at the small end is not a failure: 2.0 to -1075.0 is 0.0.
  const Case cases[] = {
      {0.0, 0.0, 1.0},
      {kInf, -0.0, 1.0},
      {1.0, kInf, 1.0},
      {2.0, kInf, kInf},
      {0.5, -kInf, kInf},
      {2.0, -kInf, 0.0},
      {0.5, kInf, 0.0},
      {kInf, 3.0, kInf},
      {kInf, -3.0, 0.0},
      {0.0, -1.0, std::nullopt},
      {0.0, 2.5, 0.0},
      {1.0, 1e308, 1.0},
      {2.0, 1024.0, std::nullopt},
      {10.0, 309.0, std::nullopt},
      {2.0, -1075.0, 0.0},
  };
  for (const Case &c : cases) {
    const auto power = double_power(c.x, c.y);
    if (!c.expected) {
      EXPECT_FALSE(power) << c.x << " ×× " << c.y;
      continue;
    }
    ASSERT_TRUE(power) << c.x << " ×× " << c.y;
    EXPECT_TRUE(same_double(*power, *c.expected)) << c.x << " ×× " << c.y;
  }
}

// The bound is 2^16384, a number of 4,933 digits. It holds for literals, for intermediate results
// and for final ones alike, so a text fails as soon as one step reaches it.
TEST(Bounds, IntegersUpToTheBoundAreExactAndLargerOnesFail) {
  const auto power_of_ten = evaluate_expression(text_of(u"10××4299"));
  ASSERT_TRUE(same_number(power_of_ten, Int{("1" + std::string(4299, '0')).c_str()}));
  EXPECT_EQ(std::get<mpz_class>(*power_of_ten).get_str().size(), 4300u);

  const std::string typed(4300, '7');
  EXPECT_TRUE(same_number(evaluate_expression(text_of(typed + "+0")), Int{typed.c_str()}));
  EXPECT_TRUE(same_number(evaluate_expression(text_of(typed + "-" + typed)), Int{"0"}));
  // Two factors of 4,300 digits give about 8,600 digits, well past the bound.
  EXPECT_FALSE(evaluate_expression(text_of(typed + "×" + typed)));
  EXPECT_FALSE(evaluate_expression(text_of("1" + std::string(6000, '0'))));
  // Typed as literals: the largest integer below the bound, and the bound itself.
  const mpz_class bound = mpz_class(1) << 16384;
  // bound - 1 is an expression object without get_str, hence the wrapping mpz_class.
  const std::string largest = mpz_class(bound - 1).get_str();
  EXPECT_TRUE(same_number(evaluate_expression(text_of(largest)), Int{largest.c_str()}));
  EXPECT_FALSE(evaluate_expression(text_of(bound.get_str())));

  EXPECT_TRUE(evaluate_expression(text_of(u"2××16383")));
  // 7××5000 takes about 14,037 bits, so it stays below the limit of 16,384.
  EXPECT_TRUE(evaluate_expression(text_of(u"7××5000")));
  EXPECT_FALSE(evaluate_expression(text_of(u"2××16384")));
  // This product and the sum after it both equal 2^16384 exactly, which shows that multiplication
  // and addition check the bound as powers do.
  EXPECT_FALSE(evaluate_expression(text_of(u"2××16383×2")));
  EXPECT_FALSE(evaluate_expression(text_of(u"2××16383+2××16383")));
  EXPECT_FALSE(evaluate_expression(text_of(u"9××9××9")));
  EXPECT_FALSE(evaluate_expression(text_of(u"9××9××9××9")));
  // The exponent alone, with 5,000 digits, is already larger than the bound.
  EXPECT_FALSE(evaluate_expression(text_of(u"2××") + QString(5000, u'9')));
  // Bases 0 and 1 take any exponent.
  EXPECT_TRUE(same_number(evaluate_expression(text_of(u"1××9××9××2")), Int{"1"}));
  EXPECT_TRUE(same_number(evaluate_expression(text_of(u"0××9××9××2")), Int{"0"}));
  // Floor division brings a large product back within the bound.
  EXPECT_TRUE(same_number(evaluate_expression(text_of(u"10××4000×10××900÷÷10××4899")), Int{"10"}));
}

// Signs and "××" group from the right, so an evaluator that called itself for each operator would
// go 100,000 levels deep on these texts. The results are chosen to depend on every operator being
// counted where that is possible, as with an odd or even number of signs.
TEST(Bounds, LongChainsFinishWithoutExhaustingTheStack) {
  EXPECT_TRUE(same_number(evaluate_expression(text_of(u"1") + text_of(u"+1").repeated(99'999)),
                          Int{"100000"}));
  EXPECT_TRUE(
      same_number(evaluate_expression(text_of(u"-").repeated(100'000) + text_of(u"5")), Int{"5"}));
  EXPECT_TRUE(
      same_number(evaluate_expression(text_of(u"-").repeated(99'999) + text_of(u"5")), Int{"-5"}));
  EXPECT_TRUE(
      same_number(evaluate_expression(text_of(u"+-").repeated(50'000) + text_of(u"5")), Int{"5"}));
  // Worked from the right, the tower grows 4, 16, 65536 and then 2××65536, which passes the bound,
  // so it has to fail and not run on.
  EXPECT_FALSE(evaluate_expression(text_of(u"2") + text_of(u"××2").repeated(9'999)));
  EXPECT_TRUE(
      same_number(evaluate_expression(text_of(u"1") + text_of(u"××1").repeated(99'999)), Int{"1"}));
  // A 1 raised to any of these negative powers stays 1, so the chain comes down to 2××-1 = 0.5.
  EXPECT_TRUE(
      same_number(evaluate_expression(text_of(u"2") + text_of(u"××-1").repeated(100'000)), 0.5));
  EXPECT_TRUE(same_number(evaluate_expression(text_of(u"2") + text_of(u"×-1").repeated(100'001)),
                          Int{"-2"}));
  // The value falls 4, 2, 1, 0 and then stays at zero, so what is checked is that the long chain
  // still gives a value.
  EXPECT_TRUE(evaluate_expression(text_of(u"9") + text_of(u"÷÷2").repeated(100'000)));
  // A hundred in a row of each kind evaluate.
  EXPECT_TRUE(
      same_number(evaluate_expression(text_of(u"2") + text_of(u"××1").repeated(100)), Int{"2"}));
  EXPECT_TRUE(
      same_number(evaluate_expression(text_of(u"1") + text_of(u"+1").repeated(100)), Int{"101"}));
  EXPECT_TRUE(
      same_number(evaluate_expression(text_of(u"-").repeated(101) + text_of(u"1")), Int{"-1"}));
  EXPECT_TRUE(same_number(evaluate_expression(text_of(u"1") + text_of(u"×2").repeated(100)),
                          Int{mpz_class(mpz_class(1) << 100).get_str().c_str()}));
}

}  // namespace
}  // namespace mirvola
