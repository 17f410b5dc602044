#include "shell/network_wait_ui.h"

#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <iterator>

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

NetworkWait::NetworkWait(QWidget *window) : window_(window) {}

NetworkWait::~NetworkWait() {
  if (depth_ > 0) qApp->removeEventFilter(this);
}

void NetworkWait::begin(bool busy_cursor) {
  if (depth_++ == 0) qApp->installEventFilter(this);
  // A window that nobody has shown yet is in its first build, at start-up:
  // show it now, so a slow service delays the currency list, not the window.
  if (!window_->testAttribute(Qt::WA_WState_ExplicitShowHide)) show_first_frame();
  // After the first frame: the themed cursor's images cost the X server a
  // few milliseconds that would otherwise come before the window maps.
  if (busy_cursor && busy_depth_++ == 0) {
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
  }
}

// Shows the window and returns once its first frame is painted, so that
// setting up a secure connection, which takes a while, comes after the user
// sees the window rather than before. A window that is never exposed (started
// minimised, say) holds the request back for at most a second.
void NetworkWait::show_first_frame() {
  window_->show();
  QEventLoop loop;
  first_frame_ = &loop;
  QTimer::singleShot(std::chrono::seconds(1), &loop, &QEventLoop::quit);
  loop.exec();
  first_frame_ = nullptr;
  // What the paint left queued goes before the request.
  QCoreApplication::processEvents();
}

void NetworkWait::end(bool busy_cursor) {
  const bool last = --depth_ == 0;
  // Input that reached the queue while the last reply came in was made during
  // the wait too: let the filter take it before it goes.
  if (last) QCoreApplication::processEvents();
  if (busy_cursor && --busy_depth_ == 0) QGuiApplication::restoreOverrideCursor();
  if (last) qApp->removeEventFilter(this);
}

bool NetworkWait::eventFilter(QObject *watched, QEvent *event) {
  if (is_user_input(event->type())) return true;
  // The loop ends once this paint is over.
  if (first_frame_ && watched == window_ && event->type() == QEvent::Paint) first_frame_->quit();
  // The window is going away: nothing the request could bring matters now.
  if (event->type() == QEvent::Close && watched == window_) {
    fetcher_.stop();
    if (first_frame_) first_frame_->quit();
  }
  return QObject::eventFilter(watched, event);
}

NetworkWait::Scope::Scope(NetworkWait &wait, QWidget *busy) : wait_(wait), busy_(busy) {
  wait_.begin(true);
  if (busy_ && busy_->isEnabled()) {
    had_focus_ = busy_->hasFocus();
    busy_->setEnabled(false);
    disabled_ = true;
  }
}

NetworkWait::Scope::~Scope() {
  if (busy_ && disabled_) {
    busy_->setEnabled(true);
    // Disabling moved the focus on; a key press should find the button again.
    if (had_focus_) busy_->setFocus(Qt::OtherFocusReason);
  }
  wait_.end(true);
}

}  // namespace mirvola
