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

// Every character of `text` through the key table: "7", "*" as "×", "," as
// ".", "^" as the power "××", ... All or nothing: where any character is no
// key, nothing is pressed and the cue names the first such character.
TypedKeys keys_for_text(QStringView text);

// A clipboard's text as keys_for_text reads it, without the white space
// around it (a copied line brings its line break). A text longer than
// kMaxPastedCharacters is refused before it is read, an empty one is told.
TypedKeys keys_for_paste(QStringView clipboard);

// What the keyboard key `key` (a Qt::Key) with `modifiers` and the typed
// `text` presses: Enter is "=", Backspace "←", Escape and Delete "C", and the
// typed text is read as keys_for_text reads it, refusals included. Nothing for
// a key that types no text (arrows, Tab) and for any key under Ctrl, Alt or
// Meta: those keep their usual meaning (moving focus, Ctrl+Tab, Ctrl+C).
std::optional<TypedKeys> keys_for_key_press(int key, Qt::KeyboardModifiers modifiers,
                                            const QString &text);

}  // namespace mirvola
