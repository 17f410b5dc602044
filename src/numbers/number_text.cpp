#include "numbers/number_text.h"

namespace mirvola {

std::optional<double> parse_entry_number(const QString &) { return std::nullopt; }
std::optional<double> parse_number_syntax(const QString &) { return std::nullopt; }
double round_places(double x, int) { return x; }
QString number_text(double) { return {}; }
QString number_text(const mpz_class &v) { return QString::fromStdString(v.get_str()); }
QString number_text(const Number &v) {
  return std::visit([](const auto &x) { return number_text(x); }, v);
}

}  // namespace mirvola
