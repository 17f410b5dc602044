/*
 * Compares two doubles by their 64-bit patterns, so even a difference in the last bit fails, and
 * reports both values.
 */
#pragma once
// Bit-exact comparison of doubles for checks: -0.0 is not 0.0, all NaNs match.

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>

#include "numbers/number_text.h"

namespace mirvola::test_support {

inline testing::AssertionResult same_double(double actual, double expected) {
  // Must come before the bit comparison, since two NaNs can differ in sign or payload.
  if (std::isnan(expected) && std::isnan(actual)) return testing::AssertionSuccess();
  if (std::bit_cast<std::uint64_t>(actual) == std::bit_cast<std::uint64_t>(expected)) {
    return testing::AssertionSuccess();
  }
  return testing::AssertionFailure()
         << "got " << number_text(actual).toStdString() << " (" << std::hexfloat << actual
         << "), expected " << number_text(expected).toStdString() << " (" << expected << ")";
}

}  // namespace mirvola::test_support
