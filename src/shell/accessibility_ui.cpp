#include "shell/accessibility_ui.h"

#include <QAccessible>
#include <QAccessibleObject>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QCoreApplication>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScrollArea>
#include <QTabWidget>
#include <QToolButton>
#include <utility>

#include "mirvola.h"
#include "shell/accessible_names.h"
#include "shell/keyboard_ui.h"

namespace mirvola {

namespace {

// Lives beside the screen, as a direct child of the window, so a rebuild of
// the screen does not take it away.
class Announcer : public QObject {
 public:
  using QObject::QObject;
  QString message;
};

class AnnouncerInterface : public QAccessibleObject {
 public:
  explicit AnnouncerInterface(Announcer *announcer) : QAccessibleObject(announcer) {}

  QAccessibleInterface *parent() const override {
    return QAccessible::queryAccessibleInterface(object()->parent());
  }
  int childCount() const override { return 0; }
  QAccessibleInterface *child(int) const override { return nullptr; }
  int indexOfChild(const QAccessibleInterface *) const override { return -1; }
  QString text(QAccessible::Text kind) const override {
    return kind == QAccessible::Name ? static_cast<Announcer *>(object())->message : QString();
  }
  QAccessible::Role role() const override { return QAccessible::Notification; }
  QAccessible::State state() const override { return {}; }
};

// One tool of the side list, as a page tab: the current one is selected.
class TabListEntry : public QAccessibleInterface, public QAccessibleActionInterface {
 public:
  TabListEntry(TabList *list, int index) : list_(list), index_(index) {}

  void *interface_cast(QAccessible::InterfaceType type) override {
    return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface *>(this)
                                                : nullptr;
  }
  bool isValid() const override { return list_ && index_ < list_->count(); }
  QObject *object() const override { return nullptr; }
  QAccessibleInterface *parent() const override {
    return QAccessible::queryAccessibleInterface(list_);
  }
  QAccessibleInterface *child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface *) const override { return -1; }
  QAccessibleInterface *childAt(int, int) const override { return nullptr; }
  QString text(QAccessible::Text kind) const override {
    if (!isValid()) return {};
    if (kind == QAccessible::Name) return list_->tabText(index_);
    if (kind == QAccessible::Description) return list_->tabToolTip(index_);
    return {};
  }
  void setText(QAccessible::Text, const QString &) override {}
  QRect rect() const override {
    if (!isValid()) return {};
    const QRect local = list_->tabRect(index_);
    return {list_->mapToGlobal(local.topLeft()), local.size()};
  }
  QAccessible::Role role() const override { return QAccessible::PageTab; }
  QAccessible::State state() const override {
    QAccessible::State state;
    if (!isValid()) {
      state.invalid = true;
      return state;
    }
    const bool current = index_ == list_->currentIndex();
    state.selectable = true;
    state.selected = current;
    state.focusable = true;
    state.focused = current && list_->hasFocus();
    state.invisible = !list_->isVisible();
    state.offscreen = !list_->rect().intersects(list_->tabRect(index_));
    state.disabled = !list_->isTabEnabled(index_);
    return state;
  }

  QStringList actionNames() const override { return {pressAction()}; }
  void doAction(const QString &action) override {
    if (isValid() && action == pressAction()) list_->setCurrentIndex(index_);
  }
  QStringList keyBindingsForAction(const QString &) const override { return {}; }

 private:
  QPointer<TabList> list_;
  int index_;
};

// The side list of tools: its children are the tools alone, so a screen
// reader counts "1 of 10"; the scroll buttons follow only while they show,
// in a window too short for the whole list.
class TabListInterface : public QAccessibleWidget {
 public:
  explicit TabListInterface(TabList *list) : QAccessibleWidget(list, QAccessible::PageTabList) {}
  ~TabListInterface() override {
    for (const QAccessible::Id id : std::as_const(entries_))
      QAccessible::deleteAccessibleInterface(id);
  }

  int childCount() const override { return list()->count() + scroll_buttons().size(); }
  QAccessibleInterface *child(int index) const override {
    if (index < 0) return nullptr;
    if (index < list()->count()) {
      if (const QAccessible::Id id = entries_.value(index)) {
        return QAccessible::accessibleInterface(id);
      }
      auto *entry = new TabListEntry(list(), index);
      entries_.insert(index, QAccessible::registerAccessibleInterface(entry));
      return entry;
    }
    const QList<QToolButton *> buttons = scroll_buttons();
    const qsizetype button = index - list()->count();
    return button < buttons.size() ? QAccessible::queryAccessibleInterface(buttons[button])
                                   : nullptr;
  }
  int indexOfChild(const QAccessibleInterface *child) const override {
    if (!child) return -1;
    for (auto it = entries_.cbegin(); it != entries_.cend(); ++it) {
      if (QAccessible::accessibleInterface(it.value()) == child) return it.key();
    }
    const qsizetype button = scroll_buttons().indexOf(qobject_cast<QToolButton *>(child->object()));
    return button < 0 ? -1 : list()->count() + static_cast<int>(button);
  }
  // As Qt's own tab bar: the list is known by the tool it shows.
  QString text(QAccessible::Text kind) const override {
    if (kind == QAccessible::Name && list()->currentIndex() >= 0) {
      return list()->tabText(list()->currentIndex());
    }
    return QAccessibleWidget::text(kind);
  }
  QAccessibleInterface *focusChild() const override {
    return list()->hasFocus() && list()->currentIndex() >= 0 ? child(list()->currentIndex())
                                                             : nullptr;
  }
  QAccessibleInterface *childAt(int x, int y) const override {
    const QPoint local = list()->mapFromGlobal(QPoint(x, y));
    const int index = list()->tabAt(local);
    if (index >= 0) return child(index);
    return QAccessibleWidget::childAt(x, y);
  }

