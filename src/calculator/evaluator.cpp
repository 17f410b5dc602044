#include "calculator/evaluator.h"

namespace mirvola {

std::optional<Number> evaluate_expression(const QString &) { return std::nullopt; }

}  // namespace mirvola
