#include "shell/network_wait_ui.h"

#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <iterator>
#include <utility>

#include "shell/accessibility_ui.h"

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

ToolWait::ToolWait(QWidget *tool, QPushButton *button, QLabel *line)
    : QObject(tool), tool_(tool), button_(button), line_(line) {
  escape_ = new QShortcut(QKeySequence(Qt::Key_Escape), tool);
  escape_->setContext(Qt::WidgetWithChildrenShortcut);
  escape_->setEnabled(false);
  connect(escape_, &QShortcut::activated, this, [this] {
    if (waiting()) cancel();
  });
  if (line_) line_->hide();
}

ToolWait::~ToolWait() = default;

void ToolWait::start(std::unique_ptr<PendingFetch> pending, const QString &waiting_text,
                     const QString &cancel_text, std::function<void()> on_cancelled) {
  pending_ = std::move(pending);
  on_cancelled_ = std::move(on_cancelled);
  if (button_) {
    if (button_text_.isEmpty()) button_text_ = button_->text();
    button_->setText(cancel_text);
  }
  show_line(waiting_text);
  // Over this tool only: the rest of the window takes input as ever.
  if (tool_) tool_->setCursor(Qt::BusyCursor);
  escape_->setEnabled(true);
}

void ToolWait::restore() {
  pending_.reset();
  if (button_ && !button_text_.isEmpty()) button_->setText(button_text_);
  if (tool_) tool_->unsetCursor();
  escape_->setEnabled(false);
}

void ToolWait::end() {
  restore();
  on_cancelled_ = {};
  show_line({});
}

void ToolWait::cancel() {
  restore();
  show_line({});
  if (const std::function<void()> cancelled = std::exchange(on_cancelled_, {})) cancelled();
}

void ToolWait::drop() {
  pending_.reset();
  on_cancelled_ = {};
}

void ToolWait::show_line(const QString &text) {
  if (!line_) return;
  line_->setText(text);
  line_->setVisible(!text.isEmpty());
  if (!text.isEmpty()) announce(line_, text);
}

}  // namespace mirvola
