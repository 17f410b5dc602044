#pragma once
// Names that a screen reader speaks for controls with no caption of their own
// (calculator keys shown as symbols, the display, the history, the translation
// box), in every interface language. They live beside the text table, not
// in it: nothing on screen shows them.

#include <QString>
#include <QStringList>

namespace mirvola {

// Every key of the table, in a fixed order: the calculator keys by their plain
// name (their objectName is "calc_key_<name>"), then the boxes and the tab
// list's scroll buttons by objectName, then "swap", the one name of every
// swap button (which is also its tool tip).
const QStringList &accessible_name_keys();

// The spoken name of `key` in `language` ("de", "divide" -> "geteilt durch");
// an empty text for a key or language outside the table, so a control without
// a name here keeps whatever the toolkit gives it (a digit key its digit).
QString accessible_name(const QString &language, const QString &key);

// The spoken names the languages lack, one line each ("fr has no spoken name
// for divide"); empty when every language names every key.
QStringList accessible_name_gaps();

}  // namespace mirvola
