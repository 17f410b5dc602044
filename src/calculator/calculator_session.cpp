#include "calculator/calculator_session.h"

#include <algorithm>

#include "calculator/calculator_keys.h"
#include "calculator/evaluator.h"
#include "calculator/key_captions.h"
#include "numbers/number_text.h"

namespace mirvola {

namespace {

// Between a history line's expression and its result.
const QString kHistorySeparator = QStringLiteral(" = ");

// How many UTF-16 units the character at `at` takes: a surrogate pair is one character.
qsizetype character_length(QStringView text, qsizetype at) {
  return at + 1 < text.size() && text[at].isHighSurrogate() && text[at + 1].isLowSurrogate() ? 2
                                                                                             : 1;
}

// The keys' work on one expression, key by key.
class Expression {
 public:
  Expression(const QString &buffer, const QList<qsizetype> &refused, const QString &error_text)
      : buffer_(buffer), refused_(refused), kept_(refused.size()), error_text_(error_text) {}

  // One key of the keypad, by its caption.
  void press(QChar key) {
    cue_.reset();
    switch (key.unicode()) {
      case key_caption::kClear:
        buffer_.clear();
        refused_.clear();
        break;
      case key_caption::kBackspace:
        remove_last_character();
        break;
      case key_caption::kEquals:
        if (holds_back()) break;
        evaluate();
        replaced_ = true;
        break;
      case key_caption::kPercent:
        if (holds_back()) break;
        if (take_percent()) {
          replaced_ = true;
        } else {
          cue_ = Cue{Refusal::PercentNeedsANumber, {}};
        }
        break;
      default:
        buffer_.append(key);
    }
    kept_ = std::min(kept_, refused_.size());
  }

  // One typed character, whole.
  void type(QStringView character) {
    const char32_t typed = character.toUcs4().value(0);
    const QStringView keys =
        captions_of_character(typed, is_exponent_letter(typed) && takes_exponent_mark(buffer_));
    if (!keys.isEmpty()) {
      for (QChar key : keys) press(key);
      return;
    }
    cue_ = Cue{Refusal::NotAKey, character.toString()};
    // White space carries no value ("12 + 3"): it is told, and left out.
    if (QChar::isSpace(typed)) return;
    refused_.append(buffer_.size());
    buffer_.append(character);
  }

  KeyEffect finish(const QString &buffer_before) && {
    KeyEffect effect;
    effect.shown = display_text(buffer_);
    effect.marked = marked_spans(effect.shown.size());
    effect.change = change_between(display_text(buffer_before), effect.shown);
    if (cue_) {
      effect.cue = cue_;
      effect.cue_is_new = true;
    } else if (!refused_.isEmpty()) {
      // The newest refused character still in view; told if this run typed it.
      effect.cue = Cue{Refusal::NotAKey, character_at(refused_.last())};
      effect.cue_is_new = refused_.size() > kept_;
    }
    effect.buffer = std::move(buffer_);
    effect.refused = std::move(refused_);
    effect.history_lines = std::move(history_);
    return effect;
  }

 private:
  QString character_at(qsizetype at) const {
    return buffer_.sliced(at, character_length(buffer_, at));
  }

  // While a refused character is in the expression, "=" and "%" say so and
  // compute nothing; ← back to the first one, or C, lets them.
  bool holds_back() {
    if (refused_.isEmpty()) return false;
    cue_ = Cue{Refusal::LeftOut, character_at(refused_.first())};
    return true;
  }

  // The last code point removed; a surrogate pair goes as a whole.
  void remove_last_character() {
    if (buffer_.isEmpty()) return;
    const qsizetype n = buffer_.size();
    buffer_.chop(n >= 2 && buffer_[n - 1].isLowSurrogate() && buffer_[n - 2].isHighSurrogate() ? 2
                                                                                               : 1);
    if (!refused_.isEmpty() && refused_.last() >= buffer_.size()) refused_.removeLast();
  }

  // "=": the buffer becomes the result, or the error text.
  void evaluate() {
    const auto result = evaluate_expression(buffer_);
    const QString result_text = result ? number_text(*result) : QString();
    if (result_text.isEmpty()) {
      buffer_ = error_text_;
      return;
    }
    history_ << buffer_ + kHistorySeparator + result_text;
    buffer_ = result_text;
  }

  // "%" divides a buffer that reads as one number by a hundred, else does nothing.
  bool take_percent() {
    const auto number = parse_number_syntax(buffer_);
    if (!number) return false;
    buffer_ = number_text(*number / 100.0);
    return true;
  }

  // The refused characters where display_text shows them: past its length the
  // display shows "…" and the end of the buffer.
  QList<TextSpan> marked_spans(qsizetype shown_size) const {
    QList<TextSpan> spans;
    const qsizetype offset = buffer_.size() - shown_size;  // 0 where the display shows all
    for (qsizetype at : refused_) {
      const qsizetype start = offset == 0 ? at : at - offset;
      if (offset != 0 && start < 1) continue;  // before the "…"
      spans.append({start, character_length(buffer_, at)});
    }
    return spans;
  }

  TextChange change_between(const QString &before, const QString &after) const {
    if (before == after) return {};
    if (!replaced_ && after.startsWith(before))
      return {before.size(), {}, after.sliced(before.size())};
    if (!replaced_ && before.startsWith(after))
      return {after.size(), before.sliced(after.size()), {}};
    return {0, before, after};
  }

  QString buffer_;
  QList<qsizetype> refused_;
  qsizetype kept_;  // how many of refused_ were there before these keys
  const QString &error_text_;
  QStringList history_;
  std::optional<Cue> cue_;  // the last key's
  bool replaced_ = false;   // by a result of "=" or "%"
};

}  // namespace

KeyEffect press_keys(const QString &buffer, QStringView keys, const QString &error_text,
                     const QList<qsizetype> &refused) {
  Expression expression(buffer, refused, error_text);
  for (const QChar key : keys) expression.press(key);
  return std::move(expression).finish(buffer);
}

KeyEffect type_text(const QString &buffer, QStringView text, const QString &error_text,
                    const QList<qsizetype> &refused) {
  Expression expression(buffer, refused, error_text);
  for (qsizetype at = 0; at < text.size();) {
    const qsizetype length = character_length(text, at);
    expression.type(text.sliced(at, length));
    at += length;
  }
  return std::move(expression).finish(buffer);
}

KeyEffect recall_result(const QString &buffer, const QString &history_line) {
  const qsizetype separator = history_line.lastIndexOf(kHistorySeparator);
  if (separator < 0) return press_keys(buffer, {}, {});
  KeyEffect effect;
  effect.buffer = history_line.sliced(separator + kHistorySeparator.size());
  effect.shown = display_text(effect.buffer);
  const QString shown_before = display_text(buffer);
  if (shown_before != effect.shown) effect.change = {0, shown_before, effect.shown};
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
