#pragma once
// The one measuring method shared by every start-up probe: milliseconds from
// process start to the end of the first paint pass, then resident memory one
// second later, both printed on stdout ("painted <ms>", "rss_kib <n>"), with
// the processor time used up to the first frame ("cpu <ms>"), which a loaded
// machine disturbs less than the wall-clock figure.

#include <sys/resource.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace mirvola::bench {

// Milliseconds since this process was started, from the kernel's own record.
inline double ms_since_process_start() {
  QFile stat(QStringLiteral("/proc/self/stat"));
  if (!stat.open(QIODevice::ReadOnly)) return -1;
  const QByteArray line = stat.readAll();
  const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
  const double start_s = fields.value(19).toDouble() / double(sysconf(_SC_CLK_TCK));
  timespec now{};
  clock_gettime(CLOCK_BOOTTIME, &now);
  return (now.tv_sec + now.tv_nsec / 1e9 - start_s) * 1000.0;
}

// Processor time this process has used so far, all threads, user and system.
inline double cpu_ms() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const auto ms = [](const timeval &t) { return t.tv_sec * 1000.0 + t.tv_usec / 1000.0; };
  return ms(usage.ru_utime) + ms(usage.ru_stime);
}

inline long resident_kib() {
  QFile statm(QStringLiteral("/proc/self/statm"));
  if (!statm.open(QIODevice::ReadOnly)) return -1;
  const QList<QByteArray> fields = statm.readAll().split(' ');
  return fields.value(1).toLong() * (sysconf(_SC_PAGESIZE) / 1024);
}

// Installed on the application: reports the first painted frame once its whole
// paint pass is over, the resident memory a second later, then quits. "--stay"
// keeps the process for looking at it; "--painted-only" quits at the first
// frame (for counting instructions under callgrind).
class FirstFrameReporter : public QObject {
 public:
  explicit FirstFrameReporter(const QStringList &arguments)
      : stay_(arguments.contains(QStringLiteral("--stay"))),
        painted_only_(arguments.contains(QStringLiteral("--painted-only"))) {}
  bool eventFilter(QObject *watched, QEvent *event) override {
    if (!seen_ && event->type() == QEvent::Paint) {
      seen_ = true;
      QTimer::singleShot(0, [stay = stay_, painted_only = painted_only_] {
        std::printf("painted %.1f\ncpu %.1f\n", ms_since_process_start(), cpu_ms());
        std::fflush(stdout);
        if (painted_only) std::_Exit(0);
        QTimer::singleShot(1000, [stay] {
          std::printf("rss_kib %ld\n", resident_kib());
          std::fflush(stdout);
          // Out at once: against a hanging service the window may still be in
          // its first build's wait, where a quit is not taken yet.
          if (!stay) std::_Exit(0);
        });
      });
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  bool stay_;
  bool painted_only_;
  bool seen_ = false;
};

}  // namespace mirvola::bench
