// Mirvola started as its entry point starts it, with the first-frame reporter
// installed. No argument: the real service addresses (run it without network).
// One argument: both services at that base URL (a hanging loopback server).

#include <QApplication>

#include "first_frame.h"
#include "mirvola.h"
#include "shell/appearance.h"

int main(int argc, char *argv[]) {
  QApplication app(argc, argv);
  mirvola::bench::FirstFrameReporter reporter;
  app.installEventFilter(&reporter);
  QGuiApplication::setDesktopFileName(QStringLiteral("io.github.mirvola.Mirvola"));
  mirvola::set_appearance_mode(QStringLiteral("dark"));
  mirvola::set_default_color_theme(QStringLiteral("blue"));

  mirvola::ServiceEndpoints endpoints;
  if (argc > 1) {
    const QUrl base(QString::fromLocal8Bit(argv[1]));
    endpoints = mirvola::ServiceEndpoints{base, base};
  }
  Mirvola window(endpoints);
  window.show();
  return app.exec();
}
