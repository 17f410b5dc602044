#pragma once
// What a screen reader hears: names for the controls that show no caption of
// their own, and the spoken update when an action writes its result.

#include <QWidget>

class Mirvola;
class QAccessibleEvent;
class QLineEdit;
class QString;

namespace mirvola {

// The page of one tab. A class of its own so that screen readers get it as a
// named panel: a plain container is skipped when they say where focus went, a
// panel is named, so Ctrl+Tab says which converter is open.
class TabPage : public QWidget {
  Q_OBJECT

 public:
  using QWidget::QWidget;
};

// Names every control of the freshly built screen that has no caption, in the
// window's current language: the calculator keys and boxes, the translation
// box and each tab's page (after its tab); links the language caption to the
// language box. Run at the end of every screen build.
void name_controls(Mirvola &window);

// While it lives, nothing is sent to screen readers. For a screen built apart
// from the window: none of its widgets can be reached yet, and the hundreds of
// events their set-up makes would flood a screen reader for seconds after a
// language switch. Once the screen is in the window, it is reached as a whole.
// Also for a change that is then told in events of its own.
class QuietBuild {
 public:
  QuietBuild();
  ~QuietBuild();
  QuietBuild(const QuietBuild &) = delete;
  QuietBuild &operator=(const QuietBuild &) = delete;

 private:
  void (*previous_)(QAccessibleEvent *);
};

// Tells screen readers, in one event each, that `old_screen` (if any) went
// and `new_screen` came, after a silent swap: what the new one holds is found
// by walking it, not told widget by widget.
void screen_replaced(QWidget *old_screen, QWidget *new_screen);

// Has a screen reader speak `spoken`, the text an action just wrote into
// `output`, without moving focus. Qt 6.4 has no announcement call; a
// notification that shows is what screen readers speak unasked, so the window
// keeps one such object without pixels and shows it anew with each text.
void announce(QWidget *output, const QString &spoken);

// As announce, but only while `output` is in view: for what the user did not
// ask for (a request the window makes of its own accord), which a screen
// reader in another tool should not hear.
void announce_if_in_view(QWidget *output, const QString &spoken);

// What the window tells screen readers of its own accord (the display's
// edits, announcements) also goes to `watcher` while one is set; returns the
// one before. For tests: Qt hands events on only while a screen reader
// listens, which never happens on the offscreen platform.
using ToldEventWatcher = void (*)(QAccessibleEvent *);
ToldEventWatcher watch_told_events(ToldEventWatcher watcher);

// Sets `field`'s text to `text` and tells screen readers of it as the edit it
// is: `removed` at `position` gave way to `inserted` (both empty: nothing).
// Qt tells every new text as the whole old text removed and the new one
// inserted, and screen readers speak what was removed: Backspace would say the
// old value rather than the character it took.
void show_text_change(QLineEdit *field, const QString &text, qsizetype position,
                      const QString &removed, const QString &inserted);

}  // namespace mirvola
