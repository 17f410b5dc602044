#include "shell/combo_box_ui.h"

#include <QComboBox>
#include <QCompleter>
#include <QCoreApplication>
#include <QEvent>
#include <QLineEdit>
#include <QPointer>

namespace mirvola {

namespace {

// Builds a box's completer, as Qt's default one, the first time the box takes
// focus or a key: until then the box needs none.
class CompleterOnFirstUse : public QObject {
 public:
  explicit CompleterOnFirstUse(QComboBox *box) : QObject(box), box_(box) {
    // Focus and keys reach the box; the edit hears them from the box, past
    // any filter, unless they are sent to it directly.
    box->installEventFilter(this);
    box->lineEdit()->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject *, QEvent *event) override {
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::InputMethod) {
      // Before the key is handled, so it is completed already.
      build();
    } else if (event->type() == QEvent::FocusIn) {
      // Once the edit has taken the focus, so it connects the completer once.
      QMetaObject::invokeMethod(this, &CompleterOnFirstUse::build, Qt::QueuedConnection);
    }
    return false;
  }

 private:
  void build() {
    if (!box_ || done_) return;
    done_ = true;
    box_->removeEventFilter(this);
    box_->lineEdit()->removeEventFilter(this);
    auto *completer = new QCompleter(box_->model(), box_->lineEdit());
    completer->setCaseSensitivity(Qt::CaseInsensitive);
    completer->setCompletionMode(QCompleter::InlineCompletion);
    completer->setCompletionColumn(box_->modelColumn());
    box_->setCompleter(completer);
  }

  QPointer<QComboBox> box_;
  bool done_ = false;
};

// Stands in while a box takes its line edit, so that Qt builds no completer
// there; one for the whole program.
QCompleter *placeholder_completer() {
  static QPointer<QCompleter> placeholder;
  if (!placeholder) placeholder = new QCompleter(QCoreApplication::instance());
  return placeholder;
}

}  // namespace

QComboBox *make_editable_combo_box(QWidget *parent) {
  auto *box = new QComboBox(parent);
  auto *edit = new QLineEdit(box);
  edit->setCompleter(placeholder_completer());
  box->setLineEdit(edit);  // editable, as setEditable() makes it
  edit->setCompleter(nullptr);
  return box;
}

void complete_on_first_use(QComboBox *box) { new CompleterOnFirstUse(box); }

}  // namespace mirvola
