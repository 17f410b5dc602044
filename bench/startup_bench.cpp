// Start-up as a user sees it: from process start to the first painted frame,
// and resident memory one second later. Each iteration starts a fresh process
// (startup_probe) with the services unreachable, or hanging.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QProcess>
#include <QTcpServer>

namespace {

struct StartupFigures {
  double painted_ms = -1;
  double rss_mib = -1;
};

StartupFigures run_probe(const QStringList &arguments = {}) {
  QProcess probe;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  if (!environment.contains("DISPLAY") && !environment.contains("QT_QPA_PLATFORM")) {
    environment.insert("QT_QPA_PLATFORM", "offscreen");
  }
  probe.setProcessEnvironment(environment);
  probe.start(QCoreApplication::applicationDirPath() + "/startup_probe", arguments);
  StartupFigures figures;
  if (!probe.waitForFinished(30000)) return figures;
  for (const QByteArray &line : probe.readAllStandardOutput().split('\n')) {
    if (line.startsWith("painted ")) figures.painted_ms = line.mid(8).toDouble();
    if (line.startsWith("rss_kib ")) figures.rss_mib = line.mid(8).toDouble() / 1024.0;
  }
  return figures;
}

void BM_StartupToFirstFrame(benchmark::State &state) {
  double rss_total = 0;
  int runs = 0;
  for (auto _ : state) {
    const StartupFigures figures = run_probe();
    if (figures.painted_ms < 0) {
      state.SkipWithError("startup_probe did not report a painted frame");
      return;
    }
    state.SetIterationTime(figures.painted_ms / 1000.0);
    rss_total += figures.rss_mib;
    ++runs;
  }
  state.counters["rss_MiB"] = runs ? rss_total / runs : 0;
}
BENCHMARK(BM_StartupToFirstFrame)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

// Both services on a loopback port that takes connections and never answers,
// as behind a captive portal or a firewall that drops packets: the window has
// to appear while the currency list is still being fetched.
void BM_StartupToFirstFrameHangingService(benchmark::State &state) {
  QTcpServer hanging;  // never accepts: the kernel completes the handshakes, nobody answers
  if (!hanging.listen(QHostAddress::LocalHost)) {
    state.SkipWithError("no loopback port to listen on");
    return;
  }
  const QString service = QStringLiteral("https://127.0.0.1:%1").arg(hanging.serverPort());
  for (auto _ : state) {
    const StartupFigures figures = run_probe({service});
    if (figures.painted_ms < 0) {
      state.SkipWithError("startup_probe did not report a painted frame");
      return;
    }
    state.SetIterationTime(figures.painted_ms / 1000.0);
  }
}
BENCHMARK(BM_StartupToFirstFrameHangingService)
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
