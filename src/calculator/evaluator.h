#pragma once
// The calculator's arithmetic: exact integers and IEEE doubles over the keypad's
// tokens ("×" or "*", "÷" or "/", "××" power, "÷÷" floor division, signs).

#include <QString>
#include <optional>

#include "numbers/number_text.h"

namespace mirvola {

// The value of a keypad expression, or std::nullopt for every failure
// (syntax, division by zero, overflowing power, exceeding the integer bound
// kMaxIntegerBits of arithmetic.h).
std::optional<Number> evaluate_expression(const QString &text);

}  // namespace mirvola
