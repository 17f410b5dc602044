// Mirvola beside the floor: a bare Qt window (bare_qt_window) built from the
// same tree. Both are started as fresh processes, interleaved round by round
// with the order swapped every round, offline (inside an empty network
// namespace, so every lookup fails at once) and with both services on a
// loopback server that accepts connections and never answers.
//
// The main figure is taken at the X server, trusting nothing the programs say:
// this process watches the root window for new windows, puts a DAMAGE object
// on each, and times exec -> the first drawing into a mapped window of the
// program. Beside it: the programs' own first-paint time (first_frame.h), the
// processor time they used until then, and resident memory a second later.
// Prints the medians and the medians of the per-round ratios Mirvola / floor.
//
// Run it as a desktop session is: a 24-bit screen, one session bus for all
// programs, a server that is not reset between clients (one command line):
//   dbus-run-session -- xvfb-run -a -s "-screen 0 1400x1000x24 -noreset"
//       build/bench/startup_compare [rounds] [offline|hanging]
// (default: 5 rounds, both modes)

#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <QCoreApplication>
#include <QProcess>
#include <QUrl>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "support/hanging_server.h"

namespace {

using Clock = std::chrono::steady_clock;

// Watches the X server from a connection of its own: every new top-level
// window gets a DAMAGE object, and the first drawing into it after its map is
// noted with the time it was reported. The open connection also keeps the
// server from resetting between the programs.
class ScreenObserver {
 public:
  ScreenObserver() {
    connection_ = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection_)) fail("cannot connect to the X server");
    screen_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data;
    // Qt draws nothing into windows of an 8-bit screen, which xvfb-run gives by default.
    if (screen_->root_depth < 24)
      fail("the screen is not 24-bit; start Xvfb with -screen 0 WxHx24");
    const xcb_query_extension_reply_t *damage = xcb_get_extension_data(connection_, &xcb_damage_id);
    if (!damage || !damage->present) fail("the X server has no DAMAGE extension");
    damage_event_ = damage->first_event + XCB_DAMAGE_NOTIFY;
    free(xcb_damage_query_version_reply(
        connection_,
        xcb_damage_query_version(connection_, XCB_DAMAGE_MAJOR_VERSION, XCB_DAMAGE_MINOR_VERSION),
        nullptr));
    const uint32_t events = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection_, screen_->root, XCB_CW_EVENT_MASK, &events);
    xcb_flush(connection_);
    thread_ = std::thread([this] { watch(); });
  }
  ~ScreenObserver() {
    stopping_ = true;
    // Wakes the watching thread with an event of our own.
    xcb_client_message_event_t wake{};
    wake.response_type = XCB_CLIENT_MESSAGE;
    wake.window = screen_->root;
    wake.format = 32;
    xcb_send_event(connection_, false, screen_->root, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char *>(&wake));
    xcb_flush(connection_);
    thread_.join();
    xcb_disconnect(connection_);
  }

  // Forgets every window seen so far: the next program's are what counts.
  void reset() {
    std::lock_guard lock(mutex_);
    windows_.clear();
  }

  // The time of the first drawing into a mapped window larger than a
  // placeholder (Qt's 1x1 client leader, say) since reset().
  std::optional<Clock::time_point> first_content() const {
    std::lock_guard lock(mutex_);
    std::optional<Clock::time_point> first;
    for (const auto &[id, window] : windows_) {
      if (!window.drawn || window.width < 50 || window.height < 50) continue;
      if (!first || *window.drawn < *first) first = window.drawn;
    }
    return first;
  }

 private:
  struct Window {
    int width = 0;
    int height = 0;
    bool mapped = false;
    std::optional<Clock::time_point> drawn;
  };

  [[noreturn]] static void fail(const char *why) {
    std::fprintf(stderr, "startup_compare: %s\n", why);
    std::exit(1);
  }

  void watch() {
    while (xcb_generic_event_t *event = xcb_wait_for_event(connection_)) {
      const Clock::time_point now = Clock::now();
      const uint8_t type = event->response_type & 0x7f;
      if (type == XCB_CREATE_NOTIFY) {
        const auto *created = reinterpret_cast<xcb_create_notify_event_t *>(event);
        xcb_damage_create(connection_, xcb_generate_id(connection_), created->window,
                          XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
        xcb_flush(connection_);
        std::lock_guard lock(mutex_);
        windows_[created->window] = {created->width, created->height, false, std::nullopt};
      } else if (type == XCB_CONFIGURE_NOTIFY) {
        const auto *configured = reinterpret_cast<xcb_configure_notify_event_t *>(event);
        std::lock_guard lock(mutex_);
        if (auto found = windows_.find(configured->window); found != windows_.end()) {
          found->second.width = configured->width;
          found->second.height = configured->height;
        }
      } else if (type == XCB_MAP_NOTIFY) {
        const auto *mapped = reinterpret_cast<xcb_map_notify_event_t *>(event);
        std::lock_guard lock(mutex_);
        if (auto found = windows_.find(mapped->window); found != windows_.end()) {
          found->second.mapped = true;
        }
      } else if (type == damage_event_) {
        const auto *damaged = reinterpret_cast<xcb_damage_notify_event_t *>(event);
        std::lock_guard lock(mutex_);
        if (auto found = windows_.find(damaged->drawable);
            found != windows_.end() && found->second.mapped && !found->second.drawn) {
          found->second.drawn = now;
        }
      }
      free(event);
      if (stopping_) break;
    }
  }

  xcb_connection_t *connection_ = nullptr;
  xcb_screen_t *screen_ = nullptr;
  uint8_t damage_event_ = 0;
  std::atomic<bool> stopping_{false};
  mutable std::mutex mutex_;
  std::map<xcb_window_t, Window> windows_;
  std::thread thread_;
};

