#include "shell/accessible_names.h"

#include "shell/interface_languages.h"

namespace mirvola {

const QStringList &accessible_name_keys() {
  static const QStringList keys{"clear", "backspace", "percent", "divide", "multiply", "minus",
                                "plus", "point", "equals", "calc_display", "history_text",
                                "trans_output",
                                // the side tab list's scroll buttons, which Qt
                                // names "Scroll Left" and "Right" though the
                                // list runs down
                                "ScrollLeftButton", "ScrollRightButton",
                                // every converter's and the translator's swap
                                // button ("weight_swap", "trans_swap", ...)
                                "swap"};
  return keys;
}

QString accessible_name(const QString &language, const QString &key) {
  if (!accessible_name_keys().contains(key)) return {};
  return ui_text(language, QStringLiteral("spoken.") + key);
}

}  // namespace mirvola
