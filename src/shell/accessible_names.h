#pragma once
// Names that a screen reader speaks for controls with no caption of their own
// (calculator keys shown as symbols, the display, the history, the translation
// box), in every interface language. Nothing on screen shows them.

#include <QString>
#include <QStringList>

namespace mirvola {

// Every key with a spoken name, in a fixed order: the calculator keys by their plain
// name (their objectName is "calc_key_<name>"), then the boxes and the tab
// list's scroll buttons by objectName, then "swap", the one name of every
// swap button (which is also its tool tip).
const QStringList &accessible_name_keys();

// The spoken name of `key` in `language` ("de", "divide" -> "geteilt durch"),
// the language file's "spoken.<key>"; an empty text for a key outside the
// list, so a control without a name here keeps whatever the toolkit gives it
// (a digit key its digit).
QString accessible_name(const QString &language, const QString &key);

}  // namespace mirvola
