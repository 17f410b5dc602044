/*
 * Maps a cue's reason to a line of text looked up by key in the given language, filling in the
 * refused character or the paste limit where the line has a place for it.
 */
#include "calculator/calculator_cues.h"

#include "shell/interface_languages.h"

namespace mirvola {

namespace {

// The character as the cue shows it: itself, the word for a space, or its
// code point where it would not show between quotes.
QString shown_character(const QString &language, const QString &character) {
  const char32_t code_point = character.isEmpty() ? 0 : character.toUcs4().value(0);
  if (code_point == U' ') return ui_text(language, "cue.space");
  // A no-break space counts as printable yet looks like nothing between quotes, so the space test
  // sends it on to be shown as "U+00A0".
  if (QChar::isPrint(code_point) && !QChar::isSpace(code_point)) return character;
  // Pads to at least four hex digits: a tab, 9, gives "U+0009".
  return QStringLiteral("U+%1").arg(quint32(code_point), 4, 16, QLatin1Char('0')).toUpper();
}

}  // namespace

QString cue_text(const QString &language, const Cue &cue) {
  switch (cue.reason) {
    case Refusal::NotAKey:
      return ui_text(language, "cue.not_a_key").arg(shown_character(language, cue.character));
    case Refusal::PercentNeedsANumber:
      return ui_text(language, "cue.percent_needs_a_number");
    case Refusal::TooLongToPaste:
      return ui_text(language, "cue.too_long_to_paste").arg(kMaxPastedCharacters);
    case Refusal::NothingToPaste:
      return ui_text(language, "cue.nothing_to_paste");
    case Refusal::LeftOut:
      return ui_text(language, "cue.left_out").arg(shown_character(language, cue.character));
  }
  // Reached only by a value outside the enumerators; without a default case, compilers can warn
  // when a new Refusal is not handled.
  return {};
}

QString spoken_display(const QString &language, const QString &shown) {
  return shown.isEmpty() ? ui_text(language, "cue.empty_display") : shown;
}

QString use_result_text(const QString &language) { return ui_text(language, "cue.use_result"); }

}  // namespace mirvola
