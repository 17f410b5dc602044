// Cost of building the whole screen: the language switch a user waits for.
// The rate service is a refused loopback port, so no network wait is counted.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTcpServer>

#include "mirvola.h"

namespace {

QUrl refused_port() {
  QTcpServer probe;
  probe.listen(QHostAddress::LocalHost, 0);
  const auto port = probe.serverPort();
  probe.close();
  return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(port));
}

void settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

void BM_LanguageSwitch(benchmark::State &state) {
  Mirvola window(mirvola::ServiceEndpoints{refused_port(), refused_port()});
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
  const mirvola::ServiceEndpoints endpoints{refused_port(), refused_port()};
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
