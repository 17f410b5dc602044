#include "shell/combo_box_ui.h"

#include <QComboBox>
#include <QCompleter>
#include <QCoreApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPointer>
#include <QWheelEvent>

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

// A box in a scrolled page: a wheel turn over it scrolls the page unless the
// box has focus, so scrolling past a box never changes its choice unseen.
// Taking focus by the keyboard, it selects its text as Qt does but shows the
// text's start, where the unit or code is, in a box narrower than the text.
class ChoiceBox : public QComboBox {
 public:
  explicit ChoiceBox(QWidget *parent) : QComboBox(parent) {
    // Qt's default for a combo box, WheelFocus, would hand it the focus with
    // the first wheel turn over it.
    setFocusPolicy(Qt::StrongFocus);
  }

 protected:
  void wheelEvent(QWheelEvent *event) override {
    if (hasFocus()) {
      QComboBox::wheelEvent(event);
    } else {
      event->ignore();  // on to the scroll area around it
    }
  }

  void focusInEvent(QFocusEvent *event) override {
    QComboBox::focusInEvent(event);
    QLineEdit *edit = lineEdit();
    if (!edit) return;
    // Qt's select-all leaves the cursor, and so the view, at the end; the same
    // selection made backwards leaves them at the start.
    const auto length = static_cast<int>(edit->text().size());
    if (length > 0 && edit->selectedText().size() == length && edit->cursorPosition() == length) {
      edit->setSelection(length, -length);
    }
  }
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
  auto *box = new ChoiceBox(parent);
  auto *edit = new QLineEdit(box);
  edit->setCompleter(placeholder_completer());
  box->setLineEdit(edit);  // editable, as setEditable() makes it
  edit->setCompleter(nullptr);
  return box;
}

void complete_on_first_use(QComboBox *box) { new CompleterOnFirstUse(box); }

void show_choice(QComboBox *box, const QString &text) {
  const int listed = box->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
  if (listed >= 0) box->setCurrentIndex(listed);
  box->setEditText(text);
  if (box->lineEdit()) box->lineEdit()->setCursorPosition(0);
}

void swap_choices(QComboBox *from, QComboBox *to) {
  const QString from_text = from->currentText();
  const QString to_text = to->currentText();
  show_choice(from, to_text);
  show_choice(to, from_text);
}

}  // namespace mirvola
