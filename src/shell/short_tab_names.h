#pragma once
// Shorter tab names for a narrow window, where the whole names would take
// more than a fair share of the width: "Weight" for "Weight Converter".

#include <QString>
#include <QStringList>

namespace mirvola {

// The short name of the tab `tab_key` in `language` (a code of the text
// table); throws std::out_of_range for an unknown language or key.
QString short_tab_name(const QString &language, const QString &tab_key);

// The short names the languages lack, one line each ("fr has no short tab
// name for translator"); empty when every language has every one.
QStringList short_tab_name_gaps();

}  // namespace mirvola
