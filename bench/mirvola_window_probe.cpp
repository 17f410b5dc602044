// Mirvola started as its entry point starts it, with the first-frame reporter
// installed. No argument: the real service addresses (run it without network).
// A URL: both services at that base (a hanging loopback server).
// "--stay" and "--painted-only" as in first_frame.h.

#include <QApplication>

#include "first_frame.h"
#include "mirvola.h"
#include "shell/appearance_ui.h"

int main(int argc, char *argv[]) {
  QApplication app(argc, argv);
  mirvola::bench::FirstFrameReporter reporter(app.arguments());
  app.installEventFilter(&reporter);
  QGuiApplication::setDesktopFileName(QStringLiteral("io.github.mirvola.Mirvola"));
  mirvola::set_appearance_mode(QStringLiteral("dark"));
  mirvola::set_default_color_theme(QStringLiteral("blue"));

  mirvola::ServiceEndpoints endpoints;
  const QStringList urls = app.arguments().mid(1).filter(QStringLiteral("://"));
  if (!urls.isEmpty()) {
    const QUrl base(urls.first());
    endpoints = mirvola::ServiceEndpoints{base, base};
  }
  Mirvola window(endpoints);
  // As in the entry point: a quit during the first build's wait ends it here.
  if (window.network().ended()) return 0;
  window.show();
  return app.exec();
}
