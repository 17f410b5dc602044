// Any typed text: parse_entry_number never crashes, and a finite value it reads
// is written by number_text so that reading that text gives the same bits.

#include <QString>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "numbers/number_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  const QString text =
      QString::fromUtf8(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
  const std::optional<double> value = mirvola::parse_entry_number(text);
  if (!value || !std::isfinite(*value)) return 0;

  const QString written = mirvola::number_text(*value);
  const std::optional<double> read_back = mirvola::parse_entry_number(written);
  if (!read_back ||
      std::bit_cast<std::uint64_t>(*read_back) != std::bit_cast<std::uint64_t>(*value)) {
    std::fprintf(stderr, "number_text(%a) = \"%s\" reads back as %a (read: %d)\n", *value,
                 qUtf8Printable(written), read_back.value_or(0.0), read_back.has_value());
    std::abort();
  }
  return 0;
}
