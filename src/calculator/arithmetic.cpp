#include "calculator/arithmetic.h"

#include <mpfr.h>

#include <algorithm>
#include <bit>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace mirvola {

namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();

size_t bit_length(const mpz_class &v) { return v == 0 ? 0 : mpz_sizeinbase(v.get_mpz_t(), 2); }

bool within_bound(const mpz_class &v) { return bit_length(v) <= kMaxIntegerBits; }

// num * 2^scale / den for num >= 0 and den > 0 (given as read-only magnitudes),
// rounded once to the nearest double, ties to even. One division of num * 2^s by
// den yields a quotient of 55 or 56 bits; its low bits and whether the remainder is
// zero decide the rounding, so the sizes of num and den cost only a shift and a
// division with a one-limb quotient.
std::optional<double> nearest_double_to_scaled_quotient(mpz_srcptr num, mpz_srcptr den,
                                                        long scale) {
  // unsigned long has 32 bits on Windows, so the quotient is read as its low limb.
  static_assert(GMP_NUMB_BITS >= 64, "the quotient is read as one limb");
  if (mpz_sgn(num) == 0) return 0.0;
  // num * 2^scale / den lies in (2^(k-1), 2^(k+1)), so its binary exponent is k - 1 or k.
  const long k =
      static_cast<long>(mpz_sizeinbase(num, 2)) - static_cast<long>(mpz_sizeinbase(den, 2)) + scale;
  if (k - 1 >= 1024) return std::nullopt;
  if (k < -1076) return 0.0;  // below half the smallest subnormal

  // Reused between calls so that a long expression does not allocate per division.
  thread_local mpz_class scaled, quotient, remainder;
  const long s = 55 - k;  // num * 2^(scale + s) / den lies in (2^54, 2^56)
  if (scale + s >= 0) {
    mpz_mul_2exp(scaled.get_mpz_t(), num, static_cast<mp_bitcnt_t>(scale + s));
    mpz_tdiv_qr(quotient.get_mpz_t(), remainder.get_mpz_t(), scaled.get_mpz_t(), den);
  } else {
    mpz_mul_2exp(scaled.get_mpz_t(), den, static_cast<mp_bitcnt_t>(-(scale + s)));
    mpz_tdiv_qr(quotient.get_mpz_t(), remainder.get_mpz_t(), num, scaled.get_mpz_t());
  }
  const std::uint64_t q = mpz_getlimbn(quotient.get_mpz_t(), 0);
  const bool inexact = mpz_sgn(remainder.get_mpz_t()) != 0;
  const long exponent = (63 - std::countl_zero(q)) - s;  // floor(log2(num * 2^scale / den))
  if (exponent >= 1024) return std::nullopt;
  if (exponent < -1076) return 0.0;

  // The weight of the last bit kept: 53 significant bits, fewer for subnormals.
  // Between 2 and 57 low bits of q fall below it.
  const long last_bit = std::max(exponent - 52, -1074L);
  const int dropped = static_cast<int>(last_bit + s);
  std::uint64_t kept = q >> dropped;
  const std::uint64_t rest = q & ((std::uint64_t{1} << dropped) - 1);
  const std::uint64_t half = std::uint64_t{1} << (dropped - 1);
  // Exactly half only when the remainder is zero too; then ties go to even.
  if (rest > half || (rest == half && (inexact || (kept & 1) != 0))) ++kept;

  // kept is at most 2^53, so both steps are exact.
  const double result = std::ldexp(static_cast<double>(kept), static_cast<int>(last_bit));
  if (std::isinf(result)) return std::nullopt;
  return result;
}

