#include "calculator/calculator_keys.h"

#include "calculator/key_captions.h"

namespace mirvola {

namespace {

using namespace key_caption;

struct TypedCharacter {
  char16_t typed;
  const char16_t *captions;
};

// What a typed character presses. The keyboard's "*" and "/" and either
// decimal sign press the keypad's own keys, so the display and the history
// read the same as after clicks; "^", which has no key, is the power "××".
constexpr TypedCharacter kTypedCharacters[] = {
    {u'0', u"0"},
    {u'1', u"1"},
    {u'2', u"2"},
    {u'3', u"3"},
    {u'4', u"4"},
    {u'5', u"5"},
    {u'6', u"6"},
    {u'7', u"7"},
    {u'8', u"8"},
    {u'9', u"9"},
    {u'.', u"."},
    {u',', u"."},
    {u'+', u"+"},
    {u'-', u"-"},
    {u'\u2212', u"-"},  // the typographic minus
    {u'*', u"\u00d7"},
    {u'\u00d7', u"\u00d7"},
    {u'/', u"\u00f7"},
    {u'\u00f7', u"\u00f7"},
    {u'^', u"\u00d7\u00d7"},
    {u'%', u"%"},
    {u'=', u"="},
};
static_assert(kTimes == u'\u00d7' && kDivide == u'\u00f7' && kPoint == u'.' && kMinus == u'-');

const char16_t *captions_of(char16_t typed) {
  for (const TypedCharacter &entry : kTypedCharacters) {
    if (entry.typed == typed) return entry.captions;
  }
  return nullptr;
}

struct NamedKey {
  Qt::Key key;
  char16_t caption;
};

// Keys that type no character, or whose character means something else here
// (Enter is the numeric keypad's).
constexpr NamedKey kNamedKeys[] = {
    {Qt::Key_Return, kEquals}, {Qt::Key_Enter, kEquals}, {Qt::Key_Backspace, kBackspace},
    {Qt::Key_Escape, kClear},  {Qt::Key_Delete, kClear},
};

// The whole character that starts at `at`: a surrogate pair is one.
QString character_at(QStringView text, qsizetype at) {
  const bool pair =
      at + 1 < text.size() && text[at].isHighSurrogate() && text[at + 1].isLowSurrogate();
  return text.sliced(at, pair ? 2 : 1).toString();
}

bool is_control(QStringView text) {
  return text.size() == 1 && (text.front().unicode() < 0x20 || text.front().unicode() == 0x7f);
}

}  // namespace

TypedKeys keys_for_text(QStringView text) {
  TypedKeys keys;
  keys.captions.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    const char16_t *captions = captions_of(text[i].unicode());
    if (!captions) return {{}, Cue{Refusal::NotAKey, character_at(text, i)}};
    keys.captions.append(QStringView(captions));
  }
  return keys;
}

TypedKeys keys_for_paste(QStringView clipboard) {
  if (clipboard.size() > kMaxPastedCharacters) return {{}, Cue{Refusal::TooLongToPaste, {}}};
  const QStringView text = clipboard.trimmed();
  if (text.isEmpty()) return {{}, Cue{Refusal::NothingToPaste, {}}};
  return keys_for_text(text);
}

std::optional<TypedKeys> keys_for_key_press(int key, Qt::KeyboardModifiers modifiers,
                                            const QString &text) {
  if (modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return std::nullopt;
  for (const NamedKey &named : kNamedKeys) {
    if (key == named.key) return TypedKeys{QString(QChar(named.caption)), std::nullopt};
  }
  if (text.isEmpty() || is_control(text)) return std::nullopt;
  return keys_for_text(text);
}

}  // namespace mirvola
