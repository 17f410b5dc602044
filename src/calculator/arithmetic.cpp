#include "calculator/arithmetic.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "calculator/evaluator.h"

namespace mirvola {

namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();

size_t bit_length(const mpz_class &v) { return v == 0 ? 0 : mpz_sizeinbase(v.get_mpz_t(), 2); }

bool within_bound(const mpz_class &v) { return bit_length(v) <= kMaxIntegerBits; }

std::optional<Number> bounded(mpz_class v) {
  if (!within_bound(v)) return std::nullopt;
  return Number{std::move(v)};
}

// num / den for num >= 0 and den > 0, rounded once to the nearest double, ties
// to even. Works on the exact integers with only as many extra bits as the
// rounding needs, so neither side's size costs more than a shift and a division.
std::optional<double> nearest_double(const mpz_class &num, const mpz_class &den) {
  if (num == 0) return 0.0;
  // 2^k is within a factor of two of num / den; `exponent` is floor(log2(num / den)).
  const long k = static_cast<long>(bit_length(num)) - static_cast<long>(bit_length(den));
  mpz_class scaled_num = num;
  mpz_class scaled_den = den;
  if (k >= 0) {
    mpz_mul_2exp(scaled_den.get_mpz_t(), scaled_den.get_mpz_t(), k);
  } else {
    mpz_mul_2exp(scaled_num.get_mpz_t(), scaled_num.get_mpz_t(), -k);
  }
  const long exponent = scaled_num >= scaled_den ? k : k - 1;
  if (exponent >= 1024) return std::nullopt;
  if (exponent < -1076) return 0.0;  // below half the smallest subnormal

  // The weight of the last bit kept: 53 significant bits, fewer for subnormals.
  const long last_bit = std::max(exponent - 52, -1074L);
  scaled_num = num;
  scaled_den = den;
  if (last_bit <= 0) {
    mpz_mul_2exp(scaled_num.get_mpz_t(), scaled_num.get_mpz_t(), -last_bit);
  } else {
    mpz_mul_2exp(scaled_den.get_mpz_t(), scaled_den.get_mpz_t(), last_bit);
  }
  mpz_class quotient, remainder;
  mpz_tdiv_qr(quotient.get_mpz_t(), remainder.get_mpz_t(), scaled_num.get_mpz_t(),
              scaled_den.get_mpz_t());
  const int half = cmp(mpz_class(remainder << 1), scaled_den);
  if (half > 0 || (half == 0 && mpz_odd_p(quotient.get_mpz_t()))) ++quotient;

  // The quotient has at most 54 bits (2^53 after a carry), so both steps are exact.
  const double result = std::ldexp(quotient.get_d(), static_cast<int>(last_bit));
  if (std::isinf(result)) return std::nullopt;
  return result;
}

std::optional<Number> integer_power(const mpz_class &base, const mpz_class &exponent) {
  if (exponent == 0) return Number{mpz_class(1)};
  if (base == 0) return Number{mpz_class(0)};
  const mpz_class magnitude = abs(base);
  if (magnitude == 1) {
    return Number{mpz_class(base < 0 && mpz_odd_p(exponent.get_mpz_t()) ? -1 : 1)};
  }
  // |base| >= 2, so the result has more than `exponent` bits.
  if (exponent > kMaxIntegerBits) return std::nullopt;
  const unsigned long e = exponent.get_ui();
  long base_exp2 = 0;
  const double mantissa = mpz_get_d_2exp(&base_exp2, magnitude.get_mpz_t());
  const double log2_result = static_cast<double>(e) * (base_exp2 + std::log2(mantissa));
  // The estimate is checked before the power is computed; the margin covers its
  // rounding, and the exact size is checked afterwards.
  if (log2_result > kMaxIntegerBits + 1.0) return std::nullopt;
  mpz_class result;
  mpz_pow_ui(result.get_mpz_t(), base.get_mpz_t(), e);
  return bounded(std::move(result));
}

std::optional<Number> integer_operator(Operator op, const mpz_class &a, const mpz_class &b) {
  switch (op) {
    case Operator::Add:
      return bounded(a + b);
    case Operator::Subtract:
      return bounded(a - b);
    case Operator::Multiply:
      // A product has at least bits(a) + bits(b) - 1 bits.
      if (a != 0 && b != 0 && bit_length(a) + bit_length(b) - 1 > kMaxIntegerBits) {
        return std::nullopt;
      }
      return bounded(a * b);
    case Operator::Divide:
      if (auto quotient = integer_quotient(a, b)) return Number{*quotient};
      return std::nullopt;
    case Operator::FloorDivide: {
      if (b == 0) return std::nullopt;
      mpz_class quotient;
      mpz_fdiv_q(quotient.get_mpz_t(), a.get_mpz_t(), b.get_mpz_t());
      return Number{std::move(quotient)};
    }
    case Operator::Power:
      if (b >= 0) return integer_power(a, b);
      {
        const auto x = integer_to_double(a);
        const auto y = integer_to_double(b);
        if (!x || !y) return std::nullopt;
        if (auto power = double_power(*x, *y)) return Number{*power};
        return std::nullopt;
      }
  }
  return std::nullopt;
}

std::optional<Number> double_operator(Operator op, double x, double y) {
  switch (op) {
    case Operator::Add:
      return Number{x + y};
    case Operator::Subtract:
      return Number{x - y};
    case Operator::Multiply:
      return Number{x * y};
    case Operator::Divide:
      if (y == 0.0) return std::nullopt;
      return Number{x / y};
    case Operator::FloorDivide:
      if (y == 0.0) return std::nullopt;
      return Number{floor_divide(x, y)};
    case Operator::Power:
      if (auto power = double_power(x, y)) return Number{*power};
      return std::nullopt;
  }
  return std::nullopt;
}

std::optional<double> as_double(const Number &v) {
  if (const auto *d = std::get_if<double>(&v)) return *d;
  return integer_to_double(std::get<mpz_class>(v));
}

}  // namespace

