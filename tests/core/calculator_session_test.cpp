// What each keypad key does to the expression buffer, the history and the
// display, key sequence by key sequence.

#include "calculator/calculator_session.h"

#include <gtest/gtest.h>

#include <QStringList>

#include "support/qt_printing.h"

using namespace Qt::StringLiterals;

namespace mirvola {
namespace {

// A calculator as the window keeps it: the buffer, the history and the display.
struct Session {
  QString buffer;
  QStringList history;
  QString shown;

  // Presses one key per character of `keys`; every caption is one character.
  Session &press(const QString &keys) {
    for (QChar caption : keys) {
      const KeyEffect effect = press_keys(buffer, QString(caption), u"Error"_s);
      buffer = effect.buffer;
      history << effect.history_lines;
      shown = effect.shown;
    }
    return *this;
  }
};

TEST(CalculatorSession, EqualsOnAnIncompleteTextShowsTheErrorAndWritesNoHistory) {
  for (const QString &keys : {u""_s, u"-"_s, u"."_s, u"5+"_s, u"..."_s, u"5×÷2"_s}) {
    Session session;
    session.press(keys + u"="_s);
    EXPECT_EQ(session.shown, u"Error"_s) << keys.toStdString();
    EXPECT_EQ(session.buffer, u"Error"_s);
    EXPECT_TRUE(session.history.isEmpty());
  }
  // The error text is the caller's, in whatever language it gives.
  const KeyEffect german = press_keys(u"5+"_s, u"="_s, u"Fehler"_s);
  EXPECT_EQ(german.buffer, u"Fehler"_s);
  EXPECT_EQ(german.shown, u"Fehler"_s);
}

TEST(CalculatorSession, EvaluationsFillTheDisplayAndTheHistory) {
  struct Case {
    const char16_t *keys;
    const char16_t *shown;
    QStringList history;
  };
  const Case cases[] = {
      {u"2×3=", u"6", {u"2×3 = 6"_s}},
      {u"2×3==", u"6", {u"2×3 = 6"_s, u"6 = 6"_s}},
      {u"1÷3=", u"0.3333333333333333", {u"1÷3 = 0.3333333333333333"_s}},
      {u"5-5=5", u"05", {u"5-5 = 0"_s}},
      {u"5-5=5=", u"Error", {u"5-5 = 0"_s}},
      {u"2××10=", u"1024", {u"2××10 = 1024"_s}},
      {u"5=", u"5", {u"5 = 5"_s}},
      {u"6×6=5", u"365", {u"6×6 = 36"_s}},
      {u"+=5", u"Error5", {}},
      {u"0.1+0.2=", u"0.30000000000000004", {u"0.1+0.2 = 0.30000000000000004"_s}},
      {u"2×3=7C", u"", {u"2×3 = 6"_s}},
  };
  for (const Case &c : cases) {
    Session session;
    session.press(QString::fromUtf16(c.keys));
    EXPECT_EQ(session.shown, QString::fromUtf16(c.shown))
        << QString::fromUtf16(c.keys).toStdString();
    EXPECT_EQ(session.history, c.history) << QString::fromUtf16(c.keys).toStdString();
  }
}

TEST(CalculatorSession, PercentDividesANumberByAHundredAndLeavesOtherTextAlone) {
  struct Case {
    const char16_t *keys;
    const char16_t *shown;
  };
  const Case cases[] = {
      {u"50%", u"0.5"},
      {u"50%%", u"0.005"},
      {u"5%", u"0.05"},
      {u"05%", u"0.05"},
      {u"+5%", u"0.05"},
      {u"-7%", u"-0.07"},
      {u"100%", u"1.0"},
      {u"0%", u"0.0"},
      {u"-0%", u"-0.0"},
      {u"0.07%", u"0.0007000000000000001"},
      {u"0.001%", u"1e-05"},
      {u"0.001%%", u"1.0000000000000001e-07"},
      {u"10000000000000000×1.0=%", u"100000000000000.0"},
      {u"12345678901234567890%", u"1.2345678901234566e+17"},
      {u"5.%", u"0.05"},
      {u".5%", u"0.005"},
      // Left alone, silently.
      {u"%", u""},
      {u".%", u"."},
      {u"-%", u"-"},
      {u"5+5%", u"5+5"},
      {u"--5%", u"--5"},
      {u"+=%", u"Error"},
      // A 401-digit integer is beyond the doubles: "%" gives infinity, which it
      // then keeps; "=" on a result that is not a number fails.
      {u"10××400=%", u"inf"},
      {u"10××400=%%", u"inf"},
      {u"10××400=%=", u"Error"},
      {u"0-10××400=%%", u"-inf"},
      {u"0-10××400=%%=", u"Error"},
  };
  for (const Case &c : cases) {
    Session session;
    session.press(QString::fromUtf16(c.keys));
    EXPECT_EQ(session.shown, QString::fromUtf16(c.shown))
        << QString::fromUtf16(c.keys).toStdString();
  }

  const QString big_double = u"1"_s + QString(200, u'0') + u".0"_s;
  Session nan_session;
  nan_session.press(big_double + u"×"_s + big_double + u"-"_s + big_double + u"×"_s + big_double +
                    u"="_s);
  EXPECT_EQ(nan_session.shown, u"nan"_s);
  EXPECT_EQ(nan_session.press(u"%"_s).shown, u"nan"_s);
  EXPECT_EQ(nan_session.press(u"="_s).shown, u"Error"_s);
  EXPECT_EQ(nan_session.history.size(), 1) << "a failed \"=\" writes no line";
}

TEST(CalculatorSession, BackspaceRemovesTheLastCharacter) {
  Session session;
  EXPECT_EQ(session.press(u"+=←"_s).shown, u"Erro"_s);
  EXPECT_EQ(session.press(u"C←"_s).shown, u""_s);
  EXPECT_EQ(session.press(u"10000000000000000×1.0="_s).shown, u"1e+16"_s);
  EXPECT_EQ(session.press(u"←"_s).shown, u"1e+1"_s);
  EXPECT_EQ(session.press(u"="_s).shown, u"10.0"_s);
  EXPECT_EQ(session.history.last(), u"1e+1 = 10.0"_s);

  // A character beyond the 16-bit range goes as a whole.
  EXPECT_EQ(press_keys(u"5\U0001D7D8"_s, u"←"_s, u"Error"_s).buffer, u"5"_s);
  EXPECT_EQ(press_keys(u"错误"_s, u"←"_s, u"Error"_s).buffer, u"错"_s);
}

TEST(CalculatorSession, TheDisplayShowsStarAndSlashAsTheKeypadSigns) {
  Session session{u"2*3/4"_s, {}, {}};
  session.press(u"%"_s);
  EXPECT_EQ(session.buffer, u"2*3/4"_s);
  EXPECT_EQ(session.shown, u"2×3÷4"_s);
  session.press(u"="_s);
  EXPECT_EQ(session.shown, u"1.5"_s);
  EXPECT_EQ(session.history.last(), u"2*3/4 = 1.5"_s);
}

TEST(CalculatorSession, ALongBufferShowsItsEndAndEvaluatesWhole) {
  Session session{u"1+"_s.repeated(20'000), {}, {}};
  const QString shown = session.press(u"1"_s).shown;
  EXPECT_EQ(shown.size(), kDisplayedCharacters);
  EXPECT_TRUE(shown.startsWith(u"…"_s));
  EXPECT_TRUE(shown.endsWith(u"1+1+1"_s));
  EXPECT_EQ(session.buffer.size(), 40'001);
  EXPECT_EQ(session.press(u"="_s).shown, u"20001"_s);
}

TEST(CalculatorSession, ALongBufferShowsItsEndAfterAnEllipsis) {
  const QString fits = QString(kDisplayedCharacters - 2, u'9') + u"*2"_s;
  EXPECT_EQ(display_text(fits), QString(kDisplayedCharacters - 2, u'9') + u"×2"_s);

  const QString longer = u"1/"_s + QString(10 * kDisplayedCharacters, u'7') + u"*3"_s;
  const QString shown = display_text(longer);
  EXPECT_EQ(shown.size(), kDisplayedCharacters);
  EXPECT_EQ(shown, u"…"_s + QString(kDisplayedCharacters - 3, u'7') + u"×3"_s);

  // A character outside the basic plane is never cut in half.
  const QString emoji = u"\U0001F600"_s;
  const QString pairs = emoji.repeated(kDisplayedCharacters);
  const QString shown_pairs = display_text(pairs);
  EXPECT_TRUE(shown_pairs.startsWith(u"…"_s + emoji));
  EXPECT_TRUE(shown_pairs.endsWith(emoji));

  // Keys go on working on the whole buffer.
  Session session;
  session.buffer = QString(kDisplayedCharacters + 500, u'1');
  session.press(u"+1="_s);
  ASSERT_EQ(session.history.size(), 1);
  EXPECT_TRUE(
      session.history[0].startsWith(QString(kDisplayedCharacters + 500, u'1') + u"+1 = "_s));
}

// A screen reader is told each key's change of the display as the edit it is:
// typing inserts, "←" and "C" remove, "=" and "%" replace the whole text.
TEST(CalculatorSession, TheDisplaysChangeIsToldAsTheEditItIs) {
  struct Case {
    const char16_t *buffer;
    const char16_t *keys;
    TextChange change;
  };
  const Case cases[] = {
      {u"", u"1", {0, u""_s, u"1"_s}},
      {u"12", u"×", {2, u""_s, u"×"_s}},
      {u"12*", u"3", {3, u""_s, u"3"_s}},  // the display's own signs
      {u"123", u"←", {2, u"3"_s, u""_s}},
      {u"5𝟘", u"←", {1, u"𝟘"_s, u""_s}},
      {u"12×3", u"C", {0, u"12×3"_s, u""_s}},
      {u"12×3", u"=", {0, u"12×3"_s, u"36"_s}},
      {u"12", u"%", {0, u"12"_s, u"0.12"_s}},  // a replacement, though "12" is still there
      {u"5+", u"=", {0, u"5+"_s, u"Error"_s}},
      {u"5", u"=", {}},  // "5 = 5": the display keeps its text
      {u"", u"←", {}},
      {u"", u"C", {}},
      {u"5+5", u"%", {}},
      {u"", u"12×3", {0, u""_s, u"12×3"_s}},  // a paste, as one insertion
      {u"2", u"×3=", {0, u"2"_s, u"6"_s}},
  };
  for (const Case &c : cases) {
    const KeyEffect effect =
        press_keys(QString::fromUtf16(c.buffer), QString::fromUtf16(c.keys), u"Error"_s);
    EXPECT_EQ(effect.change, c.change)
        << QString::fromUtf16(c.buffer).toStdString() << " then "
        << QString::fromUtf16(c.keys).toStdString() << ": at " << effect.change.position
        << " removed " << effect.change.removed.toStdString() << " inserted "
        << effect.change.inserted.toStdString();
  }

  // Past the display's length its start moves too: the whole text is replaced.
  const QString longer(kDisplayedCharacters + 10, u'1');
  const KeyEffect effect = press_keys(longer, u"2", u"Error"_s);
  EXPECT_EQ(effect.change, (TextChange{0, display_text(longer), effect.shown}));
}

// "%" that finds no number changes nothing and says why.
TEST(CalculatorSession, PercentOnWhatIsNoNumberGivesTheCue) {
  for (const QString &buffer : {u""_s, u"200×15"_s, u"-"_s, u"Error"_s}) {
    const KeyEffect effect = press_keys(buffer, u"%", u"Error"_s);
    EXPECT_EQ(effect.buffer, buffer);
    EXPECT_EQ(effect.cue, (Cue{Refusal::PercentNeedsANumber, {}})) << buffer.toStdString();
  }
  for (const QString &buffer : {u"15"_s, u"inf"_s}) {
    EXPECT_EQ(press_keys(buffer, u"%", u"Error"_s).cue, std::nullopt) << buffer.toStdString();
  }
  EXPECT_EQ(press_keys(u"5"_s, u"+1=", u"Error"_s).cue, std::nullopt);
}

// A run of keys (a paste) leaves what pressing them one by one leaves, in
// time that grows with its length alone.
TEST(CalculatorSession, ARunOfKeysActsAsTheKeysOneByOne) {
  for (const QString &keys : {u"12×3=+4=%"_s, u"5+5%←←9=C1÷3="_s, u"2××10=÷÷3=.5="_s}) {
    Session one_by_one;
    one_by_one.press(keys);
    const KeyEffect run = press_keys({}, keys, u"Error"_s);
    EXPECT_EQ(run.buffer, one_by_one.buffer) << keys.toStdString();
    EXPECT_EQ(run.history_lines, one_by_one.history);
    EXPECT_EQ(run.shown, one_by_one.shown);
  }
  const QString sum = u"1+"_s.repeated(kMaxPastedCharacters / 2) + u"0="_s;
  const KeyEffect long_run = press_keys({}, sum, u"Error"_s);
  EXPECT_EQ(long_run.shown, QString::number(kMaxPastedCharacters / 2));
}

// A calculator typed at from the keyboard: Enter, Backspace and Escape press
// "=", "←" and "C"; every other character is typed.
struct Typist {
  QString buffer;
  QList<qsizetype> refused;
  QStringList history;
  KeyEffect last;

  Typist &type(QStringView keys) {
    for (qsizetype at = 0; at < keys.size(); ++at) {
      const qsizetype length = keys[at].isHighSurrogate() ? 2 : 1;
      const QStringView key = keys.sliced(at, length);
      at += length - 1;
      const QString named = key == u"\r"     ? u"="_s
                            : key == u"\b"   ? u"←"_s
                            : key == u"\x1b" ? u"C"_s
                                             : QString();
      last = named.isEmpty() ? type_text(buffer, key, u"Error"_s, refused)
                             : press_keys(buffer, named, u"Error"_s, refused);
      buffer = last.buffer;
      refused = last.refused;
      history << last.history_lines;
    }
    return *this;
  }
};

std::string shown_marks(const KeyEffect &effect) {
  std::string marks;
  for (const TextSpan &span : effect.marked) {
    marks += "[" + effect.shown.sliced(span.start, span.length).toStdString() + "@" +
             std::to_string(span.start) + "]";
  }
  return marks;
}

// What was typed stays in view: a character that is no key stands where it
// was typed, marked, with the cue naming it, until "←" takes it back or "C"
// clears; "=" computes nothing meanwhile. Each step is one or more keys typed
// after the last.
TEST(CalculatorSession, ARefusedCharacterStaysInViewUntilItIsErased) {
  struct Step {
    const char16_t *typed;
    const char16_t *shown;
    const char *marks;  // each marked character and where it stands in the display
    std::optional<Cue> cue;
    bool told;  // the cue is new, so a screen reader hears it
  };
  const auto no_key = [](const char16_t *c) {
    return Cue{Refusal::NotAKey, QString::fromUtf16(c)};
  };
  const auto held = [](const char16_t *c) { return Cue{Refusal::LeftOut, QString::fromUtf16(c)}; };
  const std::vector<std::vector<Step>> scenarios = {
      {
          {u"3", u"3", "", std::nullopt, false},
          {u"#", u"3#", "[#@1]", no_key(u"#"), true},
          {u"4", u"3#4", "[#@1]", no_key(u"#"), false},
          {u"\r", u"3#4", "[#@1]", held(u"#"), true},
          {u"\b", u"3#", "[#@1]", no_key(u"#"), false},  // ← takes the last key typed
          {u"\b", u"3", "", std::nullopt, false},
          {u"\r", u"3", "", std::nullopt, false},
      },
      {
          {u"(2+3)*4", u"(2+3)×4", "[(@0][)@4]", no_key(u")"), false},
          {u"\r", u"(2+3)×4", "[(@0][)@4]", held(u"("), true},  // the first one to erase
          {u"%", u"(2+3)×4", "[(@0][)@4]", held(u"("), true},
          {u"\b\b\b", u"(2+3", "[(@0]", no_key(u"("), false},
          {u"\x1b", u"", "", std::nullopt, false},
          {u"2+3*4\r", u"14", "", std::nullopt, false},
      },
      {
          {u"3x4\r", u"12", "", std::nullopt, false},
          {u"\u001b7:2\r", u"3.5", "", std::nullopt, false},
          {u"\u001b3X2·2\r", u"12", "", std::nullopt, false},
      },
      {
          // The exponent mark right after a number's digits, as numbers are written.
          {u"1e3+1", u"1e3+1", "", std::nullopt, false},
          {u"\r", u"1001.0", "", std::nullopt, false},
          {u"\u001b1.202E-05\r", u"1.202e-05", "", std::nullopt, false},
          {u"\u001b2e5", u"2e5", "", std::nullopt, false},
          {u"e", u"2e5e", "[e@3]", no_key(u"e"), true},  // one exponent to a number
          {u"\b\b\b", u"2", "", std::nullopt, false},
          {u"+e", u"2+e", "[e@2]", no_key(u"e"), true},  // no digits before it
      },
      {
          // White space carries no value: told, and left out.
          {u"2 ", u"2", "", no_key(u" "), true},
          {u"+ 3\r", u"5", "", std::nullopt, false},
      },
      {
          // A character beyond the 16-bit range is one character, marked whole.
          {u"5\U0001F600", u"5\U0001F600", "[\U0001F600@1]", no_key(u"\U0001F600"), true},
          {u"6", u"5\U0001F6006", "[\U0001F600@1]", no_key(u"\U0001F600"), false},
          {u"\b\b", u"5", "", std::nullopt, false},
      },
  };
  for (const std::vector<Step> &steps : scenarios) {
    Typist typist;
    QString typed;
    for (const Step &step : steps) {
      typed += QString::fromUtf16(step.typed);
      SCOPED_TRACE(typed.toStdString());
      const KeyEffect &effect = typist.type(QString::fromUtf16(step.typed)).last;
      EXPECT_EQ(effect.shown, QString::fromUtf16(step.shown));
      EXPECT_EQ(shown_marks(effect), step.marks);
      EXPECT_EQ(effect.cue, step.cue);
      EXPECT_EQ(effect.cue_is_new, step.told);
    }
  }
}

// The evaluator never reads a refused character, and history lines hold none.
TEST(CalculatorSession, ARefusedCharacterIsNeverComputed) {
  Typist typist;
  typist.type(u"(2+3)*4\r=%");
  EXPECT_EQ(typist.buffer, u"(2+3)×4"_s);
  EXPECT_TRUE(typist.history.isEmpty());
  typist.type(u"\b\b\b\b\b\b\b2+3\r");
  EXPECT_EQ(typist.history, QStringList{u"2+3 = 5"_s});
  EXPECT_TRUE(typist.refused.isEmpty());

  // Typed texts of more than one character (an input method's) act key by key.
  const KeyEffect run = type_text({}, u"1a2", u"Error"_s);
  EXPECT_EQ(run.shown, u"1a2"_s);
  EXPECT_EQ(run.refused, QList<qsizetype>{1});
  EXPECT_EQ(run.cue, (Cue{Refusal::NotAKey, u"a"_s}));
  EXPECT_TRUE(run.cue_is_new) << "typed in this run";

  // Clicked keys after a refused character go on; "C" ends it.
  KeyEffect clicked = press_keys(run.buffer, u"×3=", u"Error"_s, run.refused);
  EXPECT_EQ(clicked.shown, u"1a2×3"_s);
  EXPECT_EQ(clicked.cue, (Cue{Refusal::LeftOut, u"a"_s}));
  clicked = press_keys(clicked.buffer, u"C", u"Error"_s, clicked.refused);
  EXPECT_EQ(clicked.cue, std::nullopt);
  EXPECT_TRUE(clicked.refused.isEmpty());
}

// Past the display's length, the marks follow the end it shows.
TEST(CalculatorSession, MarksFollowTheEndOfALongExpression) {
  const QString digits(kDisplayedCharacters + 100, u'1');
  KeyEffect effect = type_text(u"#"_s + digits, u"#", u"Error"_s, {0});
  EXPECT_EQ(effect.shown.size(), kDisplayedCharacters);
  ASSERT_EQ(effect.marked.size(), 1) << "the first is out of view";
  EXPECT_EQ(effect.marked[0], (TextSpan{kDisplayedCharacters - 1, 1}));
  EXPECT_EQ(effect.shown[effect.marked[0].start], u'#');
  EXPECT_EQ(effect.cue, (Cue{Refusal::NotAKey, u"#"_s}));
  effect = press_keys(effect.buffer, u"=", u"Error"_s, effect.refused);
  EXPECT_EQ(effect.cue, (Cue{Refusal::LeftOut, u"#"_s})) << "the first is named";
}

// A history line's result takes the place of the expression, refused
// characters and all, and the next key goes on from it.
TEST(CalculatorSession, ARecalledResultReplacesTheExpression) {
  struct Case {
    const char16_t *buffer;
    const char16_t *line;
    const char16_t *shown;
  };
  const Case cases[] = {
      {u"5+", u"12×3 = 36", u"36"},
      {u"", u"1÷3 = 0.3333333333333333", u"0.3333333333333333"},
      {u"7", u"10××20+0.5 = 1e+20", u"1e+20"},
      {u"Error", u"2×3 = 6", u"6"},
  };
  for (const Case &c : cases) {
    const KeyEffect effect =
        recall_result(QString::fromUtf16(c.buffer), QString::fromUtf16(c.line));
    EXPECT_EQ(effect.buffer, QString::fromUtf16(c.shown));
    EXPECT_EQ(effect.shown, QString::fromUtf16(c.shown));
    EXPECT_EQ(effect.change,
              (TextChange{0, QString::fromUtf16(c.buffer), QString::fromUtf16(c.shown)}));
    EXPECT_TRUE(effect.history_lines.isEmpty());
    EXPECT_EQ(effect.cue, std::nullopt);
  }
  Typist typist;
  typist.type(u"(1");
  const KeyEffect recalled = recall_result(typist.buffer, u"12×3 = 36"_s);
  EXPECT_TRUE(recalled.refused.isEmpty());
  EXPECT_TRUE(recalled.marked.isEmpty());
  typist.buffer = recalled.buffer;
  typist.refused = recalled.refused;
  EXPECT_EQ(typist.type(u"+4\r").last.shown, u"40"_s);
  EXPECT_EQ(typist.history, QStringList{u"36+4 = 40"_s});
  EXPECT_EQ(recall_result(u"36"_s, u"36 = 36"_s).change, TextChange{}) << "nothing changed";
}

}  // namespace
}  // namespace mirvola
