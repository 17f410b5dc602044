#pragma once
// The calculator's arithmetic: exact integers and IEEE doubles over the keypad's
// tokens ("×" or "*", "÷" or "/", "××" power, "÷÷" floor division, signs).

#include "numbers/number_text.h"

#include <QString>
#include <optional>

namespace mirvola {

// The value of a keypad expression, or std::nullopt for every failure
// (syntax, division by zero, overflowing power, exceeding the integer bound).
std::optional<Number> evaluate_expression(const QString &text);

}  // namespace mirvola
