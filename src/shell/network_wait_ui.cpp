#include "shell/network_wait_ui.h"

#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <algorithm>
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

void NetworkWait::begin() {
  if (depth_++ > 0) return;
  qApp->installEventFilter(this);
  QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
  // A window that nobody has shown yet is in its first build, at start-up:
  // show it now, so a slow service delays the currency list, not the window.
  if (!window_->testAttribute(Qt::WA_WState_ExplicitShowHide)) window_->show();
}

void NetworkWait::end() {
  if (--depth_ > 0) return;
  // Input that reached the queue while the last reply came in was made during
  // the wait too: let the filter take it before it goes.
  QCoreApplication::processEvents();
  QGuiApplication::restoreOverrideCursor();
  qApp->removeEventFilter(this);
}

bool NetworkWait::eventFilter(QObject *watched, QEvent *event) {
  if (is_user_input(event->type())) return true;
  // The window is going away: nothing the request could bring matters now.
  if (event->type() == QEvent::Close && watched == window_) fetcher_.stop();
  return QObject::eventFilter(watched, event);
}

NetworkWait::Scope::Scope(NetworkWait &wait, QWidget *busy) : wait_(wait), busy_(busy) {
  wait_.begin();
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
  wait_.end();
}

}  // namespace mirvola
