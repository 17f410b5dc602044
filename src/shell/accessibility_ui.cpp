#include "shell/accessibility_ui.h"

#include <QAccessible>
#include <QAccessibleObject>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QTabWidget>

#include "mirvola.h"
#include "shell/accessible_names.h"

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

// Interfaces are made once per object, often while it is being built, so the
// factory must be in place before the first screen exists.
QAccessibleInterface *own_interfaces(const QString &, QObject *object) {
  if (auto *announcer = dynamic_cast<Announcer *>(object)) return new AnnouncerInterface(announcer);
  if (auto *page = qobject_cast<TabPage *>(object))
    return new QAccessibleWidget(page, QAccessible::Pane);
  return nullptr;
}

void install_own_interfaces() { QAccessible::installFactory(&own_interfaces); }
Q_COREAPP_STARTUP_FUNCTION(install_own_interfaces)

}  // namespace

void name_controls(Mirvola &window) {
  // A caption linked as buddy is what a screen reader says before the box's value.
  window.lang_label->setBuddy(window.lang_switcher);
  // Qt gives a non-editable box no value a screen reader reads, and its name
  // loses to the caption: without this the language in use is never heard.
  window.lang_switcher->setAccessibleDescription(window.lang_switcher->currentText());

  // Tab pages are not inside their tab in the accessible tree; without a name,
  // moving into a converter sounds the same on every page.
  // A page sits in a scroll area; both carry the tab's name.
  for (int i = 0; i < window.tabview->count(); ++i) {
    QWidget *tab = window.tabview->widget(i);
    tab->setAccessibleName(window.tabview->tabText(i));
    if (auto *scroll = qobject_cast<QScrollArea *>(tab); scroll && scroll->widget()) {
      scroll->widget()->setAccessibleName(window.tabview->tabText(i));
    }
  }

  // An editable box's text field is an object of its own to a screen reader;
  // it takes the caption of its box.
  for (QLabel *caption : window.centralWidget()->findChildren<QLabel *>()) {
    auto *box = qobject_cast<QComboBox *>(caption->buddy());
    if (box && box->lineEdit()) box->lineEdit()->setAccessibleName(caption->text());
  }

  static const QString kKeyPrefix = QStringLiteral("calc_key_");
  for (QWidget *widget : window.centralWidget()->findChildren<QWidget *>()) {
    QString key = widget->objectName();
    if (key.startsWith(kKeyPrefix)) key.remove(0, kKeyPrefix.size());
    const QString name = accessible_name(window.current_lang, key);
    if (!name.isEmpty()) widget->setAccessibleName(name);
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
  QAccessibleEvent shown(announcer, QAccessible::ObjectShow);
  QAccessible::updateAccessibility(&shown);
}

}  // namespace mirvola
