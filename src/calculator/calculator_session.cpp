#include "calculator/calculator_session.h"

#include "calculator/evaluator.h"
#include "calculator/key_captions.h"
#include "numbers/number_text.h"

namespace mirvola {

namespace {

// The last code point of `text` removed; a surrogate pair goes as a whole.
void remove_last_character(QString &text) {
  if (text.isEmpty()) return;
  const qsizetype n = text.size();
  const bool pair = n >= 2 && text[n - 1].isLowSurrogate() && text[n - 2].isHighSurrogate();
  text.chop(pair ? 2 : 1);
}

// "=": the buffer becomes the result, or the error text.
void evaluate(QString &buffer, QStringList &history, const QString &error_text) {
  const auto result = evaluate_expression(buffer);
  const QString result_text = result ? number_text(*result) : QString();
  if (result_text.isEmpty()) {
    buffer = error_text;
    return;
  }
  history << buffer + QStringLiteral(" = ") + result_text;
  buffer = result_text;
}

// "%" divides a buffer that reads as one number by a hundred, else does nothing.
bool take_percent(QString &buffer) {
  const auto number = parse_number_syntax(buffer);
  if (!number) return false;
  buffer = number_text(*number / 100.0);
  return true;
}

TextChange change_between(const QString &before, const QString &after, bool replaced) {
  if (before == after) return {};
  if (!replaced && after.startsWith(before))
    return {before.size(), {}, after.sliced(before.size())};
  if (!replaced && before.startsWith(after)) return {after.size(), before.sliced(after.size()), {}};
  return {0, before, after};
}

}  // namespace

KeyEffect press_keys(const QString &buffer, QStringView keys, const QString &error_text,
                     const QString &left_out) {
  KeyEffect effect;
  effect.buffer = buffer;
  effect.left_out = left_out;
  bool replaced = false;  // by a result of "=" or "%"
  for (const QChar key : keys) {
    switch (key.unicode()) {
      case key_caption::kClear:
        effect.buffer.clear();
        effect.left_out.clear();
        break;
      case key_caption::kBackspace:
        remove_last_character(effect.buffer);
        effect.left_out.clear();
        break;
      case key_caption::kEquals:
        if (!effect.left_out.isEmpty()) {
          effect.cue = Cue{Refusal::LeftOut, effect.left_out};
          break;
        }
        evaluate(effect.buffer, effect.history_lines, error_text);
        replaced = true;
        break;
      case key_caption::kPercent:
        if (take_percent(effect.buffer)) {
          replaced = true;
          effect.left_out.clear();
        } else {
          effect.cue = Cue{Refusal::PercentNeedsANumber, {}};
        }
        break;
      default:
        effect.buffer.append(key);
    }
  }
  effect.shown = display_text(effect.buffer);
  effect.change = change_between(display_text(buffer), effect.shown, replaced);
  return effect;
}

QString keypad_text(const QString &buffer) {
  QString signs = buffer;
  signs.replace(u'*', key_caption::kTimes).replace(u'/', key_caption::kDivide);
  return signs;
}

QString display_text(const QString &buffer) {
  if (buffer.size() <= kDisplayedCharacters) return keypad_text(buffer);
  qsizetype from = buffer.size() - (kDisplayedCharacters - 1);
  if (buffer[from].isLowSurrogate()) ++from;  // never half a character
  QString shown;
  shown.reserve(kDisplayedCharacters);
  shown.append(u'\u2026').append(QStringView(buffer).sliced(from));
  return keypad_text(shown);
}

}  // namespace mirvola
