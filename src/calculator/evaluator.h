#pragma once
// The calculator's arithmetic: exact integers and IEEE doubles over the keypad's
// tokens ("×" or "*", "÷" or "/", "××" power, "÷÷" floor division, signs).

#include <QString>
#include <optional>

#include "numbers/number_text.h"

namespace mirvola {

// Exact integers are kept below 2^kMaxIntegerBits (about 4932 decimal digits);
// an operation whose exact result would reach it fails.
inline constexpr unsigned long kMaxIntegerBits = 16384;

// The value of a keypad expression, or std::nullopt for every failure
// (syntax, division by zero, overflowing power, exceeding the integer bound).
std::optional<Number> evaluate_expression(const QString &text);

}  // namespace mirvola
