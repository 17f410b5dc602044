#pragma once
// What a wait for a service means for the window: only the tool that waits
// shows it, and only that tool's request can be cancelled. Every other tool,
// the language box and the window's own controls stay live meanwhile.

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>

#include "net/https_client.h"

class QLabel;
class QPushButton;
class QShortcut;
class QWidget;

namespace mirvola {

// One tool's wait for its service. While it waits, the tool's button reads
// "Cancel" (a press cancels), a line under it says what the tool waits for,
// the busy cursor shows over the tool, and Esc anywhere in the tool cancels.
// A cancelled request is dropped with its connection.
class ToolWait : public QObject {
 public:
  // `tool`: the page; `button` and `line` belong to it. The line shows only
  // while the tool waits, or to say that a wait was cancelled.
  ToolWait(QWidget *tool, QPushButton *button, QLabel *line);
  ~ToolWait() override;

  bool waiting() const { return pending_ != nullptr; }

  // Waits on `pending` (the one request of a press), saying `waiting_text`;
  // a cancel runs `on_cancelled`, which says so in the tool.
  void start(std::unique_ptr<PendingFetch> pending, const QString &waiting_text,
             const QString &cancel_text, std::function<void()> on_cancelled);
  // The answer came: the tool is as before the press.
  void end();
  // The user's cancel: the request goes with its connection.
  void cancel();
  // A language switch: the request goes, and nothing of it is shown.
  void drop();
  // Shows `text` on the line under the button (empty: hides it).
  void show_line(const QString &text);

 private:
  void restore();

  QPointer<QWidget> tool_;
  QPointer<QPushButton> button_;
  QPointer<QLabel> line_;
  QShortcut *escape_ = nullptr;
  QString button_text_;
  std::unique_ptr<PendingFetch> pending_;
  std::function<void()> on_cancelled_;
};

}  // namespace mirvola
