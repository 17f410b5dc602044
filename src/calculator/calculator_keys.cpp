#include "calculator/calculator_keys.h"

#include "calculator/key_captions.h"

namespace mirvola {

namespace {

using namespace key_caption;

struct TypedCharacter {
  char16_t typed;
  char16_t caption;
};

// What a typed character presses. The keyboard's "*" and "/" and either
// decimal sign press the keypad's own keys, so the display and the history
// read the same as after clicks.
constexpr TypedCharacter kTypedCharacters[] = {
    {u'0', u'0'},     {u'1', u'1'},    {u'2', u'2'},       {u'3', u'3'},     {u'4', u'4'},
    {u'5', u'5'},     {u'6', u'6'},    {u'7', u'7'},       {u'8', u'8'},     {u'9', u'9'},
    {u'.', kPoint},   {u',', kPoint},  {u'+', kPlus},      {u'-', kMinus},   {u'*', kTimes},
    {kTimes, kTimes}, {u'/', kDivide}, {kDivide, kDivide}, {u'%', kPercent}, {u'=', kEquals},
};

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

}  // namespace

std::optional<QString> calculator_key(int key, Qt::KeyboardModifiers modifiers,
                                      const QString &text) {
  if (modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return std::nullopt;
  for (const NamedKey &named : kNamedKeys) {
    if (key == named.key) return QString(QChar(named.caption));
  }
  if (text.size() != 1) return std::nullopt;
  for (const TypedCharacter &typed : kTypedCharacters) {
    if (text.front() == typed.typed) return QString(QChar(typed.caption));
  }
  return std::nullopt;
}

}  // namespace mirvola
