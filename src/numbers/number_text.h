#pragma once
// How numbers pass between text and values: typed entries, fixed-place rounding
// and the one way a number is written.

#include <gmpxx.h>

#include <QString>
#include <optional>
#include <variant>

namespace mirvola {

// A calculator value: an exact integer or an IEEE double.
using Number = std::variant<mpz_class, double>;

// Reads a typed number: trims the 29 white-space characters, turns every ","
// into ".", then reads the whole rest (any Unicode decimal digits, single "_"
// between digits, inf/infinity/nan). Correctly rounded; std::nullopt on failure.
std::optional<double> parse_entry_number(const QString &text);

// The most characters a converter's value field holds: room for the exact
// decimal of every double ("-0." and 1,074 digits), and a bound on the work
// a paste into the field can cause.
constexpr qsizetype kAmountMaxLength = 1100;

// Reads a converter's typed value as parse_entry_number does, but a text longer
// than kAmountMaxLength fails, and so does a numeral beyond the doubles' range
// ("1e400"): its infinity would stand for a number that was not typed. The
// words "inf" and "infinity" still read as infinity.
std::optional<double> parse_amount(const QString &text);

// Reads `text` by the number syntax alone: no trimming, no comma replacement.
// The calculator's literals are read by it too.
std::optional<double> parse_number_syntax(QStringView text);

// Rounds the exact value of x to n decimal places, ties to even; the zero keeps x's sign.
double round_places(double x, int n);

// The value a converter shows for its result x: round_places(x, places), unless
// that changes x and keeps fewer than kResultDigits significant digits of it
// (0.0 for 1.2e-05 at 4 places, 1e-06 for 9.31e-07 at 6); then x rounded to
// kResultDigits significant digits, by its exact value, ties to even.
constexpr int kResultDigits = 4;
double round_result(double x, int places);

// Shortest round-trip digits, fixed notation for exponents -4..15, else "1.5e+20".
QString number_text(double v);
// All digits, "-" for negatives.
QString number_text(const mpz_class &v);
QString number_text(const Number &v);

}  // namespace mirvola