std::optional<double> integer_to_double(const mpz_class &v) {
  const auto magnitude = nearest_double(abs(v), mpz_class(1));
  if (!magnitude) return std::nullopt;
  return v < 0 ? -*magnitude : *magnitude;
}

std::optional<double> integer_quotient(const mpz_class &a, const mpz_class &b) {
  if (b == 0) return std::nullopt;
  const auto magnitude = nearest_double(abs(a), abs(b));
  if (!magnitude) return std::nullopt;
  const bool negative = (a < 0) != (b < 0);
  return negative ? -*magnitude : *magnitude;
}

double floor_divide(double x, double y) {
  // fmod is exact: the remainder has x's sign and is smaller than y; it is NaN
  // for an infinite x and x itself for an infinite y.
  const double remainder = std::fmod(x, y);
  double quotient = (x - remainder) / y;
  if (remainder != 0.0 && (remainder < 0.0) != (y < 0.0)) quotient -= 1.0;
  if (quotient == 0.0) return std::copysign(0.0, x / y);
  double whole = std::floor(quotient);
  if (quotient - whole > 0.5) whole += 1.0;
  return whole;
}

std::optional<double> double_power(double x, double y) {
  if (y == 0.0) return 1.0;
  if (std::isnan(x) || std::isnan(y)) return std::numeric_limits<double>::quiet_NaN();
  if (std::isinf(y)) {
    if (x == 1.0) return 1.0;
    return (x > 1.0) == (y > 0.0) ? kInfinity : 0.0;
  }
  if (std::isinf(x)) return y > 0.0 ? kInfinity : 0.0;
  if (x == 0.0) {
    if (y < 0.0) return std::nullopt;
    return 0.0;
  }
  if (x == 1.0) return 1.0;
  const double result = std::pow(x, y);
  if (std::isinf(result)) return std::nullopt;
  return result;
}

void negate(Number &v) {
  if (auto *d = std::get_if<double>(&v)) {
    *d = -*d;
  } else {
    mpz_class &i = std::get<mpz_class>(v);
    mpz_neg(i.get_mpz_t(), i.get_mpz_t());
  }
}

std::optional<Number> apply_operator(Operator op, const Number &a, const Number &b) {
  const auto *int_a = std::get_if<mpz_class>(&a);
  const auto *int_b = std::get_if<mpz_class>(&b);
  if (int_a && int_b) return integer_operator(op, *int_a, *int_b);
  const auto x = as_double(a);
  const auto y = as_double(b);
  if (!x || !y) return std::nullopt;
  return double_operator(op, *x, *y);
}

}  // namespace mirvola