// num / den as above. The leading limbs of each bound the quotient from both sides:
// rounding is monotonic, so when both bounds round to the same double so does the
// quotient, and only a quotient at or next to a halfway point between doubles
// needs the division of the full operands.
std::optional<double> nearest_double_to_quotient(mpz_srcptr num, mpz_srcptr den) {
  constexpr mp_size_t kLeadingLimbs = 4;
  const auto num_size = static_cast<mp_size_t>(mpz_size(num));
  const auto den_size = static_cast<mp_size_t>(mpz_size(den));
  if (num_size > kLeadingLimbs || den_size > kLeadingLimbs) {
    const mp_size_t num_cut = std::max<mp_size_t>(num_size - kLeadingLimbs, 0);
    const mp_size_t den_cut = std::max<mp_size_t>(den_size - kLeadingLimbs, 0);
    // num lies in [num_top, num_top + 1) * 2^(GMP_NUMB_BITS * num_cut) (+ 1 only when
    // limbs were cut), and den likewise.
    mpz_t num_top, den_top;
    mpz_roinit_n(num_top, mpz_limbs_read(num) + num_cut, num_size - num_cut);
    mpz_roinit_n(den_top, mpz_limbs_read(den) + den_cut, den_size - den_cut);
    thread_local mpz_class num_above, den_above;
    mpz_add_ui(num_above.get_mpz_t(), num_top, num_cut > 0 ? 1 : 0);
    mpz_add_ui(den_above.get_mpz_t(), den_top, den_cut > 0 ? 1 : 0);
    const long scale = static_cast<long>(GMP_NUMB_BITS) * static_cast<long>(num_cut - den_cut);
    const auto low = nearest_double_to_scaled_quotient(num_top, den_above.get_mpz_t(), scale);
    const auto high = nearest_double_to_scaled_quotient(num_above.get_mpz_t(), den_top, scale);
    if (low == high) return low;
  }
  return nearest_double_to_scaled_quotient(num, den, 0);
}

// |v| without a copy.
mpz_srcptr magnitude_view(const mpz_class &v, mpz_t view) {
  return mpz_roinit_n(view, mpz_limbs_read(v.get_mpz_t()),
                      static_cast<mp_size_t>(mpz_size(v.get_mpz_t())));
}

// base becomes base ×× exponent for an exponent of 0 or more.
bool integer_power(mpz_class &base, const mpz_class &exponent) {
  if (exponent == 0) {
    base = 1;
    return true;
  }
  if (base == 0) return true;
  if (mpz_cmpabs_ui(base.get_mpz_t(), 1) == 0) {
    if (base < 0 && mpz_even_p(exponent.get_mpz_t())) base = 1;
    return true;
  }
  // |base| >= 2, so the result has more than `exponent` bits.
  if (exponent > kMaxIntegerBits) return false;
  const unsigned long e = exponent.get_ui();
  long base_exp2 = 0;
  const double mantissa = std::fabs(mpz_get_d_2exp(&base_exp2, base.get_mpz_t()));
  const double log2_result = static_cast<double>(e) * (base_exp2 + std::log2(mantissa));
  // The estimate is checked before the power is computed; the margin covers its
  // rounding, and the exact size is checked afterwards.
  if (log2_result > kMaxIntegerBits + 1.0) return false;
  mpz_pow_ui(base.get_mpz_t(), base.get_mpz_t(), e);
  return within_bound(base);
}

// a ×× b for a negative b: 1 / a^|b|, with a^|b| exact and one rounding, so
// that 10 ×× -2 is the double nearest 0.01 whatever the platform's pow does.
// std::nullopt for 0 to a negative power.
std::optional<double> reciprocal_power(const mpz_class &a, const mpz_class &b) {
  // As with any other mixed power, both sides must be within the doubles.
  if (a == 0 || !integer_to_double(a) || !integer_to_double(b)) return std::nullopt;
  const bool negative = a < 0 && mpz_odd_p(b.get_mpz_t());
  double magnitude = 1.0;
  if (mpz_cmpabs_ui(a.get_mpz_t(), 1) != 0) {
    // |a| >= 2, so |a|^|b| >= 2^((bits of a - 1) * |b|); past 2^1100 the
    // result rounds to zero.
    constexpr unsigned long kZeroBeyondBits = 1100;
    if (b < -static_cast<long>(kZeroBeyondBits) ||
        (bit_length(a) - 1) * static_cast<unsigned long>(-b.get_si()) > kZeroBeyondBits) {
      magnitude = 0.0;
    } else {
      mpz_class power;
      mpz_pow_ui(power.get_mpz_t(), a.get_mpz_t(), static_cast<unsigned long>(-b.get_si()));
      const mpz_class one = 1;
      mpz_t num, den;
      magnitude = nearest_double_to_quotient(magnitude_view(one, num), magnitude_view(power, den))
                      .value_or(0.0);
    }
  }
  return negative ? -magnitude : magnitude;
}

