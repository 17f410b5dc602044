#pragma once
// How the window answers the keyboard beyond each control's own keys: the tab
// list moved by the arrows, Ctrl+Tab from anywhere, Enter on a focused button.

#include <QTabBar>

class Mirvola;
class QWidget;

namespace mirvola {

// The list of tools down the window's side, a list to the keyboard: Up, Down,
// Left and Right step through it, Home and End go to its ends. A class of its
// own so screen readers get it as a list of tabs (accessibility_ui).
class TabList : public QTabBar {
  Q_OBJECT

 public:
  using QTabBar::QTabBar;

 protected:
  void keyPressEvent(QKeyEvent *event) override;
};

// Ctrl+Tab and Ctrl+Shift+Tab switch tools from anywhere in a freshly built
// `screen` (the language box too) and put focus on the new tool's first control.
void add_tool_shortcuts(Mirvola &window, QWidget *screen);

// Enter presses a focused button of a form (Convert, Translate) among the
// widgets in `root`, as Space does.
void press_buttons_on_enter(QWidget *root);

// Gives focus to the first control of the open tab's page.
void focus_first_control(QWidget *page);

}  // namespace mirvola
