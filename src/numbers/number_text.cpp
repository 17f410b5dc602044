#include "numbers/number_text.h"

#include <QChar>
#include <QStringView>
#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>
#include <utility>

namespace mirvola {

namespace {

// Zs plus the bidirectional classes WS, B and S: what a user may type or paste around a number.
constexpr std::array<char16_t, 29> kTrimmedSpaces = {
    0x0009, 0x000A, 0x000B, 0x000C, 0x000D, 0x001C, 0x001D, 0x001E, 0x001F, 0x0020,
    0x0085, 0x00A0, 0x1680, 0x2000, 0x2001, 0x2002, 0x2003, 0x2004, 0x2005, 0x2006,
    0x2007, 0x2008, 0x2009, 0x200A, 0x2028, 0x2029, 0x202F, 0x205F, 0x3000};

bool is_trimmed_space(QChar c) {
  return std::find(kTrimmedSpaces.begin(), kTrimmedSpaces.end(), c.unicode()) !=
         kTrimmedSpaces.end();
}

// The value of a decimal digit of any script, or -1.
int digit_value(char32_t c) {
  if (c >= U'0' && c <= U'9') return static_cast<int>(c - U'0');
  if (c < 0x80 || QChar::category(c) != QChar::Number_DecimalDigit) return -1;
  const int value = QChar::digitValue(c);
  return value >= 0 && value <= 9 ? value : -1;
}

char32_t ascii_lower(char32_t c) { return c >= U'A' && c <= U'Z' ? c + (U'a' - U'A') : c; }

// The double nearest to the decimal 0.D × 10^(integer_count + exponent), where
// D is `digits` (ASCII, leading zeros allowed) and the first integer_count of
// them stand before the point. Every decimal read in the program ends here.
double nearest_double_to_decimal(std::string_view digits, std::int64_t integer_count,
                                 std::int64_t exponent) {
  const std::size_t first = digits.find_first_not_of('0');
  if (first == std::string_view::npos) return 0.0;
  const std::size_t last = digits.find_last_not_of('0');
  // The value is 0.<significant digits> times 10^scale, so it lies in [10^(scale-1), 10^scale).
  const std::int64_t scale = integer_count - static_cast<std::int64_t>(first) + exponent;
  if (scale > 309) return std::numeric_limits<double>::infinity();
  if (scale < -323) return 0.0;  // below half the smallest subnormal

  // 800 significant digits and a sticky digit for the rest decide the rounding
  // as all of them would: the halfway points between doubles have fewer digits.
  constexpr std::size_t kKeptDigits = 800;
  const std::size_t count = last - first + 1;
  std::string normalized;
  normalized.reserve(std::min(count, kKeptDigits) + 32);
  normalized += "0.";
  if (count > kKeptDigits) {
    normalized.append(digits.substr(first, kKeptDigits));
    normalized += '1';
  } else {
    normalized.append(digits.substr(first, count));
  }
  normalized += 'e';
  normalized += std::to_string(scale);
  double value = 0.0;
  const auto [end, error] =
      std::from_chars(normalized.data(), normalized.data() + normalized.size(), value);
  if (error == std::errc::result_out_of_range) {
    value = scale > 0 ? std::numeric_limits<double>::infinity() : 0.0;
  }
  return value;
}

// Exponents are kept far beyond any double's reach but well inside int64 arithmetic.
constexpr std::int64_t kExponentCap = 1'000'000'000'000;

// A matcher over code points for the typed-number syntax. Digits of every script are
// collected as ASCII so that the standard, correctly rounding reader does the conversion.
class NumberScanner {
 public:
  explicit NumberScanner(QStringView text) : text_(text) { digits_.reserve(text.size()); }

  std::optional<double> scan() {
    const bool negative = peek() == U'-';
    if (negative || peek() == U'+') advance();
    if (auto special = special_word(negative)) return special;

    std::size_t integer_count = 0;
    if (digit_value(peek()) >= 0) {
      digit_run(digits_);
      integer_count = digits_.size();
      if (peek() == U'.') {
        advance();
        if (digit_value(peek()) >= 0) digit_run(digits_);
      }
    } else if (peek() == U'.') {
      advance();
      if (!digit_run(digits_)) return std::nullopt;
    } else {
      return std::nullopt;
    }

    std::int64_t exponent = 0;
    if (peek() == U'e' || peek() == U'E') {
      advance();
      const bool exponent_negative = peek() == U'-';
      if (exponent_negative || peek() == U'+') advance();
      std::string exponent_digits;
      if (!digit_run(exponent_digits)) return std::nullopt;
      for (char d : exponent_digits) {
        exponent = std::min<std::int64_t>(exponent * 10 + (d - '0'), kExponentCap);
      }
      if (exponent_negative) exponent = -exponent;
    }
    if (pos_ != text_.size()) return std::nullopt;
    const double value = decimal_to_double(negative, integer_count, exponent);
    overflowed_ = std::isinf(value);
    return value;
  }

