#include "shell/run_ui.h"

#include <QApplication>
#include <QTimer>
#include <memory>

#include "shell/appearance_ui.h"

namespace mirvola {

void set_up_application() {
  // Lets Wayland compositors match the window to its installed desktop entry.
  QGuiApplication::setDesktopFileName(QStringLiteral("io.github.mirvola.Mirvola"));
  set_dark_appearance();
}

int run_until_closed(ServiceEndpoints endpoints, ServiceDeadlines deadlines) {
  std::unique_ptr<Mirvola> window;
  // The window is built inside the event loop: Qt drops a quit() made before
  // the loop runs, and the first build waits for its first frame.
  QTimer::singleShot(0, qApp, [&] {
    window = std::make_unique<Mirvola>(std::move(endpoints), deadlines);
    // Closed while its first frame was awaited: nothing to show.
    if (!window->isVisible()) {
      QCoreApplication::exit(0);
      return;
    }
  });
  return QApplication::exec();
}

}  // namespace mirvola
