#include <benchmark/benchmark.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "calculator/evaluator.h"
#include "numbers/number_text.h"

// What "=" costs: evaluation plus the result's text, for the largest exact
// results, failing towers and keypad texts of 10,000 characters.

namespace {

using mirvola::evaluate_expression;
using mirvola::number_text;
using namespace Qt::Literals::StringLiterals;

void BM_Equals(benchmark::State &state, const QString &text) {
  bool evaluated = false;
  for (auto _ : state) {
    const auto value = evaluate_expression(text);
    evaluated = value.has_value();
    benchmark::DoNotOptimize(value ? number_text(*value) : QString());
  }
  state.counters["chars"] = static_cast<double>(text.size());
  // 0 for the texts that fail on purpose; a text meant to succeed must show 1.
  state.counters["ok"] = evaluated ? 1 : 0;
}

// `piece` repeated, then `end`, cut to about 10,000 characters in all.
QString keypad_text(const QString &piece, const QString &end) {
  QString text;
  while (text.size() + piece.size() + end.size() <= 10'000) text += piece;
  return text + end;
}

std::string repeated(const std::string &piece, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += piece;
  return text;
}

// Powers "b××e" with a one-digit base and a four-digit exponent (seven keys, the
// most bits per key), all different, the largest first; 2, 4 and 8 are left out
// as their powers are shifts. `max_bits` keeps each below the integer bound.
std::vector<QString> distinct_powers(double min_bits, double max_bits) {
  std::vector<std::pair<double, QString>> powers;
  for (int base : {3, 5, 6, 7, 9}) {
    for (int exponent = 1000; exponent <= 9999; ++exponent) {
      const double bits = exponent * std::log2(base);
      if (bits < min_bits || bits > max_bits) continue;
      powers.emplace_back(bits, QString::number(base) + u"××"_s + QString::number(exponent));
    }
  }
  std::sort(powers.begin(), powers.end(),
            [](const auto &x, const auto &y) { return x.first > y.first; });
  std::vector<QString> texts;
  for (auto &power : powers) texts.push_back(std::move(power.second));
  return texts;
}

// Pieces made by `piece` from consecutive distinct powers, joined by "+", up to
// 10,000 characters.
template <typename Piece>
QString distinct_sum(const std::vector<QString> &powers, int powers_per_piece, Piece piece) {
  QString text;
  for (size_t i = 0; i + powers_per_piece <= powers.size(); i += powers_per_piece) {
    const QString next = (text.isEmpty() ? QString() : u"+"_s) + piece(&powers[i]);
    if (text.size() + next.size() > 10'000) break;
    text += next;
  }
  return text;
}

// 1250 different powers just under the bound, summed: every "=" pays for each power.
QString distinct_powers_sum() {
  return distinct_sum(distinct_powers(0, 16'383), 1, [](const QString *p) { return p[0]; });
}

// 625 true divisions of two different powers of similar size.
QString distinct_quotients() {
  return distinct_sum(distinct_powers(0, 16'383), 2,
                      [](const QString *p) { return p[0] + u"÷"_s + p[1]; });
}

// 588 floor divisions of a power just under the bound by a different one of about
// 6,000 bits: the most expensive division GMP does per key.
QString distinct_floor_divisions() {
  const auto large = distinct_powers(0, 16'383);
  const auto divisors = distinct_powers(5'000, 7'000);
  QString text;
  for (size_t i = 0; i < large.size() && i < divisors.size(); ++i) {
    const QString next = (text.isEmpty() ? QString() : u"+"_s) + large[i] + u"÷÷"_s + divisors[i];
    if (text.size() + next.size() > 10'000) break;
    text += next;
  }
  return text;
}

// The floor under BM_Equals for a text of powers "b××e" joined by "÷÷", "÷" and
// "+": the same powers, floor divisions and sum, and the sum's digits, by GMP
// alone (parsed beforehand; a true quotient's rounding is left out).
void BM_GmpAlone(benchmark::State &state, const QString &text) {
  struct Power {
    unsigned long base = 0;
    unsigned long exponent = 1;
    char op = '+';  // the operator before it: '+', 'F' (floor division) or '/'
  };
  std::string ascii = text.toStdString();
  for (const auto &[from, to] :
       {std::pair<std::string, std::string>{"××", "^"}, {"÷÷", "F"}, {"÷", "/"}}) {
    for (size_t at; (at = ascii.find(from)) != std::string::npos;)
      ascii.replace(at, from.size(), to);
  }
  std::vector<Power> powers;
  char op = '+';
  for (size_t i = 0; i < ascii.size();) {
    Power power{0, 1, op};
    for (; i < ascii.size() && std::isdigit(static_cast<unsigned char>(ascii[i])); ++i) {
      power.base = power.base * 10 + (ascii[i] - '0');
    }
    if (i < ascii.size() && ascii[i] == '^') {
      power.exponent = 0;
      for (++i; i < ascii.size() && std::isdigit(static_cast<unsigned char>(ascii[i])); ++i) {
        power.exponent = power.exponent * 10 + (ascii[i] - '0');
      }
    }
    powers.push_back(power);
    if (i < ascii.size()) op = ascii[i++];
  }
  mpz_class sum, term, next;
  std::string digits;
  for (auto _ : state) {
    sum = 0;
    term = 0;
    for (const Power &power : powers) {
      mpz_ui_pow_ui(next.get_mpz_t(), power.base, power.exponent);
      if (power.op == 'F') {
        mpz_fdiv_q(term.get_mpz_t(), term.get_mpz_t(), next.get_mpz_t());
      } else if (power.op == '+') {
        sum += term;
        std::swap(term, next);
      }
    }
    sum += term;
    digits.resize(mpz_sizeinbase(sum.get_mpz_t(), 10) + 2);
    benchmark::DoNotOptimize(mpz_get_str(digits.data(), 10, sum.get_mpz_t()));
  }
}

BENCHMARK_CAPTURE(BM_Equals, ten_to_4299, QStringLiteral("10××4299"));
BENCHMARK_CAPTURE(BM_Equals, seven_to_5000, QStringLiteral("7××5000"));
BENCHMARK_CAPTURE(BM_Equals, sum_of_1000_terms,
                  QString::fromStdString("123" + repeated("+123", 999)));
BENCHMARK_CAPTURE(BM_Equals, failing_9_9_9, QStringLiteral("9××9××9"));
BENCHMARK_CAPTURE(BM_Equals, failing_9_9_9_9, QStringLiteral("9××9××9××9"));

// Keypad texts of 10,000 characters, each aimed at a different cost.
BENCHMARK_CAPTURE(BM_Equals, keypad_sum, keypad_text(u"123456789+"_s, u"0"_s));
BENCHMARK_CAPTURE(BM_Equals, keypad_signs, keypad_text(u"-"_s, u"5"_s));
BENCHMARK_CAPTURE(BM_Equals, keypad_power_tower, keypad_text(u"2××"_s, u"2"_s));
BENCHMARK_CAPTURE(BM_Equals, keypad_one_tower, keypad_text(u"1××"_s, u"1"_s));
BENCHMARK_CAPTURE(BM_Equals, keypad_one_literal, keypad_text(u"7"_s, u"7"_s));
BENCHMARK_CAPTURE(BM_Equals, keypad_large_powers, keypad_text(u"9××5000÷÷9××4999+"_s, u"0"_s));
BENCHMARK_CAPTURE(BM_Equals, keypad_large_products,
                  keypad_text(u"7××2500×7××2500÷÷7××4999+"_s, u"0"_s));
BENCHMARK_CAPTURE(BM_Equals, keypad_large_quotients, keypad_text(u"7××5000÷7××4990+"_s, u"0"_s));
BENCHMARK_CAPTURE(BM_Equals, keypad_big_literal_chain,
                  QString::fromStdString(std::string(4900, '9') + repeated("×1", 2550)));
BENCHMARK_CAPTURE(BM_Equals, keypad_doubles, keypad_text(u"1.5×2.5÷3.5-"_s, u"0.1"_s));
BENCHMARK_CAPTURE(BM_Equals, keypad_double_powers, keypad_text(u"1.0001××"_s, u"2"_s));
BENCHMARK_CAPTURE(BM_Equals, keypad_long_double_literal,
                  QString::fromStdString("0." + std::string(9'990, '3') + "e-5"));

// The same costs with nothing repeated: different bases and exponents throughout.
BENCHMARK_CAPTURE(BM_Equals, keypad_distinct_powers, distinct_powers_sum());
BENCHMARK_CAPTURE(BM_Equals, keypad_distinct_quotients, distinct_quotients());
BENCHMARK_CAPTURE(BM_Equals, keypad_distinct_floor_divisions, distinct_floor_divisions());
BENCHMARK_CAPTURE(BM_GmpAlone, keypad_distinct_powers, distinct_powers_sum());
BENCHMARK_CAPTURE(BM_GmpAlone, keypad_distinct_quotients, distinct_quotients());
BENCHMARK_CAPTURE(BM_GmpAlone, keypad_distinct_floor_divisions, distinct_floor_divisions());

}  // namespace

BENCHMARK_MAIN();
