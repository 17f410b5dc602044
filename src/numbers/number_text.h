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

// Reads `text` by the number syntax alone: no trimming, no comma replacement.
// The calculator's literals are read by it too.
std::optional<double> parse_number_syntax(QStringView text);

// Rounds the exact value of x to n decimal places, ties to even; the zero keeps x's sign.
double round_places(double x, int n);

// Shortest round-trip digits, fixed notation for exponents -4..15, else "1.5e+20".
QString number_text(double v);
// All digits, "-" for negatives.
QString number_text(const mpz_class &v);
QString number_text(const Number &v);

}  // namespace mirvola
