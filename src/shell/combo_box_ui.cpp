#include "shell/combo_box_ui.h"

#include <QComboBox>
#include <QLineEdit>

namespace mirvola {

QComboBox *make_editable_combo_box(QWidget *parent) {
  auto *box = new QComboBox(parent);
  box->setLineEdit(new QLineEdit(box));  // editable, as setEditable() makes it
  return box;
}

}  // namespace mirvola
