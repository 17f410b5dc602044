#pragma once
// What one interface language's file holds: the language's code, its own
// name and every text of the interface in it, one entry per key. The files
// are under shell/languages/, one per language, and are read only through
// ui_text() (interface_languages.h).

#include <span>
#include <string_view>

namespace mirvola {

// A key names what a text is for, in dotted parts where one kind of text
// comes once per thing: "result", "tab.weight", "unit.weight.kilogram",
// "cue.not_a_key". "%1" in a text stands for what the code fills in.
struct TextRow {
  std::string_view key;
  std::string_view text;  // UTF-8
};

struct LanguageFile {
  std::string_view code;          // "en"
  std::string_view display_name;  // its own name, as the language switcher shows it
  std::span<const TextRow> texts;
};

}  // namespace mirvola