// target (which holds a) becomes a op b. Integer results are computed in place, so
// a long sum of large powers allocates no temporaries.
bool integer_operator(Operator op, Number &target, mpz_class &a, const mpz_class &b) {
  mpz_ptr r = a.get_mpz_t();
  switch (op) {
    case Operator::Add:
      mpz_add(r, r, b.get_mpz_t());
      return within_bound(a);
    case Operator::Subtract:
      mpz_sub(r, r, b.get_mpz_t());
      return within_bound(a);
    case Operator::Multiply:
      // A product has at least bits(a) + bits(b) - 1 bits.
      if (a != 0 && b != 0 && bit_length(a) + bit_length(b) - 1 > kMaxIntegerBits) return false;
      mpz_mul(r, r, b.get_mpz_t());
      return within_bound(a);
    case Operator::Divide:
      if (const auto quotient = integer_quotient(a, b)) {
        target = *quotient;
        return true;
      }
      return false;
    case Operator::FloorDivide:
      if (b == 0) return false;
      mpz_fdiv_q(r, r, b.get_mpz_t());
      return true;
    case Operator::Power:
      if (b >= 0) return integer_power(a, b);
      if (const auto power = reciprocal_power(a, b)) {
        target = *power;
        return true;
      }
      return false;
  }
  return false;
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
  mpz_t view;
  const auto magnitude =
      nearest_double_to_quotient(magnitude_view(v, view), mpz_class(1).get_mpz_t());
  if (!magnitude) return std::nullopt;
  return v < 0 ? -*magnitude : *magnitude;
}

std::optional<double> integer_quotient(const mpz_class &a, const mpz_class &b) {
  if (b == 0) return std::nullopt;
  mpz_t num, den;
  const auto magnitude = nearest_double_to_quotient(magnitude_view(a, num), magnitude_view(b, den));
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

namespace {

// x ×× y correctly rounded, through MPFR at the doubles' precision and
// exponent range (so underflow gives the subnormal a double division would).
// The platforms' pow is not: MinGW's misses the nearest double for about one
// random pair in a hundred, glibc's for about one in a thousand, so the same
// expression would show a different last digit from one system to another.
double nearest_power(double x, double y) {
  const mpfr_exp_t saved_emin = mpfr_get_emin();
  const mpfr_exp_t saved_emax = mpfr_get_emax();
  using Limits = std::numeric_limits<double>;
  // MPFR counts exponents for a mantissa in [0.5, 1), as the limits do.
  mpfr_set_emin(Limits::min_exponent - Limits::digits + 1);  // the least subnormal, 2^-1074
  mpfr_set_emax(Limits::max_exponent);
  mpfr_t base, exponent, power;
  mpfr_inits2(Limits::digits, base, exponent, power, static_cast<mpfr_ptr>(nullptr));
  mpfr_set_d(base, x, MPFR_RNDN);
  mpfr_set_d(exponent, y, MPFR_RNDN);
  const int inexact = mpfr_pow(power, base, exponent, MPFR_RNDN);
  mpfr_subnormalize(power, inexact, MPFR_RNDN);
  const double result = mpfr_get_d(power, MPFR_RNDN);
  mpfr_clears(base, exponent, power, static_cast<mpfr_ptr>(nullptr));
  mpfr_set_emin(saved_emin);
  mpfr_set_emax(saved_emax);
  return result;
}

}  // namespace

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
  const double result = nearest_power(x, y);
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

bool apply_operator(Operator op, Number &a, const Number &b) {
  auto *int_a = std::get_if<mpz_class>(&a);
  const auto *int_b = std::get_if<mpz_class>(&b);
  if (int_a && int_b) return integer_operator(op, a, *int_a, *int_b);
  const auto x = as_double(a);
  const auto y = as_double(b);
  if (!x || !y) return false;
  const auto result = double_operator(op, *x, *y);
  if (!result) return false;
  a = *result;
  return true;
}

}  // namespace mirvola
