#pragma once
// What a tool shows while it waits for a service, when a wait is cancelled,
// and when the currency list could not be had; in every interface language
// (English for a code that is none).

#include <QString>
#include <QStringList>

namespace mirvola {

enum class WaitText {
  Cancel,             // the waiting tool's button
  AskingRates,        // under the currency tab's button while it waits
  AskingTranslation,  // under the translate button while it waits
  Cancelled,          // where the answer would have gone
  ListNotLoaded,      // under the currency boxes; %1 says why
  LoadingList,        // under the currency boxes while the list is on its way
};

QString wait_text(const QString &language, WaitText which);

// A text's name: its key in the language files is "wait.<name>"
// ("wait.cancelled"). nullptr for a value past the last; the values count up
// from 0 without a gap.
const char *wait_text_name(WaitText which);

}  // namespace mirvola
