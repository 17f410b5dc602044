#include <benchmark/benchmark.h>

#include <string>

#include "calculator/evaluator.h"
#include "numbers/number_text.h"

// What "=" costs: evaluation plus the result's text, for the largest exact
// results, failing towers and keypad texts of 10,000 characters.

namespace {

using mirvola::evaluate_expression;
using mirvola::number_text;
using namespace Qt::Literals::StringLiterals;

void BM_Equals(benchmark::State &state, const QString &text) {
  for (auto _ : state) {
    const auto value = evaluate_expression(text);
    benchmark::DoNotOptimize(value ? number_text(*value) : QString());
  }
  state.counters["chars"] = static_cast<double>(text.size());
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

}  // namespace

BENCHMARK_MAIN();
