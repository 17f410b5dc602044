#include "shell/key_list_ui.h"

#include <QApplication>
#include <QDialog>
#include <QPlainTextEdit>
#include <QPointer>
#include <QShortcut>
#include <QVBoxLayout>
#include <algorithm>

#include "mirvola.h"
#include "shell/interface_languages.h"

namespace mirvola {

namespace {

// The list's size where the window has room; in a small window it takes the
// window's size and its text scrolls.
constexpr int kListWidth = 640;
constexpr int kListHeight = 560;

void show_key_list(Mirvola &window) {
  // Where focus goes back to once the list closes.
  const QPointer<QWidget> came_from = QApplication::focusWidget();

  auto *list = new QDialog(&window);
  list->setObjectName(QStringLiteral("key_list"));
  list->setAttribute(Qt::WA_DeleteOnClose);
  // Nothing in the window changes under the list: a language switch would
  // rebuild the screen it was opened from.
  list->setWindowModality(Qt::WindowModal);
  list->setWindowTitle(ui_text(window.current_lang, "key_list.title"));

  // Read-only with a caret, as the history is: a screen reader reads it line
  // by line with the arrows, and Ctrl+C copies from it.
  auto *text = new QPlainTextEdit(list);
  text->setObjectName(QStringLiteral("key_list_text"));
  text->setReadOnly(true);
  text->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
  text->setTabChangesFocus(true);
  text->setFont(window.font_label);
  text->setPlainText(ui_text(window.current_lang, "key_list.text"));
  text->setAccessibleName(list->windowTitle());
  auto *column = new QVBoxLayout(list);
  column->setContentsMargins(8, 8, 8, 8);
  column->addWidget(text);

  // Esc closes a dialog by itself; F1 closes what F1 opened.
  auto *again = new QShortcut(QKeySequence(Qt::Key_F1), list);
  QObject::connect(again, &QShortcut::activated, list, &QDialog::reject);
  QObject::connect(list, &QDialog::finished, &window, [&window, came_from] {
    window.activateWindow();
    if (came_from) came_from->setFocus(Qt::OtherFocusReason);
  });

  const QSize room = window.size();
  list->resize(std::min(kListWidth, room.width()), std::min(kListHeight, room.height()));
  list->move(window.geometry().center() - list->rect().center());
  list->show();
  // Some window managers (and the tests' platform) leave a new window
  // inactive, which would leave the keys with the window below.
  list->activateWindow();
  list->raise();
  text->setFocus(Qt::OtherFocusReason);
}

}  // namespace

void add_key_list_shortcut(Mirvola &window, QWidget *screen) {
  auto *shortcut = new QShortcut(QKeySequence(Qt::Key_F1), screen);
  shortcut->setContext(Qt::WindowShortcut);
  QObject::connect(shortcut, &QShortcut::activated, screen, [&window] { show_key_list(window); });
}

}  // namespace mirvola
