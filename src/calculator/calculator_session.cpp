#include "calculator/calculator_session.h"

#include "calculator/evaluator.h"
#include "calculator/key_captions.h"
#include "numbers/number_text.h"

namespace mirvola {

namespace {

// The last code point of `text` removed; a surrogate pair goes as a whole.
QString without_last_character(QString text) {
  if (text.isEmpty()) return text;
  const qsizetype n = text.size();
  const bool pair = n >= 2 && text[n - 1].isLowSurrogate() && text[n - 2].isHighSurrogate();
  text.chop(pair ? 2 : 1);
  return text;
}

KeyEffect evaluate(const QString &buffer, const QString &error_text) {
  const auto result = evaluate_expression(buffer);
  const QString result_text = result ? number_text(*result) : QString();
  if (result_text.isEmpty()) return {error_text, std::nullopt, {}};
  return {result_text, buffer + QStringLiteral(" = ") + result_text, {}};
}

// "%" divides a buffer that reads as one number by a hundred, else does nothing.
QString percent_of(const QString &buffer) {
  if (const auto number = parse_number_syntax(buffer)) return number_text(*number / 100.0);
  return buffer;
}

}  // namespace

KeyEffect press_key(const QString &buffer, const QString &key, const QString &error_text) {
  KeyEffect effect;
  if (key == QChar(key_caption::kClear)) {
    effect.buffer.clear();
  } else if (key == QChar(key_caption::kBackspace)) {
    effect.buffer = without_last_character(buffer);
  } else if (key == QChar(key_caption::kEquals)) {
    effect = evaluate(buffer, error_text);
  } else if (key == QChar(key_caption::kPercent)) {
    effect.buffer = percent_of(buffer);
  } else {
    effect.buffer = buffer + key;
  }
  effect.shown = display_text(effect.buffer);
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
