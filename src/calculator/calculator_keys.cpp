#include "calculator/calculator_keys.h"

#include <array>

namespace mirvola {

namespace {

struct TypedCharacter {
  char16_t typed;
  const char16_t *caption;
};

// What a typed character presses. The keyboard's "*" and "/" and either
// decimal sign press the keypad's own keys, so the display and the history
// read the same as after clicks.
constexpr std::array<TypedCharacter, 20> kTypedCharacters{{
    {u'0', u"0"},      {u'1', u"1"},           {u'2', u"2"},      {u'3', u"3"},
    {u'4', u"4"},      {u'5', u"5"},           {u'6', u"6"},      {u'7', u"7"},
    {u'8', u"8"},      {u'9', u"9"},           {u'.', u"."},      {u',', u"."},
    {u'+', u"+"},      {u'-', u"-"},           {u'*', u"\u00d7"}, {u'\u00d7', u"\u00d7"},
    {u'/', u"\u00f7"}, {u'\u00f7', u"\u00f7"}, {u'%', u"%"},      {u'=', u"="},
}};

struct NamedKey {
  Qt::Key key;
  const char16_t *caption;
};

// Keys that type no character, or whose character means something else here.
constexpr std::array<NamedKey, 5> kNamedKeys{{
    {Qt::Key_Return, u"="},
    {Qt::Key_Enter, u"="},  // on the numeric keypad
    {Qt::Key_Backspace, u"\u2190"},
    {Qt::Key_Escape, u"C"},
    {Qt::Key_Delete, u"C"},
}};

}  // namespace

std::optional<QString> calculator_key(int key, Qt::KeyboardModifiers modifiers,
                                      const QString &text) {
  if (modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return std::nullopt;
  for (const NamedKey &named : kNamedKeys) {
    if (key == named.key) return QString::fromUtf16(named.caption);
  }
  if (text.size() != 1) return std::nullopt;
  for (const TypedCharacter &typed : kTypedCharacters) {
    if (text.front() == typed.typed) return QString::fromUtf16(typed.caption);
  }
  return std::nullopt;
}

}  // namespace mirvola
