/*
 * Runs one tool's wait for a request, with its button caption, status line, cursor and Esc
 * shortcut. start() takes ownership of the request, and holding it is what counts as waiting.
 * end() and cancel() both go through restore(), which releases it and puts the controls back; only
 * cancel() then runs the callback.
 */
#include "shell/network_wait_ui.h"

#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <utility>

#include "shell/accessibility_ui.h"

namespace mirvola {

ToolWait::ToolWait(QWidget *tool, QPushButton *button, QLabel *line)
    : QObject(tool), tool_(tool), button_(button), line_(line) {
  escape_ = new QShortcut(QKeySequence(Qt::Key_Escape), tool);
  // Esc fires only while focus is in this tool, and stays disabled outside a wait.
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
  // The callback runs last and is moved out first, so it can write its own line or start a new
  // wait without either being wiped afterwards.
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
