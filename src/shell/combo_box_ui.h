#pragma once

class QComboBox;
class QString;
class QWidget;

namespace mirvola {

// An editable combo box whose list is built when it first opens, without a
// completer. Qt's setEditable() builds the list (seven widgets) at once, and so
// does a font set on the box itself: the box takes the font of `parent`, which
// should carry it already. Eighteen boxes built that way cost a tenth of the
// start-up time, and their completers another tenth. A wheel turn over the box
// changes it only while it has focus, and otherwise scrolls what holds it;
// taking focus from the keyboard, it shows its text from the start.
QComboBox *make_editable_combo_box(QWidget *parent);

// Gives `box` Qt's usual completion (inline, any case), built when the box
// first takes focus or a key.
void complete_on_first_use(QComboBox *box);

// Shows `text` in the editable `box`: its entry where the list has it (so the
// list opens there), the text as it is otherwise, from its start.
void show_choice(QComboBox *box, const QString &text);

// Trades the texts two boxes show, as typed or chosen: a swap of From and To.
void swap_choices(QComboBox *from, QComboBox *to);

}  // namespace mirvola