struct Figures {
  double on_screen_ms = -1;  // exec -> first content at the X server
  double painted_ms = -1;    // the program's own figure
  double cpu_ms = -1;
  double rss_mib = -1;
};

std::optional<Figures> run(ScreenObserver &observer, const QString &program,
                           const QStringList &arguments) {
  QProcess process;
  process.setProcessChannelMode(QProcess::SeparateChannels);
  observer.reset();
  const Clock::time_point started = Clock::now();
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
  const std::optional<Clock::time_point> drawn = observer.first_content();
  if (!drawn) return std::nullopt;
  figures.on_screen_ms = std::chrono::duration<double, std::milli>(*drawn - started).count();
  if (figures.painted_ms < 0 || figures.cpu_ms < 0 || figures.rss_mib < 0) return std::nullopt;
  return figures;
}

double median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const size_t middle = values.size() / 2;
  return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// One list per figure and program, and the rounds' ratios Mirvola / floor.
struct Series {
  std::vector<double> floor[4], mirvola[4], ratio[4];
  void add(const Figures &f, const Figures &m) {
    const double fs[] = {f.on_screen_ms, f.painted_ms, f.cpu_ms, f.rss_mib};
    const double ms[] = {m.on_screen_ms, m.painted_ms, m.cpu_ms, m.rss_mib};
    for (int i = 0; i < 4; ++i) {
      floor[i].push_back(fs[i]);
      mirvola[i].push_back(ms[i]);
      ratio[i].push_back(ms[i] / fs[i]);
    }
  }
};

}  // namespace

int main(int argc, char *argv[]) {
  QCoreApplication app(argc, argv);
  if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS")) {
    // Without one every program launches a bus of its own, which no desktop does.
    std::fputs("startup_compare: no session bus; run it under dbus-run-session\n", stderr);
    return 1;
  }
  ScreenObserver observer;
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
  const QString dir = QCoreApplication::applicationDirPath();
  const QString floor_program = dir + "/bare_qt_window";
  const QString mirvola_program = dir + "/startup_probe";

  // Never answers. Over HTTPS, as the real services: the program starts its
  // handshake and waits, as it would on a network that hangs.
  mirvola::test_support::HangingServer hanging;
  QUrl hanging_service = hanging.base_url();
  hanging_service.setScheme(QStringLiteral("https"));
  const QString hanging_url = hanging_service.toString();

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
        if (mode.launcher.isEmpty()) return run(observer, program, arguments);
        arguments.prepend(program);
        arguments.prepend(QStringLiteral("-n"));
        return run(observer, mode.launcher, arguments);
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
        std::fprintf(stderr,
                     "startup_compare: a %s run showed no content or reported no painted frame\n",
                     mode.name);
        return 1;
      }
      series[mode.name].add(*floor, *mirvola);
      std::printf(
          "round %d %-7s floor %6.1f ms on screen (painted %6.1f, cpu %5.1f) %5.1f MiB   "
          "mirvola %6.1f ms on screen (painted %6.1f, cpu %5.1f) %5.1f MiB\n",
          round + 1, mode.name, floor->on_screen_ms, floor->painted_ms, floor->cpu_ms,
          floor->rss_mib, mirvola->on_screen_ms, mirvola->painted_ms, mirvola->cpu_ms,
          mirvola->rss_mib);
      std::fflush(stdout);
    }
  }

  // Each ratio is the median of the rounds' own ratios, so a slow moment of the
  // machine weighs on both programs of its round alike.
  std::printf("\nmedians of %d interleaved rounds (Mirvola / floor)\n", rounds);
  static const char *const kFigures[] = {
      "first content on screen, from exec (ms)", "first paint, the program's own figure (ms)",
      "processor time to first paint (ms)", "resident memory a second later (MiB)"};
  for (const Mode &mode : chosen) {
    const Series &s = series[mode.name];
    std::printf("%s\n", mode.name);
    for (int i = 0; i < 4; ++i) {
      std::printf("  %-44s %8.1f / %8.1f  %5.2fx\n", kFigures[i], median(s.mirvola[i]),
                  median(s.floor[i]), median(s.ratio[i]));
    }
  }
  return 0;
}
