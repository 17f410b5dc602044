// Starts Mirvola as the real entry point does and reports two figures on
// stdout: "painted <ms>" once the first frame has been painted (measured from
// process start), and "rss_kib <n>" one second later. The rate and translation
// services point at a closed loopback port, as on a machine without network,
// or at the service URL given as the one argument (a service that hangs).

#include <unistd.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTimer>
#include <cstdio>
#include <ctime>

#include "mirvola.h"
#include "shell/appearance_ui.h"
#include "support/closed_port.h"

namespace {

// Milliseconds since this process was started, from the kernel's own record.
double ms_since_process_start() {
  QFile stat(QStringLiteral("/proc/self/stat"));
  QFile uptime(QStringLiteral("/proc/uptime"));
  if (!stat.open(QIODevice::ReadOnly) || !uptime.open(QIODevice::ReadOnly)) return -1;
  const QByteArray line = stat.readAll();
  const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
  const double start_s = fields.value(19).toDouble() / double(sysconf(_SC_CLK_TCK));
  timespec now{};
  clock_gettime(CLOCK_BOOTTIME, &now);
  return (now.tv_sec + now.tv_nsec / 1e9 - start_s) * 1000.0;
}

long resident_kib() {
  QFile statm(QStringLiteral("/proc/self/statm"));
  if (!statm.open(QIODevice::ReadOnly)) return -1;
  const QList<QByteArray> fields = statm.readAll().split(' ');
  return fields.value(1).toLong() * (sysconf(_SC_PAGESIZE) / 1024);
}

class FirstPaint : public QObject {
 public:
  bool eventFilter(QObject *watched, QEvent *event) override {
    if (!seen_ && event->type() == QEvent::Paint) {
      seen_ = true;
      // Report once the whole paint pass has finished.
      QTimer::singleShot(0, [] {
        std::printf("painted %.1f\n", ms_since_process_start());
        std::fflush(stdout);
        QTimer::singleShot(1000, [] {
          std::printf("rss_kib %ld\n", resident_kib());
          std::fflush(stdout);
          QCoreApplication::quit();
          // With a hanging service the first build may still be waiting: a
          // close ends that wait, as when the user closes the window.
          for (QWidget *window : QApplication::topLevelWidgets()) window->close();
        });
      });
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  bool seen_ = false;
};

}  // namespace

int main(int argc, char *argv[]) {
  QApplication app(argc, argv);
  FirstPaint first_paint;
  app.installEventFilter(&first_paint);
  mirvola::set_appearance_mode(QStringLiteral("dark"));
  mirvola::set_default_color_theme(QStringLiteral("blue"));
  const QUrl service =
      argc > 1 ? QUrl(QString::fromLocal8Bit(argv[1])) : mirvola::test_support::refusing_url();
  Mirvola window(mirvola::ServiceEndpoints{service, service});
  if (window.network().ended()) return 0;
  window.show();
  return app.exec();
}
