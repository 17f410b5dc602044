#include "shell/keyboard_ui.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QTabWidget>

#include "mirvola.h"

namespace mirvola {

void TabList::keyPressEvent(QKeyEvent *event) {
  if (event->modifiers() & ~Qt::KeypadModifier) {
    QTabBar::keyPressEvent(event);
    return;
  }
  const int last = count() - 1;
  int to = -1;
  switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Left:
      to = std::max(currentIndex() - 1, 0);
      break;
    case Qt::Key_Down:
    case Qt::Key_Right:
      to = std::min(currentIndex() + 1, last);
      break;
    case Qt::Key_Home:
      to = 0;
      break;
    case Qt::Key_End:
      to = last;
      break;
    default:
      QTabBar::keyPressEvent(event);
      return;
  }
  if (last >= 0) setCurrentIndex(to);
}

void focus_first_control(QWidget *page) {
  for (QWidget *next = page->nextInFocusChain(); next && next != page;
       next = next->nextInFocusChain()) {
    if (!page->isAncestorOf(next) || !next->isEnabled() || !next->isVisibleTo(page)) continue;
    if ((next->focusPolicy() & Qt::TabFocus) != Qt::TabFocus) continue;
    next->setFocus(Qt::TabFocusReason);
    return;
  }
  page->setFocus(Qt::TabFocusReason);
}

namespace {

void switch_tool(QTabWidget *tabs, int step) {
  const int count = tabs->count();
  if (count == 0) return;
  // Focus leaves first: a focused control on the page that hides would
  // otherwise pass focus on down the window, and a screen reader would
  // announce that stop too.
  if (QWidget *focused = QApplication::focusWidget()) focused->clearFocus();
  tabs->setCurrentIndex((tabs->currentIndex() + step + count) % count);
  QWidget *page = tabs->currentWidget();
  if (auto *scroll = qobject_cast<QScrollArea *>(page); scroll && scroll->widget()) {
    page = scroll->widget();
  }
  focus_first_control(page);
}

}  // namespace

void add_tool_shortcuts(Mirvola &window, QWidget *screen) {
  // Window-wide, so they work from the language box too, which the tab view's
  // own Ctrl+Tab never hears. Shortcuts of a screen that was replaced and
  // hidden no longer fire.
  // On X11, Qt offers Ctrl+Shift+Tab to shortcuts as "Ctrl+Shift+Tab" or
  // "Ctrl+Backtab", never as its own binding for going back,
  // "Ctrl+Shift+Backtab": the plain sequences go beside the platform's.
  // Where a press matches two of one shortcut's sequences, Qt calls it
  // ambiguous; both are this shortcut, so that switches too.
  struct ToolKeys {
    QKeySequence::StandardKey platform;
    QList<QKeySequence> plain;
    int step;
  };
  const ToolKeys tool_keys[] = {
      {QKeySequence::NextChild, {QKeySequence(Qt::CTRL | Qt::Key_Tab)}, 1},
      {QKeySequence::PreviousChild,
       {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab), QKeySequence(Qt::CTRL | Qt::Key_Backtab)},
       -1},
  };
  QTabWidget *tabs = window.tabview;
  for (const ToolKeys &keys : tool_keys) {
    QList<QKeySequence> sequences = QKeySequence::keyBindings(keys.platform);
    for (const QKeySequence &plain : keys.plain) {
      if (!sequences.contains(plain)) sequences.push_back(plain);
    }
    auto *shortcut = new QShortcut(screen);
    shortcut->setKeys(sequences);
    shortcut->setContext(Qt::WindowShortcut);
    const auto go = [tabs, step = keys.step] { switch_tool(tabs, step); };
    QObject::connect(shortcut, &QShortcut::activated, tabs, go);
    QObject::connect(shortcut, &QShortcut::activatedAmbiguously, tabs, go);
  }
}

void press_buttons_on_enter(QWidget *root) {
  // Outside a dialog a push button answers only Space; these press on Enter
  // too. The calculator's keys are not among them: there Enter is "=".
  for (QPushButton *button : root->findChildren<QPushButton *>()) {
    if (!button->objectName().startsWith(QLatin1String("calc_key_"))) button->setAutoDefault(true);
  }
}

}  // namespace mirvola
