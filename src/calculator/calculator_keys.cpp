#include "calculator/calculator_keys.h"

#include "calculator/key_captions.h"

namespace mirvola {

namespace {

using namespace key_caption;

struct TypedCharacter {
  char16_t typed;
  const char16_t *captions;
};

// What a typed character presses. The keyboard's "*" and "/", the letter "x"
// and the middle dot many write for a product, the colon of school division
// and either decimal sign press the keypad's own keys, so the display and the
// history read the same as after clicks; "^", which has no key, is the power
// "××".
constexpr TypedCharacter kTypedCharacters[] = {
    {u'0', u"0"},           {u'1', u"1"},           {u'2', u"2"},      {u'3', u"3"},
    {u'4', u"4"},           {u'5', u"5"},           {u'6', u"6"},      {u'7', u"7"},
    {u'8', u"8"},           {u'9', u"9"},           {u'.', u"."},      {u',', u"."},
    {u'+', u"+"},           {u'-', u"-"},           {u'\u2212', u"-"},  // the typographic minus
    {u'*', u"\u00d7"},      {u'\u00d7', u"\u00d7"}, {u'x', u"\u00d7"}, {u'X', u"\u00d7"},
    {u'\u00b7', u"\u00d7"},  // the middle dot
    {u'/', u"\u00f7"},      {u'\u00f7', u"\u00f7"}, {u':', u"\u00f7"}, {u'^', u"\u00d7\u00d7"},
    {u'%', u"%"},           {u'=', u"="},
};
static_assert(kTimes == u'\u00d7' && kDivide == u'\u00f7' && kPoint == u'.' && kMinus == u'-');

const char16_t *captions_of(char32_t typed) {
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

static_assert(kExponent == u'e');

bool is_digit(QChar c) { return c >= u'0' && c <= u'9'; }

bool is_control(QStringView text) {
  return text.size() == 1 && (text.front().unicode() < 0x20 || text.front().unicode() == 0x7f);
}

}  // namespace

bool is_exponent_letter(char32_t typed) { return typed == U'e' || typed == U'E'; }

bool takes_exponent_mark(QStringView text, QStringView more) {
  const auto at = [&](qsizetype i) { return i < text.size() ? text[i] : more[i - text.size()]; };
  qsizetype i = text.size() + more.size();
  if (i == 0 || !is_digit(at(i - 1))) return false;
  // Back over the number's digits and point, and over an exponent's sign.
  while (i > 0 && (is_digit(at(i - 1)) || at(i - 1) == kPoint)) --i;
  if (i > 0 && (at(i - 1) == kPlus || at(i - 1) == kMinus)) --i;
  return i == 0 || (at(i - 1) != u'e' && at(i - 1) != u'E');
}

QStringView captions_of_character(char32_t typed, bool exponent_fits) {
  if (is_exponent_letter(typed)) return exponent_fits ? QStringView(u"e") : QStringView();
  const char16_t *captions = captions_of(typed);
  return captions ? QStringView(captions) : QStringView();
}

TypedKeys keys_for_paste(QStringView clipboard, QStringView buffer) {
  if (clipboard.size() > kMaxPastedCharacters) return {{}, Cue{Refusal::TooLongToPaste, {}}};
  const QStringView text = clipboard.trimmed();
  if (text.isEmpty()) return {{}, Cue{Refusal::NothingToPaste, {}}};
  TypedKeys keys;
  keys.captions.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    const bool pair =
        i + 1 < text.size() && text[i].isHighSurrogate() && text[i + 1].isLowSurrogate();
    const char32_t typed = pair ? QChar::surrogateToUcs4(text[i], text[i + 1]) : text[i].unicode();
    // Only a letter asks what stands before it: asking at every digit would
    // walk a long number again and again.
    const QStringView captions = captions_of_character(
        typed, is_exponent_letter(typed) && takes_exponent_mark(buffer, keys.captions));
    if (captions.isEmpty())
      return {{}, Cue{Refusal::NotAKey, text.sliced(i, pair ? 2 : 1).toString()}};
    keys.captions += captions;
    if (pair) ++i;
  }
  return keys;
}

std::optional<KeyboardInput> keys_for_key_press(int key, Qt::KeyboardModifiers modifiers,
                                                const QString &text) {
  if (modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return std::nullopt;
  for (const NamedKey &named : kNamedKeys) {
    if (key == named.key) return KeyboardInput{QString(QChar(named.caption)), {}};
  }
  if (text.isEmpty() || is_control(text)) return std::nullopt;
  return KeyboardInput{{}, text};
}

}  // namespace mirvola
