#include "shell/wait_texts.h"

#include <algorithm>
#include <array>
#include <iterator>

#include "shell/interface_languages.h"

namespace mirvola {

namespace {

struct WaitTexts {
  WaitText which;
  std::array<const char *, kLanguageCount> text;  // one per interface language, in its order
};

constexpr WaitTexts kWaitTexts[] = {
    {WaitText::Cancel, {"Cancel", "Отмена", "取消", "Abbrechen", "Annuler", "Скасувати"}},
    {WaitText::AskingRates,
     {"Asking the rate service…", "Запрос к службе курсов…", "正在查询汇率服务…",
      "Kursdienst wird abgefragt …", "Interrogation du service des taux…",
      "Запит до служби курсів…"}},
    {WaitText::AskingTranslation,
     {"Asking the translation service…", "Запрос к службе перевода…", "正在请求翻译服务…",
      "Übersetzungsdienst wird abgefragt …", "Interrogation du service de traduction…",
      "Запит до служби перекладу…"}},
    {WaitText::Cancelled,
     {"Cancelled.", "Отменено.", "已取消。", "Abgebrochen.", "Annulé.", "Скасовано."}},
    {WaitText::ListNotLoaded,
     {"The full list of currencies could not be loaded. %1",
      "Не удалось загрузить полный список валют. %1", "无法加载完整的货币列表。%1",
      "Die vollständige Währungsliste konnte nicht geladen werden. %1",
      "La liste complète des devises n’a pas pu être chargée. %1",
      "Не вдалося завантажити повний список валют. %1"}},
    {WaitText::LoadingList,
     {"Loading the full list of currencies…", "Загрузка полного списка валют…",
      "正在加载完整的货币列表…", "Die vollständige Währungsliste wird geladen …",
      "Chargement de la liste complète des devises…", "Завантаження повного списку валют…"}},
};

}  // namespace

QString wait_text(const QString &language, WaitText which) {
  const auto row = std::find_if(std::begin(kWaitTexts), std::end(kWaitTexts),
                                [which](const WaitTexts &r) { return r.which == which; });
  if (row == std::end(kWaitTexts)) return {};
  return QString::fromUtf8(row->text[language_index(language).value_or(0)]);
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
  return nullptr;
}

QStringList wait_text_gaps() {
  QStringList gaps;
  for (int value = 0; const char *name = wait_text_name(WaitText(value)); ++value) {
    const auto row =
        std::find_if(std::begin(kWaitTexts), std::end(kWaitTexts),
                     [value](const WaitTexts &r) { return r.which == WaitText(value); });
    gaps << missing_languages(row == std::end(kWaitTexts) ? decltype(row->text){} : row->text,
                              "wait text", name);
  }
  return gaps;
}

}  // namespace mirvola