  // Whether the numeral last scanned lies beyond the doubles' range.
  bool overflowed() const { return overflowed_; }

 private:
  // The code point at a UTF-16 index and its length in units; an unpaired surrogate
  // reads as U+FFFD, which nothing accepts.
  std::pair<char32_t, qsizetype> code_point_at(qsizetype index) const {
    if (index >= text_.size()) return {U'\0', 0};
    const QChar unit = text_[index];
    if (!unit.isSurrogate()) return {unit.unicode(), 1};
    if (unit.isHighSurrogate() && index + 1 < text_.size() && text_[index + 1].isLowSurrogate()) {
      return {QChar::surrogateToUcs4(unit, text_[index + 1]), 2};
    }
    return {U'\uFFFD', 1};
  }

  char32_t peek() const { return code_point_at(pos_).first; }
  char32_t peek_second() const { return code_point_at(pos_ + code_point_at(pos_).second).first; }
  void advance() { pos_ += code_point_at(pos_).second; }

  // Digits with single "_" between two of them; false when no digit starts here.
  bool digit_run(std::string &out) {
    int value = digit_value(peek());
    if (value < 0) return false;
    while (true) {
      out.push_back(static_cast<char>('0' + value));
      advance();
      value = digit_value(peek());
      if (value >= 0) continue;
      if (peek() == U'_' && digit_value(peek_second()) >= 0) {
        advance();
        value = digit_value(peek());
        continue;
      }
      return true;
    }
  }

  std::optional<double> special_word(bool negative) const {
    const QStringView rest = text_.mid(pos_);
    const auto is_word = [&](std::u16string_view word) {
      return rest.size() == static_cast<qsizetype>(word.size()) &&
             std::equal(rest.begin(), rest.end(), word.begin(),
                        [](QChar a, char16_t b) { return ascii_lower(a.unicode()) == b; });
    };
    if (is_word(u"inf") || is_word(u"infinity")) {
      const double inf = std::numeric_limits<double>::infinity();
      return negative ? -inf : inf;
    }
    if (is_word(u"nan")) return std::numeric_limits<double>::quiet_NaN();
    return std::nullopt;
  }

  double decimal_to_double(bool negative, std::size_t integer_count, std::int64_t exponent) const {
    const double magnitude =
        nearest_double_to_decimal(digits_, static_cast<std::int64_t>(integer_count), exponent);
    return std::copysign(magnitude, negative ? -1.0 : 1.0);
  }

  QStringView text_;
  qsizetype pos_ = 0;
  std::string digits_;
  bool overflowed_ = false;
};

// Steps 1 and 2 of reading an entry: the white space around it trimmed, every
// "," turned into ".".
QString entry_syntax_text(const QString &text) {
  qsizetype begin = 0;
  qsizetype end = text.size();
  while (begin < end && is_trimmed_space(text[begin])) ++begin;
  while (end > begin && is_trimmed_space(text[end - 1])) --end;
  QString trimmed = text.mid(begin, end - begin);
  trimmed.replace(QLatin1Char(','), QLatin1Char('.'));
  return trimmed;
}

// The shortest digits that read back as a finite v, and the decimal exponent of
// the first: v is about d1.d2... times 10^exponent. Zero is "0", exponent 0.
struct ShortestDigits {
  std::string digits;
  int exponent = 0;
};

ShortestDigits shortest_digits(double v) {
  std::array<char, 64> buffer{};
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), std::fabs(v),
                                    std::chars_format::scientific);
  const std::string_view scientific(buffer.data(), result.ptr - buffer.data());
  const std::size_t e_pos = scientific.find('e');
  ShortestDigits shortest{std::string(scientific.substr(0, e_pos)), 0};
  std::string &digits = shortest.digits;
  digits.erase(std::remove(digits.begin(), digits.end(), '.'), digits.end());
  const std::string_view exponent_text = scientific.substr(e_pos + 1);
  const char *exponent_begin = exponent_text.data() + (exponent_text.front() == '+' ? 1 : 0);
  std::from_chars(exponent_begin, exponent_text.data() + exponent_text.size(), shortest.exponent);
  return shortest;
}

// Nearest double to digits * 10^-places (digits non-negative, as decimal text).
double decimal_nearest(const std::string &digits, int places) {
  return nearest_double_to_decimal(digits, static_cast<std::int64_t>(digits.size()), -places);
}

}  // namespace