 private:
  TabList *list() const { return static_cast<TabList *>(widget()); }
  QList<QToolButton *> scroll_buttons() const {
    QList<QToolButton *> shown;
    for (QToolButton *button : list()->findChildren<QToolButton *>(Qt::FindDirectChildrenOnly)) {
      if (button->isVisible()) shown << button;
    }
    return shown;
  }

  mutable QHash<int, QAccessible::Id> entries_;
};

// Interfaces are made once per object, often while it is being built, so the
// factory must be in place before the first screen exists.
QAccessibleInterface *own_interfaces(const QString &, QObject *object) {
  if (auto *announcer = dynamic_cast<Announcer *>(object)) return new AnnouncerInterface(announcer);
  if (auto *page = qobject_cast<TabPage *>(object))
    return new QAccessibleWidget(page, QAccessible::Pane);
  if (auto *list = qobject_cast<TabList *>(object)) return new TabListInterface(list);
  return nullptr;
}

void install_own_interfaces() { QAccessible::installFactory(&own_interfaces); }
Q_COREAPP_STARTUP_FUNCTION(install_own_interfaces)

}  // namespace

namespace {

ToldEventWatcher told_event_watcher = nullptr;

void tell(QAccessibleEvent &event) {
  if (told_event_watcher) told_event_watcher(&event);
  QAccessible::updateAccessibility(&event);
}

// A name set again to the same text would still tell screen readers it changed.
void set_name(QWidget *widget, const QString &name) {
  if (widget->accessibleName() != name) widget->setAccessibleName(name);
}

}  // namespace

void name_controls(Mirvola &window) {
  // Runs on the screen before it is shown, and again once the currency tab is built.
  QWidget *screen = window.header->parentWidget();
  // A caption linked as buddy is what a screen reader says before the box's value.
  window.lang_label->setBuddy(window.lang_switcher);
  // Qt gives a non-editable box no value a screen reader reads, and its name
  // loses to the caption: without this the language in use is never heard.
  if (window.lang_switcher->accessibleDescription() != window.lang_switcher->currentText()) {
    window.lang_switcher->setAccessibleDescription(window.lang_switcher->currentText());
  }

  // Tab pages are not inside their tab in the accessible tree; without a name,
  // moving into a converter sounds the same on every page.
  // A page sits in a scroll area; both carry the tab's name.
  for (int i = 0; i < window.tabview->count(); ++i) {
    QWidget *tab = window.tabview->widget(i);
    set_name(tab, window.tabview->tabText(i));
    if (auto *scroll = qobject_cast<QScrollArea *>(tab); scroll && scroll->widget()) {
      set_name(scroll->widget(), window.tabview->tabText(i));
    }
  }

  // An editable box's text field is an object of its own to a screen reader;
  // it takes the caption of its box.
  for (QLabel *caption : screen->findChildren<QLabel *>()) {
    auto *box = qobject_cast<QComboBox *>(caption->buddy());
    if (box && box->lineEdit()) set_name(box->lineEdit(), caption->text());
  }

  static const QString kKeyPrefix = QStringLiteral("calc_key_");
  for (QWidget *widget : screen->findChildren<QWidget *>()) {
    QString key = widget->objectName();
    if (key.startsWith(kKeyPrefix)) key.remove(0, kKeyPrefix.size());
    const QString name = accessible_name(window.current_lang, key);
    if (!name.isEmpty()) set_name(widget, name);
  }
}

QuietBuild::QuietBuild()
    : previous_(QAccessible::installUpdateHandler([](QAccessibleEvent *) {})) {}

QuietBuild::~QuietBuild() { QAccessible::installUpdateHandler(previous_); }

void screen_replaced(QWidget *old_screen, QWidget *new_screen) {
  if (old_screen) {
    QAccessibleEvent gone(old_screen, QAccessible::ObjectHide);
    QAccessible::updateAccessibility(&gone);
  }
  if (new_screen->isVisible()) {
    QAccessibleEvent came(new_screen, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&came);
  }
}

void announce(QWidget *output, const QString &spoken) {
  QWidget *window = output->window();
  Announcer *announcer = nullptr;
  for (QObject *child : window->children()) {
    if ((announcer = dynamic_cast<Announcer *>(child))) break;
  }
  if (!announcer) announcer = new Announcer(window);
  announcer->message = spoken;
  // Screen readers keep a name they were told once; without this they would
  // speak the first result again for every later one.
  QAccessibleEvent renamed(announcer, QAccessible::NameChanged);
  tell(renamed);
  QAccessibleEvent shown(announcer, QAccessible::ObjectShow);
  tell(shown);
}

void announce_if_in_view(QWidget *output, const QString &spoken) {
  // Visible only when every parent is: a page behind another tab is not.
  if (output->isVisible()) announce(output, spoken);
}

ToldEventWatcher watch_told_events(ToldEventWatcher watcher) {
  return std::exchange(told_event_watcher, watcher);
}

void show_text_change(QLineEdit *field, const QString &text, qsizetype position,
                      const QString &removed, const QString &inserted) {
  {
    QuietBuild quiet;
    field->setText(text);
  }
  const int at = int(position);
  if (removed.isEmpty() && inserted.isEmpty()) return;
  if (removed.isEmpty()) {
    QAccessibleTextInsertEvent insertion(field, at, inserted);
    tell(insertion);
  } else if (inserted.isEmpty()) {
    QAccessibleTextRemoveEvent removal(field, at, removed);
    tell(removal);
  } else {
    QAccessibleTextUpdateEvent replacement(field, at, removed, inserted);
    tell(replacement);
  }
  QAccessibleTextCursorEvent caret(field, field->cursorPosition());
  tell(caret);
}

}  // namespace mirvola
