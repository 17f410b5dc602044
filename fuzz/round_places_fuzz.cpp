// Any 8 bytes as a double: round_places(x, n) for n in 0..8 never crashes, a
// rounded value rounds to itself again, and number_text of every value reads
// back with parse_entry_number to the same bits (inf and nan as themselves).

#include <QString>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "numbers/number_text.h"

namespace {

std::uint64_t bits(double v) { return std::bit_cast<std::uint64_t>(v); }

void expect_round_trip(double v) {
  const QString written = mirvola::number_text(v);
  const std::optional<double> read_back = mirvola::parse_entry_number(written);
  const bool same =
      read_back && (std::isnan(v) ? std::isnan(*read_back) : bits(*read_back) == bits(v));
  if (same) return;
  std::fprintf(stderr, "number_text(%a) = \"%s\" reads back as %a (read: %d)\n", v,
               qUtf8Printable(written), read_back.value_or(0.0), read_back.has_value());
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  if (size != sizeof(double)) return -1;  // keeps the corpus to exact doubles
  double x;
  std::memcpy(&x, data, sizeof x);
  expect_round_trip(x);

  for (int places = 0; places <= 8; ++places) {
    const double rounded = mirvola::round_places(x, places);
    expect_round_trip(rounded);
    if (std::isnan(x) || std::isnan(rounded)) {
      if (std::isnan(x) == std::isnan(rounded)) continue;
      std::fprintf(stderr, "round_places(%a, %d) = %a\n", x, places, rounded);
      std::abort();
    }
    // Same sign (zeros included), and no farther from x than half a unit in the
    // last place plus the spacing of doubles there.
    const long double distance = std::fabs(static_cast<long double>(rounded) - x);
    const long double allowed = 0.5000001L * std::pow(10.0L, -places) +
                                2 * (std::nextafter(std::fabs(x), INFINITY) - std::fabs(x));
    if (std::signbit(x) != std::signbit(rounded) || std::isinf(x) != std::isinf(rounded) ||
        (std::isfinite(x) && distance > allowed)) {
      std::fprintf(stderr, "round_places(%a, %d) = %a\n", x, places, rounded);
      std::abort();
    }
    // The nearest double to an n-place decimal lies closer to that decimal than
    // to any other, so rounding it again changes nothing.
    const double again = mirvola::round_places(rounded, places);
    if (bits(again) != bits(rounded)) {
      std::fprintf(stderr, "round_places(%a, %d) = %a, rounded again %a\n", x, places, rounded,
                   again);
      std::abort();
    }
  }
  return 0;
}