std::optional<double> parse_number_syntax(QStringView text) { return NumberScanner(text).scan(); }

std::optional<double> parse_entry_number(const QString &text) {
  return parse_number_syntax(entry_syntax_text(text));
}

std::optional<double> parse_amount(const QString &text) {
  if (text.size() > kAmountMaxLength) return std::nullopt;
  const QString syntax = entry_syntax_text(text);
  NumberScanner scanner(syntax);
  const std::optional<double> value = scanner.scan();
  if (scanner.overflowed()) return std::nullopt;
  return value;
}

double round_places(double x, int n) {
  if (!std::isfinite(x) || x == 0.0) return x;
  // x is exactly mantissa * 2^binary_exponent with an integer mantissa.
  int binary_exponent = 0;
  const double fraction = std::frexp(std::fabs(x), &binary_exponent);
  const auto mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
  binary_exponent -= 53;

  // A multiple of 2^-k is a multiple of 10^-n once n >= k, since 2^-k = 5^k * 10^-k.
  if (n >= 0 && -binary_exponent <= n) return x;
  // A step of 10^-n beyond twice the largest double rounds every value to zero.
  if (n < -309) return std::copysign(0.0, x);

  // Scaled value num / den = |x| * 10^n, rounded to an integer, ties to even.
  mpz_class num(static_cast<unsigned long>(mantissa >> 32));
  num <<= 32;
  num += static_cast<unsigned long>(mantissa & 0xffffffffu);
  mpz_class den = 1;
  if (binary_exponent >= 0) {
    num <<= binary_exponent;
  } else {
    den <<= -binary_exponent;
  }
  mpz_class power;
  mpz_ui_pow_ui(power.get_mpz_t(), 10, static_cast<unsigned long>(std::abs(n)));
  if (n >= 0) {
    num *= power;
  } else {
    den *= power;
  }
  mpz_class quotient;
  mpz_class remainder;
  mpz_fdiv_qr(quotient.get_mpz_t(), remainder.get_mpz_t(), num.get_mpz_t(), den.get_mpz_t());
  const int half = cmp(2 * remainder, den);
  if (half > 0 || (half == 0 && mpz_odd_p(quotient.get_mpz_t()))) ++quotient;

  return std::copysign(decimal_nearest(quotient.get_str(), n), x);
}

double round_result(double x, int places) {
  const double rounded = round_places(x, places);
  if (!std::isfinite(x) || x == 0.0 || rounded == x) return rounded;
  if (static_cast<int>(shortest_digits(rounded).digits.size()) >= kResultDigits) return rounded;
  // The first digit's place is that of the shortest digits, except for a double
  // just below a power of ten written as that power ("1e-07"): that one rounds
  // to the power of ten at either place.
  return round_places(x, kResultDigits - 1 - shortest_digits(x).exponent);
}

QString number_text(double v) {
  if (std::isnan(v)) return QStringLiteral("nan");
  if (std::isinf(v)) return v > 0 ? QStringLiteral("inf") : QStringLiteral("-inf");

  const auto [digits, exponent] = shortest_digits(v);
  const int count = static_cast<int>(digits.size());

  std::string text = std::signbit(v) ? "-" : "";
  if (exponent >= -4 && exponent <= 15) {
    if (exponent < 0) {
      text += "0.";
      text.append(static_cast<std::size_t>(-exponent - 1), '0');
      text += digits;
    } else if (exponent >= count - 1) {
      text += digits;
      text.append(static_cast<std::size_t>(exponent - count + 1), '0');
      text += ".0";
    } else {
      text.append(digits, 0, static_cast<std::size_t>(exponent + 1));
      text += '.';
      text.append(digits, static_cast<std::size_t>(exponent + 1));
    }
  } else {
    text += digits[0];
    if (count > 1) {
      text += '.';
      text.append(digits, 1);
    }
    text += exponent < 0 ? "e-" : "e+";
    const int magnitude = std::abs(exponent);
    if (magnitude < 10) text += '0';
    text += std::to_string(magnitude);
  }
  return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

QString number_text(const mpz_class &v) {
  // Written straight into a buffer of the size GMP asks for (one more digit than
  // needed at most, plus sign and terminator): results run to thousands of digits.
  std::string digits(mpz_sizeinbase(v.get_mpz_t(), 10) + 2, '\0');
  mpz_get_str(digits.data(), 10, v.get_mpz_t());
  return QString::fromLatin1(digits.data(), static_cast<qsizetype>(std::strlen(digits.data())));
}

QString number_text(const Number &v) {
  return std::visit([](const auto &x) { return number_text(x); }, v);
}

}  // namespace mirvola
