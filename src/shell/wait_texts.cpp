/*
 * Turns a WaitText into words: wait_text_name() gives the last part of a key, and wait_text() puts
 * "wait." before it and has ui_text() look that key up in the given language.
 */
#include "shell/wait_texts.h"

#include "shell/interface_languages.h"

namespace mirvola {

QString wait_text(const QString &language, WaitText which) {
  return ui_text(language, QStringLiteral("wait.") + QLatin1String(wait_text_name(which)));
}

const char *wait_text_name(WaitText which) {
  switch (which) {  // no default: a text left out here is a compiler warning
    case WaitText::Cancel:
      return "cancel";
    case WaitText::AskingRates:
      return "asking_rates";
    case WaitText::AskingTranslation:
      return "asking_translation";
    case WaitText::Cancelled:
      return "cancelled";
    case WaitText::ListNotLoaded:
      return "list_not_loaded";
    case WaitText::LoadingList:
      return "loading_list";
  }
  // Reached only by a value outside the enumerators, such as one cast from a number.
  return nullptr;
}

}  // namespace mirvola
