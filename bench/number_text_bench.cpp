/*
 * Times number parsing, turning a double into text and rounding to a number of places, one call
 * per iteration. Results pass through DoNotOptimize so the compiler cannot drop the calls, and
 * inputs are built before the timed loop.
 */
#include <benchmark/benchmark.h>

#include <string>

#include "numbers/number_text.h"

namespace {

using mirvola::number_text;
using mirvola::parse_entry_number;
using mirvola::round_places;

void BM_ParseEntryNumber(benchmark::State &state, const QString &text) {
  for (auto _ : state) benchmark::DoNotOptimize(parse_entry_number(text));
}
BENCHMARK_CAPTURE(BM_ParseEntryNumber, comma, QStringLiteral("12,5"));
BENCHMARK_CAPTURE(BM_ParseEntryNumber, decimal, QStringLiteral("1234.5678"));
BENCHMARK_CAPTURE(BM_ParseEntryNumber, padded_exponent, QStringLiteral("  1_000,5e-3\u00A0"));
// The escapes are the digits 1, 2 and 5, so this is the comma case "12,5" in another script.
BENCHMARK_CAPTURE(BM_ParseEntryNumber, arabic_indic, QStringLiteral("\u0661\u0662,\u0665"));

// A pasted wall of digits must stay linear in its length.
void BM_ParseLongDigits(benchmark::State &state) {
  const QString text =
      QString::fromStdString("0." + std::string(static_cast<std::size_t>(state.range(0)), '3'));
  for (auto _ : state) benchmark::DoNotOptimize(parse_entry_number(text));
  // N counts the threes only, not the leading "0."; Complexity() fits the growth curve over it.
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ParseLongDigits)->Arg(1000)->Arg(10000)->Arg(100000)->Arg(1000000)->Complexity();

void BM_NumberText(benchmark::State &state, double value) {
  for (auto _ : state) benchmark::DoNotOptimize(number_text(value));
}
// The sum is 0.30000000000000004 as a double, which takes 17 significant digits.
BENCHMARK_CAPTURE(BM_NumberText, sum, 0.1 + 0.2);
BENCHMARK_CAPTURE(BM_NumberText, small, 1e-05);
BENCHMARK_CAPTURE(BM_NumberText, whole, 1234.0);
BENCHMARK_CAPTURE(BM_NumberText, huge, 1.7976931348623157e308);

void BM_RoundPlaces(benchmark::State &state, double value, int places) {
  for (auto _ : state) benchmark::DoNotOptimize(round_places(value, places));
}
BENCHMARK_CAPTURE(BM_RoundPlaces, third_6, 1.0 / 3.0, 6);
BENCHMARK_CAPTURE(BM_RoundPlaces, converter_result_6, 0.0125, 6);
BENCHMARK_CAPTURE(BM_RoundPlaces, large_4, 123456789.123456, 4);
BENCHMARK_CAPTURE(BM_RoundPlaces, smallest_subnormal_6, 5e-324, 6);
// The first nonzero digit of 5e-324 is at place 324, so 1000 places keep it while 6 do not.
BENCHMARK_CAPTURE(BM_RoundPlaces, smallest_subnormal_1000, 5e-324, 1000);

}  // namespace

BENCHMARK_MAIN();
