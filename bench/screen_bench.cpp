// Cost of building the whole screen: the language switch a user waits for.
// The rate service is a refused loopback port, so no network wait is counted.

#include <benchmark/benchmark.h>

#include <QApplication>

#include "mirvola.h"
#include "support/offline.h"

namespace {

void settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

void BM_LanguageSwitch(benchmark::State &state) {
  Mirvola window(mirvola::test_support::offline_endpoints());
  window.show();
  const QString names[] = {"Deutsch", "Русский", "中文", "English"};
  int i = 0;
  for (auto _ : state) {
    window.change_language(names[i++ % 4]);
    QCoreApplication::processEvents();  // lay out and paint the new screen
    settle();
  }
}
BENCHMARK(BM_LanguageSwitch)->Unit(benchmark::kMillisecond);

void BM_WindowConstruction(benchmark::State &state) {
  const mirvola::ServiceEndpoints endpoints = mirvola::test_support::offline_endpoints();
  for (auto _ : state) {
    Mirvola window(endpoints);
    benchmark::DoNotOptimize(window.tabview);
  }
  settle();
}
BENCHMARK(BM_WindowConstruction)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv) {
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
