#pragma once
// F1 shows what each key does, in the interface language: a list over the
// window that a screen reader reads as text. Esc or F1 closes it, and focus
// goes back to where it was.

class Mirvola;
class QWidget;

namespace mirvola {

// F1 anywhere in a freshly built `screen` opens the list.
void add_key_list_shortcut(Mirvola &window, QWidget *screen);

}  // namespace mirvola
