// Any bytes as UTF-8 keypad text: evaluate_expression never crashes, hangs or
// leaks, and what it gives is written so that it reads back: an integer's
// number_text evaluates to the same integer, a finite double's number_text
// parses with parse_entry_number to the same bits.

#include <QString>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <variant>

#include "calculator/evaluator.h"
#include "numbers/number_text.h"

namespace {

[[noreturn]] void fail(const QString &input, const QString &written, const char *what) {
  std::fprintf(stderr, "\"%s\" gives \"%s\", which %s\n", qUtf8Printable(input),
               qUtf8Printable(written), what);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  const QString input =
      QString::fromUtf8(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
  const std::optional<mirvola::Number> result = mirvola::evaluate_expression(input);
  if (!result) return 0;

  if (const auto *integer = std::get_if<mpz_class>(&*result)) {
    const QString written = mirvola::number_text(*integer);
    const std::optional<mirvola::Number> again = mirvola::evaluate_expression(written);
    if (!again) fail(input, written, "does not evaluate");
    const auto *integer_again = std::get_if<mpz_class>(&*again);
    if (!integer_again) fail(input, written, "evaluates to a double");
    if (*integer_again != *integer) fail(input, written, "evaluates to another integer");
    return 0;
  }

  const double value = std::get<double>(*result);
  if (!std::isfinite(value)) return 0;
  const QString written = mirvola::number_text(value);
  const std::optional<double> parsed = mirvola::parse_entry_number(written);
  if (!parsed) fail(input, written, "does not parse");
  if (std::bit_cast<std::uint64_t>(*parsed) != std::bit_cast<std::uint64_t>(value)) {
    fail(input, written, "parses to other bits");
  }
  return 0;
}
