#include "shell/run_ui.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <chrono>

#include "shell/appearance_ui.h"

namespace mirvola {

namespace {

// A window closed meanwhile is on its way out: it builds nothing more and
// asks for no list.
void build_rest(Mirvola *window) {
  if (window->isVisible()) window->build_hidden_tabs();
}

// Has the window's other tabs built once its first frame is painted and on
// its way to the screen: the frame is handed to the window system only when
// the event loop is about to wait (Qt flushes its connection to the display
// then), so the build is queued from that moment, not from the paint itself.
// It watches the window alone; every input stays the window's own to handle.
class AfterFirstFrame : public QObject {
 public:
  explicit AfterFirstFrame(Mirvola *window) : QObject(window), window_(window) {
    window_->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject *watched, QEvent *event) override {
    if (watched == window_ && event->type() == QEvent::Paint) {
      window_->removeEventFilter(this);
      connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, this,
              [this] {
                disconnect(QAbstractEventDispatcher::instance(), nullptr, this, nullptr);
                QTimer::singleShot(0, window_, [window = window_] { build_rest(window); });
              });
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  Mirvola *window_;
};

}  // namespace

void set_up_application() {
  // Lets Wayland compositors match the window to its installed desktop entry.
  QGuiApplication::setDesktopFileName(QStringLiteral("io.github.mirvola.Mirvola"));
  set_dark_appearance();
}

int run_until_closed(ServiceEndpoints endpoints, ServiceDeadlines deadlines) {
  Mirvola window(std::move(endpoints), deadlines, FirstBuild::TabInView);
  new AfterFirstFrame(&window);
  // A window that is never painted (started minimised, say) gets the rest of
  // its build, and its currency list, a second later.
  QTimer::singleShot(std::chrono::seconds(1), &window, [&window] { build_rest(&window); });
  window.show();
  return QApplication::exec();
}

}  // namespace mirvola
