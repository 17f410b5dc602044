#pragma once
// What a tool shows while it waits for a service, when a wait is cancelled,
// and when the currency list could not be had; in every interface language
// (English for a language outside the table).

#include <QString>

namespace mirvola {

enum class WaitText {
  Cancel,             // the waiting tool's button
  AskingRates,        // under the currency tab's button while it waits
  AskingTranslation,  // under the translate button while it waits
  Cancelled,          // where the answer would have gone
  ListNotLoaded,      // under the currency boxes; %1 says why
};

QString wait_text(const QString &language, WaitText which);

}  // namespace mirvola
