#pragma once
// The value rules of the calculator's operators: which results stay exact
// integers, how integers become doubles, and where the integer bound applies.

#include <gmpxx.h>

#include <optional>
#include <string_view>

#include "numbers/number_text.h"

namespace mirvola {

// Exact integers are kept below 2^kMaxIntegerBits (about 4932 decimal digits);
// an operation whose exact result would reach it fails.
inline constexpr unsigned long kMaxIntegerBits = 16384;

enum class Operator { Add, Subtract, Multiply, Divide, FloorDivide, Power };

// a becomes a op b (in place, so that large integers are not copied); false for a
// failure (division by zero, an integer too large for a double where one is
// needed, an overflowing power, the integer bound), which leaves a unspecified.
bool apply_operator(Operator op, Number &a, const Number &b);

// Unary minus in place: exact for integers, a sign flip for doubles (0.0
// becomes -0.0).
void negate(Number &v);

// The nearest double (ties to even); std::nullopt when that is 2^1024 or more.
std::optional<double> integer_to_double(const mpz_class &v);

// The exact quotient a / b rounded once to the nearest double (ties to even,
// subnormals included, -0.0 when exactly one side is negative); std::nullopt
// for b == 0 or a magnitude that rounds to 2^1024 or more.
std::optional<double> integer_quotient(const mpz_class &a, const mpz_class &b);

// x ÷÷ y for doubles, y != 0: the quotient rounded down, from the exact
// remainder, so 1 ÷÷ 0.1 is 9.0 although 1 ÷ 0.1 rounds to 10.0.
double floor_divide(double x, double y);

// x ×× y for a base that is 0 or more; std::nullopt for 0 to a negative power
// and for an overflowing result.
std::optional<double> double_power(double x, double y);

}  // namespace mirvola
