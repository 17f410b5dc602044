// Mirvola beside the floor: a bare Qt window (bare_qt_window) built from the
// same tree. Both are started as fresh processes, interleaved round by round
// with the order swapped every round, measured by the same first-frame
// reporter, offline (inside an empty network namespace, so every lookup fails
// at once) and with both services on a loopback server that accepts
// connections and never answers. Prints the medians and the median of the
// per-round ratios Mirvola / floor.
//
//   xvfb-run -a build/bench/startup_compare [rounds] [offline|hanging]
// (default: 5 rounds, both modes)

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QProcess>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

// Accepts every connection and holds it open without sending a byte.
class HangingServer {
 public:
  HangingServer() {
    listener_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (bind(listener_, reinterpret_cast<sockaddr *>(&address), length) != 0 ||
        listen(listener_, 64) != 0 ||
        getsockname(listener_, reinterpret_cast<sockaddr *>(&address), &length) != 0) {
      std::perror("startup_compare: hanging server");
      std::exit(1);
    }
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] {
      for (;;) {
        const int connection = accept(listener_, nullptr, nullptr);
        if (connection < 0 || stopping_) break;
        held_.push_back(connection);
      }
    });
  }
  ~HangingServer() {
    stopping_ = true;
    shutdown(listener_, SHUT_RDWR);
    thread_.join();
    for (int connection : held_) close(connection);
    close(listener_);
  }
  int port() const { return port_; }

 private:
  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stopping_{false};
  std::vector<int> held_;  // touched by the accepting thread only until it is joined
  std::thread thread_;
};

struct Figures {
  double painted_ms = -1;
  double cpu_ms = -1;
  double rss_mib = -1;
};

std::optional<Figures> run(const QString &program, const QStringList &arguments) {
  QProcess process;
  process.setProcessChannelMode(QProcess::SeparateChannels);
  process.start(program, arguments);
  if (!process.waitForFinished(90'000)) {
    process.kill();
    process.waitForFinished();
    return std::nullopt;
  }
  Figures figures;
  for (const QByteArray &line : process.readAllStandardOutput().split('\n')) {
    if (line.startsWith("painted ")) figures.painted_ms = line.mid(8).toDouble();
    if (line.startsWith("cpu ")) figures.cpu_ms = line.mid(4).toDouble();
    if (line.startsWith("rss_kib ")) figures.rss_mib = line.mid(8).toDouble() / 1024.0;
  }
  if (figures.painted_ms < 0 || figures.cpu_ms < 0 || figures.rss_mib < 0) return std::nullopt;
  return figures;
}

double median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const size_t middle = values.size() / 2;
  return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

struct Series {
  std::vector<double> floor_ms, floor_cpu, floor_mib, mirvola_ms, mirvola_cpu, mirvola_mib;
  std::vector<double> ratio_ms, ratio_cpu, ratio_mib;
};

}  // namespace

int main(int argc, char *argv[]) {
  QCoreApplication app(argc, argv);
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
  const QString dir = QCoreApplication::applicationDirPath();
  const QString floor_program = dir + "/bare_qt_window";
  const QString mirvola_program = dir + "/startup_probe";

  HangingServer hanging;
  const QString hanging_url = QStringLiteral("https://127.0.0.1:%1").arg(hanging.port());

  struct Mode {
    const char *name;
    QString launcher;  // empty: started directly
    QStringList mirvola_arguments;
  };
  const std::vector<Mode> modes{
      {"offline", QStringLiteral("unshare"), {QStringLiteral("--real-services")}},
      {"hanging", QString(), {hanging_url}},
  };

  const QString only = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
  std::vector<Mode> chosen;
  for (const Mode &mode : modes) {
    if (only.isEmpty() || only == QLatin1String(mode.name)) chosen.push_back(mode);
  }

  std::map<std::string, Series> series;
  for (int round = 0; round < rounds; ++round) {
    for (const Mode &mode : chosen) {
      const auto start = [&](const QString &program, QStringList arguments) {
        if (mode.launcher.isEmpty()) return run(program, arguments);
        arguments.prepend(program);
        arguments.prepend(QStringLiteral("-n"));
        return run(mode.launcher, arguments);
      };
      std::optional<Figures> floor, mirvola;
      // Swap the order every round so neither program always runs second.
      if (round % 2 == 0) {
        floor = start(floor_program, {});
        mirvola = start(mirvola_program, mode.mirvola_arguments);
      } else {
        mirvola = start(mirvola_program, mode.mirvola_arguments);
        floor = start(floor_program, {});
      }
      if (!floor || !mirvola) {
        std::fprintf(stderr, "startup_compare: a %s run reported no painted frame\n", mode.name);
        return 1;
      }
      Series &s = series[mode.name];
      s.floor_ms.push_back(floor->painted_ms);
      s.floor_cpu.push_back(floor->cpu_ms);
      s.floor_mib.push_back(floor->rss_mib);
      s.mirvola_ms.push_back(mirvola->painted_ms);
      s.mirvola_cpu.push_back(mirvola->cpu_ms);
      s.mirvola_mib.push_back(mirvola->rss_mib);
      s.ratio_ms.push_back(mirvola->painted_ms / floor->painted_ms);
      s.ratio_cpu.push_back(mirvola->cpu_ms / floor->cpu_ms);
      s.ratio_mib.push_back(mirvola->rss_mib / floor->rss_mib);
      std::printf("round %d %-7s floor %6.1f ms (cpu %5.1f) %5.1f MiB   "
                  "mirvola %7.1f ms (cpu %5.1f) %5.1f MiB\n",
                  round + 1, mode.name, floor->painted_ms, floor->cpu_ms, floor->rss_mib,
                  mirvola->painted_ms, mirvola->cpu_ms, mirvola->rss_mib);
      std::fflush(stdout);
    }
  }

  // Each ratio is the median of the rounds' own ratios, so a slow moment of the
  // machine weighs on both programs of its round alike.
  std::printf("\nmedians of %d interleaved rounds (Mirvola / floor)\n", rounds);
  std::printf("%-8s %22s %7s %22s %7s %22s %7s\n", "mode", "first frame ms", "ratio",
              "cpu to first frame ms", "ratio", "resident MiB", "ratio");
  for (const Mode &mode : chosen) {
    const Series &s = series[mode.name];
    std::printf("%-8s %10.1f / %9.1f %6.2fx %10.1f / %9.1f %6.2fx %10.1f / %9.1f %6.2fx\n",
                mode.name, median(s.mirvola_ms), median(s.floor_ms), median(s.ratio_ms),
                median(s.mirvola_cpu), median(s.floor_cpu), median(s.ratio_cpu),
                median(s.mirvola_mib), median(s.floor_mib), median(s.ratio_mib));
  }
  return 0;
}
