#include "shell/run_ui.h"

#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <iterator>
#include <memory>

#include "shell/appearance_ui.h"

namespace mirvola {

namespace {

// Everything a user can do to the window with mouse, keyboard, wheel, pen or
// touch. Painting, timers, network and window-system events still pass.
constexpr QEvent::Type kUserInput[] = {
    QEvent::MouseButtonPress,
    QEvent::MouseButtonRelease,
    QEvent::MouseButtonDblClick,
    QEvent::MouseMove,
    QEvent::NonClientAreaMouseButtonPress,
    QEvent::NonClientAreaMouseButtonRelease,
    QEvent::NonClientAreaMouseButtonDblClick,
    QEvent::NonClientAreaMouseMove,
    QEvent::Wheel,
    QEvent::KeyPress,
    QEvent::KeyRelease,
    QEvent::ShortcutOverride,
    QEvent::Shortcut,
    QEvent::InputMethod,
    QEvent::ContextMenu,
    QEvent::TouchBegin,
    QEvent::TouchUpdate,
    QEvent::TouchEnd,
    QEvent::TouchCancel,
    QEvent::TabletPress,
    QEvent::TabletMove,
    QEvent::TabletRelease,
    QEvent::NativeGesture,
    QEvent::Gesture,
    QEvent::GestureOverride,
    QEvent::DragEnter,
    QEvent::DragMove,
    QEvent::Drop,
};

bool is_user_input(QEvent::Type type) {
  return std::find(std::begin(kUserInput), std::end(kUserInput), type) != std::end(kUserInput);
}

}  // namespace

// Shows the window and returns once its first frame is painted. A window that
// is never exposed (started minimised, say) holds the rest of the build back
// for at most a second.
FirstShow::FirstShow(QWidget *window) : window_(window) {
  qApp->installEventFilter(this);
  window_->show();
  QEventLoop loop;
  first_frame_ = &loop;
  QTimer::singleShot(std::chrono::seconds(1), &loop, &QEventLoop::quit);
  loop.exec();
  first_frame_ = nullptr;
  // What the paint left queued goes before the rest of the build.
  QCoreApplication::processEvents();
}

FirstShow::~FirstShow() { qApp->removeEventFilter(this); }

bool FirstShow::eventFilter(QObject *watched, QEvent *event) {
  if (is_user_input(event->type())) return true;
  // The loop ends once this paint is over, or when the window closes.
  if (first_frame_ && watched == window_ &&
      (event->type() == QEvent::Paint || event->type() == QEvent::Close)) {
    first_frame_->quit();
  }
  return QObject::eventFilter(watched, event);
}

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
