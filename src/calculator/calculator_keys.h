#pragma once
// Which calculator keys a typed key or a pasted text stands for. Typed and
// pasted keys are pressed through the same session as clicks, so the buffer,
// the history and the spoken result are the same either way; a character the
// keypad has no key for is refused with a cue, never dropped.

#include <QString>
#include <QStringView>
#include <Qt>
#include <optional>

#include "calculator/calculator_cues.h"

namespace mirvola {

// The keys a text presses, or why it presses none.
struct TypedKeys {
  QString captions;        // the captions of the keys, one character each, in order
  std::optional<Cue> cue;  // set when nothing is pressed

  friend bool operator==(const TypedKeys &, const TypedKeys &) = default;
};

// Whether an exponent mark typed after `text` and then `more` starts a
// number's exponent: they end in a digit of a number that has none yet ("12",
// "1.5", "2+3", not "1e5", "1e-5", "1e", "x" or "").
bool takes_exponent_mark(QStringView text, QStringView more = {});

// "e" or "E": the exponent mark where takes_exponent_mark says it fits.
bool is_exponent_letter(char32_t typed);

// The captions of the keys the typed character `typed` stands for: "7", "*",
// "x", "X" and "·" as "×", ":" as "÷", "," as ".", "^" as the power "××", ...;
// "e" and "E" as the exponent mark "e" where `exponent_fits`. Empty for a
// character the keypad has no key for there.
QStringView captions_of_character(char32_t typed, bool exponent_fits);

// A clipboard's text, typed after `buffer`, as keys: every character through
// captions_of_character, without the white space around the text (a copied
// line brings its line break). All or nothing: where any character is no key,
// nothing is pressed and the cue names the first such character. A text
// longer than kMaxPastedCharacters is refused before it is read, an empty one
// is told.
TypedKeys keys_for_paste(QStringView clipboard, QStringView buffer = {});

// What a keyboard key gives the calculator: the keys it presses, or the text
// it types (read by type_text, calculator_session.h). One of them is empty.
struct KeyboardInput {
  QString captions;
  QString typed;

  friend bool operator==(const KeyboardInput &, const KeyboardInput &) = default;
};

// What the keyboard key `key` (a Qt::Key) with `modifiers` and the typed
// `text` gives: Enter presses "=", Backspace "←", Escape and Delete "C"; any
// other key types its text. Nothing for a key that types no text (arrows,
// Tab) and for any key under Ctrl, Alt or Meta: those keep their usual meaning
// (moving focus, Ctrl+Tab, Ctrl+C).
std::optional<KeyboardInput> keys_for_key_press(int key, Qt::KeyboardModifiers modifiers,
                                                const QString &text);

}  // namespace mirvola
