// Thousands of random user actions on the real window, against a rate service
// and a translation service that refuse, drop, babble or dawdle at random.
// After every action the screen must still be whole and every output must say
// something the program may say.
//
// Reproduce a run with MIRVOLA_MONKEY_SEED=<seed> (printed at the start);
// MIRVOLA_MONKEY_ACTIONS=<n> changes how many actions a run takes, and
// MIRVOLA_MONKEY_TRACE=1 prints each action as it is taken.

#include <gtest/gtest.h>
#include <httplib.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QEventLoop>
#include <QFrame>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <deque>
#include <functional>
#include <iostream>
#include <map>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "calculator/calculator_keys.h"
#include "calculator/calculator_session.h"
#include "converters/rate_protocol.h"
#include "converters/unit_tables.h"
#include "mirvola.h"
#include "net/fetch_failure.h"
#include "numbers/number_text.h"
#include "support/loopback_server.h"
#include "support/offline.h"
#include "support/wait_support.h"
#include "support/window_support.h"

using mirvola::test_support::named;

// Drives one real window through a weighted random sequence of user actions and checks it after
// each one. Monkey::run drops old service answers, takes a snapshot, lets one action act and check
// its own result, waits for the window to settle, then has check_screen compare the window with
// the snapshot. Actions name in touched_ the tab whose output they may change; the other outputs
// must stay as they were. Two loopback servers answer through MoodyService objects, which note
// whether each reply was usable, so that the checks know which outcome to expect. Choices come
// from generators seeded from a single number.
static std::string printable_text(const QString &text) {
  // Counted in UTF-16 units, so a character outside the BMP uses two of the 80.
  constexpr qsizetype kShown = 80;
  QString shown;
  for (const QChar c : text.left(kShown)) {
    if (c.isPrint() && !c.isSurrogate()) {
      shown += c;
    } else {
      shown += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
    }
  }
  // The full length is added only when something was cut: a text of 10000 characters shows its
  // first 80 and then "...(10000 chars)".
  if (text.size() > kShown) shown += QStringLiteral("...(%1 chars)").arg(text.size());
  return '"' + shown.toStdString() + '"';
}

// Failures show the text, not its bytes.
inline void PrintTo(const QString &text, std::ostream *out) { *out << printable_text(text); }

namespace {

using mirvola::test_support::LoopbackServer;
using Random = std::mt19937_64;

// Fixed rather than taken from a clock, so a run without the environment variable repeats the same
// choices.
constexpr unsigned long long kDefaultSeed = 20240301;
constexpr int kDefaultActions = 3000;

// An unset variable or one that is no unsigned decimal number clears ok and gives the default.
// Zero is a valid seed and is kept.
unsigned long long seed_from_environment() {
  bool ok = false;
  const unsigned long long seed = qEnvironmentVariable("MIRVOLA_MONKEY_SEED").toULongLong(&ok);
  return ok ? seed : kDefaultSeed;
}

// Zero and negative counts fall back to the default as unreadable ones do, since a run without
// actions would check only the first screen.
int actions_from_environment() {
  bool ok = false;
  const int actions = qEnvironmentVariable("MIRVOLA_MONKEY_ACTIONS").toInt(&ok);
  return ok && actions > 0 ? actions : kDefaultActions;
}

// An index from 0 to count - 1, both ends included. The count must be at least 1: with 0 the
// subtraction wraps round to the largest size_t and the index would lie far outside the list.
std::size_t pick(Random &random, std::size_t count) {
  return std::uniform_int_distribution<std::size_t>(0, count - 1)(random);
}

// Takes its draw from the generator it is given, so adding, removing or moving a call shifts the
// choices that follow it, and an old seed then no longer replays the same run.
bool chance(Random &random, double probability) {
  return std::bernoulli_distribution(probability)(random);
}

// ---------------------------------------------------------------------------
// Texts a careless or hostile user types.

QString from_code_point(char32_t code_point) { return QString::fromUcs4(&code_point, 1); }

// Mixes characters that QChar::isSpace accepts, such as 0x20 and 0x3000, with invisible ones it
// does not, such as 0x200b, so trimming a text made of these may leave something behind.
const std::vector<char32_t> &spaces() {
  static const std::vector<char32_t> all{
      0x09,   0x0a,   0x0b,   0x0c,   0x0d,   0x20,   0x85,   0xa0,   0x1680, 0x2000,
      0x2001, 0x2002, 0x2003, 0x2004, 0x2005, 0x2006, 0x2007, 0x2008, 0x2009, 0x200a,
      0x2028, 0x2029, 0x202f, 0x205f, 0x3000, 0x180e, 0x200b, 0xfeff, 0x1c,   0x1f};
  return all;
}

// Zero digits of scripts with their own decimal digits, inside and outside the BMP.
const std::vector<char32_t> &digit_zeros() {
  // Held as char32_t because values above 0xffff do not fit in one QChar. from_code_point turns
  // those into two, so a number of three such digits has a size() of 6.
  static const std::vector<char32_t> all{'0',     0x0660,  0x06f0,  0x07c0,  0x0966, 0x09e6,
                                         0x0e50,  0x0f20,  0x1040,  0x1810,  0xff10, 0x1d7ce,
                                         0x1d7ec, 0x104a0, 0x1e950, 0x16a60, 0x11066};
  return all;
}

// Each character is drawn separately, so one run of spaces can mix several kinds. A count of zero
// gives an empty text.
QString random_spaces(Random &random, int count) {
  QString text;
  for (int i = 0; i < count; ++i) text += from_code_point(spaces()[pick(random, spaces().size())]);
  return text;
}

// One to six digits of one script, with a minus sign one time in five. A point or comma can follow
// the first digit only, so the text holds at most one separator.
QString script_number(Random &random) {
  const char32_t zero = digit_zeros()[pick(random, digit_zeros().size())];
  QString text = chance(random, 0.2) ? QStringLiteral("-") : QString();
  const int digits = 1 + static_cast<int>(pick(random, 6));
  for (int i = 0; i < digits; ++i) {
    // Now and then a digit of another script in the middle.
    const char32_t base = chance(random, 0.1) ? U'0' : zero;
    // The ten digits of a script stand in a row from its zero, so adding 0 to 9 gives the digit:
    // 0x0660 + 3 is 0x0663, the Arabic-Indic three.
    text += from_code_point(base + static_cast<char32_t>(pick(random, 10)));
    if (i == 0 && chance(random, 0.3)) text += chance(random, 0.5) ? u'.' : u',';
  }
  return text;
}

// Number texts in the forms users commonly write, with decimal points and decimal commas, signs,
// an exponent and a grouping underscore. convert_units and convert_currency draw their amounts
// from here too, through maybe_type_amount.
QString plain_number(Random &random) {
  static const QStringList samples{"0",     "1",    "12.5",    "12,5", "-40", "100",  "0.001",
                                   "3.14",  "1000", "-273.15", "42",   "7",   "2,75", "99999",
                                   "1_000", "0.5",  "-0",      "+7",   "1e3", "65536"};
  return samples[pick(random, samples.size())];
}

// Texts at or past the edge of what a number parser takes. 1e400 is above the range of a double
// and 1e-400 below it, while 1.7976931348623157e308 is the largest finite double; the rest are
// near misses such as doubled signs, a lone exponent and digits that are not decimal digits.
QString special_number(Random &random) {
  static const QStringList samples{"1e400", "-1e400",    "1e-400",
                                   "nan",   "NaN",       "-nan",
                                   "inf",   "-Infinity", "0x1F",
                                   "1__0",  "_1",        "1_",
                                   "1.5.5", "1,5,5",     ",5",
                                   "5,",    ".",         ",",
                                   "-",     "+",         "e5",
                                   "1e",    "1e+",       "4.9e-324",
                                   "1e308", "-1e308",    "1.7976931348623157e308",
                                   "--5",   "١٢,٥",      "12 5",
                                   "∞",     "½",         "²",
                                   "Ⅻ",     "①",         "1/2",
                                   "0b101", "1'000"};
  return samples[pick(random, samples.size())];
}

// Some samples wrap a number in invisible direction marks, so a text that looks like 12.5 on
// screen holds six characters, not four.
QString right_to_left(Random &random) {
  static const QStringList samples{"שלום עולם",        "مرحبا بالعالم", "\u202e12.5\u202c",
                                   "\u200f42\u200e",   "١٢٣ كغ",        "עשרים ושלוש",
                                   "\u202b٣٫١٤\u202c", "\u061c-5"};
  return samples[pick(random, samples.size())];
}

// High surrogates run from 0xd800 to 0xdbff and low ones from 0xdc00 to 0xdfff, hence the 0x400
// values of each. The sample that joins both puts the low one first, because the other order would
// make a valid pair.
QString lone_surrogates(Random &random) {
  const QChar high(static_cast<char16_t>(0xd800 + pick(random, 0x400)));
  const QChar low(static_cast<char16_t>(0xdc00 + pick(random, 0x400)));
  const QString samples[] = {QString(high),
                             QString(low),
                             QString(low) + high,
                             QStringLiteral("12") + high + QStringLiteral("5"),
                             QStringLiteral("hello ") + low + QStringLiteral(" world"),
                             QString(high).repeated(3)};
  return samples[pick(random, std::size(samples))];
}

// NUL is added as a QChar, which makes it an ordinary character of the QString: "12", NUL and "5"
// have a size() of 4 and do not end at the NUL as a C string would.
QString control_characters(Random &random) {
  const QString samples[] = {QStringLiteral("\x01\x02\x03"),
                             QString(QChar(0)),
                             QStringLiteral("12") + QChar(0) + QStringLiteral("5"),
                             QStringLiteral("\x1b[2J\x1b[31mred"),
                             QStringLiteral("\x7f\x7f"),
                             QStringLiteral("1\r\n2"),
                             QStringLiteral("\t5\t"),
                             QStringLiteral("\x08\x08\x08"),
                             QStringLiteral("a\u0085b"),
                             QStringLiteral("\u200d\u200c\u2060")};
  return samples[pick(random, std::size(samples))];
}

// Ten thousand characters, or close to it: the repeated sentence has 13 characters and fits 769
// times, which makes 9997.
QString huge_text(Random &random) {
  constexpr int kLength = 10000;
  switch (pick(random, 4)) {
    case 0:
      return QStringLiteral("9").repeated(kLength);
    case 1:
      return QStringLiteral("1") + QStringLiteral("0").repeated(kLength - 1);
    case 2:
      return QStringLiteral("Hello world. ").repeated(kLength / 13);
    default: {
      // A bit of everything, long enough to be cut into several service requests.
      QString text;
      // Each turn adds at least one character, so the loop ends. It may overshoot by part of the
      // last piece.
      while (text.size() < kLength) {
        switch (pick(random, 5)) {
          case 0:
            text += script_number(random);
            break;
          case 1:
            text += random_spaces(random, 1 + static_cast<int>(pick(random, 3)));
            break;
          case 2:
            text += right_to_left(random);
            break;
          case 3:
            text += QStringLiteral("Ünïcødé wörds, ");
            break;
          default:
            text += QStringLiteral("plain words and a sentence. ");
        }
      }
      // Cuts the overshoot by UTF-16 units, which can split the last piece anywhere, even inside a
      // surrogate pair.
      return text.left(kLength);
    }
  }
}

// A text for any entry or box.
QString random_text(Random &random) {
  // Ten equally likely kinds, so about one text in ten is empty and one in ten is huge. Plain
  // numbers come up twice, bare and between two spaces.
  switch (pick(random, 10)) {
    case 0:
      return QString();
    case 1:
      return huge_text(random);
    case 2:
      return random_spaces(random, 1 + static_cast<int>(pick(random, 6)));
    case 3:
      return random_spaces(random, 1) + plain_number(random) + random_spaces(random, 1);
    case 4:
      return script_number(random);
    case 5:
      return right_to_left(random);
    case 6:
      return lone_surrogates(random);
    case 7:
      return control_characters(random);
    case 8:
      return special_number(random);
    default:
      return plain_number(random);
  }
}

// ---------------------------------------------------------------------------
// Services that misbehave at random. The test runs one request at a time, so
// the order of the services' choices follows from the seed alone.

enum class Mood { Correct, Slow, Refuse, Drop, Garbage };

// Written by the service's handler and read by the action that caused the request. Leaving out the
// last value, as rate_service does, means the reply is not marked as a limit.
struct Answer {
  bool usable;            // a well-formed answer to what was asked
  QString translation;    // the translation sent back, when usable
  bool limiting = false;  // a refusal that says the service limits requests (429, 503)
};

// Holds one service's dice and its record of replies. The server's handlers and the test both
// reach them, so each access to random_ or answers_ takes mutex_.
class MoodyService {
 public:
  explicit MoodyService(unsigned long long seed) : random_(seed) {}

  // One roll against rising limits: 55% correct, 8% slow, 12% refused, 12% dropped and the last
  // 13% garbage. A roll of 0.70 passes 0.55 and 0.63 and stops at Refuse.
  Mood next_mood() {
    std::lock_guard lock(mutex_);
    const double roll = std::uniform_real_distribution<double>(0, 1)(random_);
    if (roll < 0.55) return Mood::Correct;
    if (roll < 0.63) return Mood::Slow;
    if (roll < 0.75) return Mood::Refuse;
    if (roll < 0.87) return Mood::Drop;
    return Mood::Garbage;
  }

  // Both ends are included. It locks mutex_ itself and std::mutex is not recursive, so misbehave
  // and garbage call it without holding the lock.
  int random_int(int low, int high) {
    std::lock_guard lock(mutex_);
    return std::uniform_int_distribution<int>(low, high)(random_);
  }

  // Handlers call this before they return, and the server sends the reply only after that. An
  // answer is therefore in the list before the window can react to it.
  void record(Answer answer) {
    std::lock_guard lock(mutex_);
    answers_.push_back(std::move(answer));
  }

  // What was answered since the last call.
  std::vector<Answer> take_answers() {
    // The list is read and emptied under one lock, so an answer recorded meanwhile lands either in
    // this batch or in the next, never in both and never in neither.
    std::lock_guard lock(mutex_);
    return std::exchange(answers_, {});
  }

  // Refusals, cut-off bodies and bodies that are no answer at all; true when
  // the request was answered properly (perhaps after a pause). A refusal is a
  // 429 or a 503, both of which say the service limits requests.
  bool misbehave(Mood mood, httplib::Response &response) {
    // Returning true leaves the response untouched for the caller to fill in; returning false
    // means it is already filled in and the caller must only record the failure.
    switch (mood) {
      case Mood::Correct:
        return true;
      case Mood::Slow:
        // Well inside the program's deadlines, but long enough to be felt.
        std::this_thread::sleep_for(std::chrono::milliseconds(random_int(50, 150)));
        return true;
      case Mood::Refuse:
        // random_int(0, 1) gives 0 or 1 with equal odds, so both status codes come up about
        // equally often.
        response.status = random_int(0, 1) ? 503 : 429;
        response.set_content("<html><body>Service Unavailable</body></html>", "text/html");
        return false;
      case Mood::Drop:
        // Promise a body, send a few bytes of it and hang up.
        response.set_content_provider(4096, "application/json",
                                      [](std::size_t, std::size_t, httplib::DataSink &sink) {
                                        sink.write("[{\"us", 5);
                                        return false;
                                      });
        return false;
      case Mood::Garbage:
        response.set_content(garbage(), random_int(0, 1) ? "application/json" : "text/html");
        return false;
    }
    return false;
  }

 private:
  // Bodies that are neither a currency list, nor rates, nor a translation.
  std::string garbage() {
    // The samples fail at different depths: some are no JSON, some are JSON cut short, and some
    // are sound JSON of the wrong shape, such as null or a bare number, which gets past a parser
    // and must be turned down later.
    static const char *const samples[] = {
        "<html><body><h1>502 Bad Gateway</h1></body></html>",
        R"({"usd": {"eur": 0.9)",
        R"([[["HEL)",
        "",
        "null",
        "[]",
        "\"a lonely string\"",
        "12345",
        "\xef\xbb\xbf<?xml version=\"1.0\"?><error/>",
    };
    // The upper bound is the number of samples, one past the last index, and that extra value
    // selects the random bytes below. With nine samples, one garbage body in ten is random.
    const int which = random_int(0, static_cast<int>(std::size(samples)));
    if (which < static_cast<int>(std::size(samples))) return samples[which];
    std::string bytes(static_cast<std::size_t>(random_int(1, 300)), '\0');
    for (char &byte : bytes) byte = static_cast<char>(random_int(0, 255));
    bytes[0] = '\xff';  // never the start of JSON
    return bytes;
  }

  std::mutex mutex_;
  Random random_;
  std::vector<Answer> answers_;
};

// Code -> (name, value of one US dollar).
const std::map<std::string, std::pair<std::string, double>> kCurrencies{
    {"usd", {"US Dollar", 1.0}},      {"eur", {"Euro", 0.92}},
    {"rub", {"Russian Ruble", 91.5}}, {"jpy", {"Japanese Yen", 150.25}},
    {"gbp", {"British Pound", 0.79}}, {"uah", {"Ukrainian Hryvnia", 39.1}},
    {"cny", {"Chinese Yuan", 7.2}},   {"chf", {"Swiss Franc", 0.88}},
};

// Builds the list the window should show once the service's currency list has arrived: code "eur"
// with name "Euro" becomes "EUR - Euro".
QStringList served_currency_entries() {
  QStringList entries;  // kCurrencies is ordered by code, as the tab orders them
  for (const auto &[code, currency] : kCurrencies) {
    entries << QString::fromStdString(code).toUpper() + QStringLiteral(" - ") +
                   QString::fromStdString(currency.first);
  }
  return entries;
}

void rate_service(MoodyService &service, const httplib::Request &request,
                  httplib::Response &response) {
  // The mood is drawn before the request is looked at, so the currency list and the rates fail
  // equally often.
  if (!service.misbehave(service.next_mood(), response)) {
    service.record({false, {}});
    return;
  }
  if (request.target == mirvola::currency_list_path().toStdString()) {
    QJsonObject list;
    for (const auto &[code, currency] : kCurrencies) {
      list.insert(QString::fromStdString(code), QString::fromStdString(currency.first));
    }
    response.set_content(QJsonDocument(list).toJson().toStdString(), "application/json");
    service.record({true, {}});
    return;
  }
  for (const auto &[code, currency] : kCurrencies) {
    // The path is compared with the one the program's own currency_rates_path builds for each
    // code, so this server follows the program if the layout of its paths changes.
    if (request.target !=
        mirvola::currency_rates_path(QString::fromStdString(code)).toStdString()) {
      continue;
    }
    QJsonObject rates;
    for (const auto &[other, other_currency] : kCurrencies) {
      // Each stored value is what one dollar buys, so dividing two of them gives the rate between
      // their currencies: for euros to yen 150.25 / 0.92 is about 163.3. A currency against itself
      // gives 1.
      rates.insert(QString::fromStdString(other), other_currency.second / currency.second);
    }
    const QJsonObject body{{"date", "2024-03-01"}, {QString::fromStdString(code), rates}};
    response.set_content(QJsonDocument(body).toJson().toStdString(), "application/json");
    service.record({true, {}});
    return;
  }
  // Any other path counts as an unusable answer, so convert_currency expects the error text after
  // it.
  response.status = 404;
  response.set_content("<html><body>Not Found</body></html>", "text/html");
  service.record({false, {}});
}

// Translates by writing the text in capitals, in two segments as the real service does.
void translation_service(MoodyService &service, const httplib::Request &request,
                         httplib::Response &response) {
  // Kept in a variable because a refusal must be recorded with limiting set, which translate()
  // later uses to check the reason shown beside the output.
  const Mood mood = service.next_mood();
  if (!service.misbehave(mood, response)) {
    service.record({false, {}, mood == Mood::Refuse});
    return;
  }
  const QString translation = QString::fromStdString(request.get_param_value("q")).toUpper();
  // "hello" becomes "HELLO" and is sent as "HE" and "LLO". The record keeps the whole translation,
  // so the check passes only if the program joins the segments again.
  const qsizetype half = translation.size() / 2;
  const QJsonArray segments{
      QJsonArray{translation.left(half), QStringLiteral("x"), QJsonValue(), QJsonValue(), 10},
      QJsonArray{translation.mid(half), QStringLiteral("x"), QJsonValue(), QJsonValue(), 10}};
  const QJsonArray reply{segments, QJsonValue(), QStringLiteral("en")};
  response.set_content(QJsonDocument(reply).toJson(QJsonDocument::Compact).toStdString(),
                       "application/json");
  service.record({true, translation});
}

// ---------------------------------------------------------------------------
// The window's parts, as tables.

struct ConverterTab {
  // Plain pointers into string literals or into the names kept by converter_tabs(), which both
  // last for the whole program.
  const char *tab_key;
  const char *amount;
  const char *from;
  const char *to;
  const char *result;
  const char *error_key;
};

// The currency tab first, then every unit converter of the code's records,
// its widgets named by its prefix.
const std::vector<ConverterTab> &converter_tabs() {
  // A deque, because adding at its end leaves earlier strings where they are. In a vector, growth
  // would move them and the c_str() pointers already handed out could dangle. It is declared
  // before tabs because the lambda that fills tabs needs it.
  static std::deque<std::string> names;  // what the entries point into
  static const std::vector<ConverterTab> tabs = [] {
    std::vector<ConverterTab> all{
        {"currency", "amount_entry", "from_combo", "to_combo", "result_label", "conversion_error"}};
    for (const mirvola::UnitConverter &converter : mirvola::unit_converters()) {
      const std::string prefix = mirvola::widget_prefix(converter).toStdString();
      auto kept = [](std::string name) { return names.emplace_back(std::move(name)).c_str(); };
      // With the prefix "len" the widgets are "len_amount", "len_from", "len_to" and "len_result".
      // The unit converters share the error text "error", while the currency tab has one of its
      // own.
      all.push_back({kept(converter.key.toStdString()), kept(prefix + "_amount"),
                     kept(prefix + "_from"), kept(prefix + "_to"), kept(prefix + "_result"),
                     "error"});
    }
    return all;
  }();
  return tabs;
}

// Every widget attribute that must exist once, under its own name, on every screen.
const char *const kNamedWidgets[] = {
    "header",       "lang_label",   "lang_switcher", "tabview",     "calc_display",
    "history_text", "amount_entry", "from_combo",    "to_combo",    "result_label",
    "size_amount",  "size_from",    "size_to",       "size_result", "weight_amount",
    "weight_from",  "weight_to",    "weight_result", "len_amount",  "len_from",
    "len_to",       "len_result",   "vol_amount",    "vol_from",    "vol_to",
    "vol_result",   "time_amount",  "time_from",     "time_to",     "time_result",
    "temp_amount",  "temp_from",    "temp_to",       "temp_result", "speed_amount",
    "speed_from",   "speed_to",     "speed_result",  "trans_input", "from_lang",
    "to_lang",      "trans_output",
};

// Uses the program's own formatting, so the checks compare the display with the buffer behind it
// and do not judge the formatting itself.
QString shown_buffer(const QString &buffer) { return mirvola::display_text(buffer); }

// `text` as the keys a keyboard would send for it: control characters come
// with the key that makes them, other characters with the key of their
// capital; a surrogate pair is one key, a lone surrogate one too.
std::vector<std::pair<Qt::Key, QString>> key_events(const QString &text) {
  // Characters are looked up here first, since their codes are not the values of the Qt keys that
  // make them. A carriage return followed by a line feed gives two Return keys.
  static const std::map<char16_t, Qt::Key> kControlKeys{
      {u'\n', Qt::Key_Return},    {u'\r', Qt::Key_Return},   {u'\t', Qt::Key_Tab},
      {u'\b', Qt::Key_Backspace}, {u'\x1b', Qt::Key_Escape}, {u'\x7f', Qt::Key_Delete}};
  std::vector<std::pair<Qt::Key, QString>> events;
  for (qsizetype i = 0; i < text.size(); ++i) {
    // Tests i + 1 before reading the next character, so a high surrogate at the very end counts as
    // a lone one.
    const bool pair =
        i + 1 < text.size() && text[i].isHighSurrogate() && text[i + 1].isLowSurrogate();
    const QString typed = text.mid(i, pair ? 2 : 1);
    if (pair) ++i;
    const char32_t code_point = typed.toUcs4().value(0, 0);
    // Stays unknown for control characters outside the table and for surrogates, single or paired.
    // The event still carries the text, so a widget that goes by the text can insert it.
    Qt::Key key = Qt::Key_unknown;
    if (const auto control = kControlKeys.find(typed[0].unicode()); control != kControlKeys.end()) {
      key = control->second;
    } else if (code_point >= 0x20 && !typed[0].isSurrogate()) {
      // Qt's key codes for Latin letters and digits equal the code of the capital or the digit, so
      // "a" gives Qt::Key_A and "1" gives Qt::Key_1.
      key = static_cast<Qt::Key>(QChar::toUpper(code_point));
    }
    events.emplace_back(key, typed);
  }
  return events;
}

// Types `text` one key at a time, as a keyboard would send it (key_events).
void type_keys(QWidget *widget, const QString &text) {
  // Each event is a press and a release sent straight to the widget, so the typing does not depend
  // on which widget has the focus.
  for (const auto &[key, typed] : key_events(text)) {
    QTest::sendKeyEvent(QTest::Click, widget, key, typed, Qt::NoModifier);
  }
}

// True for an empty text as well, which translate() relies on when nothing follows the last
// answer.
bool only_spaces(QStringView text) {
  return std::all_of(text.begin(), text.end(), [](QChar c) { return c.isSpace(); });
}

// ---------------------------------------------------------------------------

class Monkey {
 public:
  // The services get the seed XORed with two different constants, so the three generators run
  // different sequences that all follow from the one seed. Members are built in the order of their
  // declaration: services first, then the servers that call them, then the window, which needs the
  // servers' addresses.
  explicit Monkey(unsigned long long seed)
      : random_(seed),
        rates_(seed ^ 0x5261746573ULL),
        translations_(seed ^ 0x5472616e73ULL),
        rate_server_([this](const httplib::Request &request, httplib::Response &response) {
          rate_service(rates_, request, response);
        }),
        translate_server_([this](const httplib::Request &request, httplib::Response &response) {
          translation_service(translations_, request, response);
        }),
        window_(mirvola::test_support::offline_endpoints(
            {.rate_service = rate_server_.base_url(),
             .translation_service = translate_server_.base_url()})),
        table_(mirvola::build_text_table()) {
    // Each key typed into a list starts a new search, however soon after the
    // last: the run must not depend on how fast the machine is.
    QApplication::setKeyboardInputInterval(0);
    // The window must be shown before the first check, and its first currency list must have had
    // its turn, because check_screen looks at that list too.
    window_.show();
    EXPECT_TRUE(mirvola::test_support::settle(window_));
    close_popups_and_old_screens();
    check_screen();  // the first screen counts as rebuilt: no snapshot before it
  }

  // The interval belongs to the whole application, so it is put back for the tests that run after
  // this one in the same process.
  ~Monkey() { QApplication::setKeyboardInputInterval(saved_keyboard_interval_); }
  Monkey(const Monkey &) = delete;
  Monkey &operator=(const Monkey &) = delete;

  void run(int actions) {
    using Action = void (Monkey::*)();
    struct Weighted {
      int weight;
      Action action;
    };
    // Weights are relative and add up to 96: a calculator key has 28 chances in 96, about 29%, and
    // a change to an unknown language 1 in 96.
    const Weighted kActions[] = {
        {28, &Monkey::press_calculator_key}, {24, &Monkey::type_somewhere},
        {8, &Monkey::choose_from_a_box},     {12, &Monkey::convert_units},
        {6, &Monkey::convert_currency},      {6, &Monkey::translate},
        {3, &Monkey::switch_through_list},   {2, &Monkey::change_language},
        {1, &Monkey::change_to_no_language}, {5, &Monkey::open_a_tab},
        {1, &Monkey::type_into_switcher},
    };
    std::vector<int> weights;
    for (const Weighted &entry : kActions) weights.push_back(entry.weight);
    std::discrete_distribution<std::size_t> choose(weights.begin(), weights.end());

    for (done_ = 0; done_ < actions; ++done_) {
      // Answers left from the previous action are thrown away, so the counts that
      // convert_currency, translate and after_rebuild take belong to the current action alone.
      rates_.take_answers();
      translations_.take_answers();
      before_ = snapshot();
      // An action that leaves this empty claims no output, and check_screen then holds the
      // results, the translation and the calculator to the snapshot.
      touched_.clear();
      (this->*kActions[choose(random_)].action)();
      // A rebuild's currency list comes after it.
      EXPECT_TRUE(mirvola::test_support::settle(window_));
      // Must come before check_screen: an old screen still waiting to be deleted would be found
      // beside the new one, and the snapshot's header pointer would not be null yet.
      close_popups_and_old_screens();
      check_screen();
      // A failed ASSERT returns only from the function it stands in, and an EXPECT goes on, so the
      // loop has to ask. Stopping here keeps the list of recent actions next to the one that
      // failed.
      if (::testing::Test::HasFailure()) {
        report_failure();
        return;
      }
    }

    std::cout << "outcomes:";
    for (const auto &[outcome, count] : seen_) std::cout << ' ' << outcome << '=' << count;
    std::cout << '\n';
    // A long run that never reached one of these paths tested less than it claims.
    if (actions >= 1000) {
      for (const char *outcome :
           {"unit result", "unit error", "currency result", "currency error", "translation",
            "translation error", "calculation", "calculation error", "new screen"}) {
        // Reading an outcome that never came up inserts it with a count of 0, so a missing one
        // fails here like any other.
        EXPECT_GT(seen_[outcome], 0) << outcome;
      }
    }
  }

 private:
  // What the checks compare against: the state before the current action.
  struct Snapshot {
    // A QPointer becomes null when its widget is deleted. The header is replaced with each new
    // screen, so a null here after an action means the screen was rebuilt.
    QPointer<QWidget> header;
    QString lang;
    QString buffer;
    QStringList history;
    QString display;
    QString output;
    std::map<QString, QString> results;  // by tab key
  };

  // ---- helpers

  QString text(const char *key) const { return text_in(window_.current_lang, key); }
  // text() passes the language current at the moment of the call, so after a change of language it
  // gives the new wording and not the one in the snapshot.
  QString text_in(const QString &lang, const char *key) const {
    return mirvola::text_of(table_, lang, QString::fromLatin1(key));
  }

  // Keeps the last 12 entries; the thirteenth pushes out the oldest. One action can log twice, for
  // instance a typed amount and the conversion after it, and both entries carry the same number.
  void log(std::string what) {
    recent_.push_back("#" + std::to_string(done_) + " " + std::move(what));
    if (trace_) std::cerr << recent_.back() << '\n';
    if (recent_.size() > 12) recent_.pop_front();
  }

  // Runs `action` from inside the event loop, as a user's click runs in the
  // program: a screen replaced meanwhile is deleted only once control is back.
  static void as_user_event(const std::function<void()> &action) {
    // The call returns only after the action has run, which is why callers may capture their local
    // variables by reference. The timer is bound to the loop and fires once exec() has started.
    QEventLoop loop;
    QTimer::singleShot(0, &loop, [&] {
      action();
      loop.quit();
    });
    loop.exec();
  }

  void close_popups_and_old_screens() {
    // A popup left open (a box's list) is closed as a user would with Escape.
    while (QWidget *popup = QApplication::activePopupWidget()) {
      // Escape may close one popup and leave another active, so the loop asks again each time. If
      // the same popup is still active it is closed directly, as otherwise the loop might never
      // end.
      QTest::keyClick(popup, Qt::Key_Escape);
      if (QApplication::activePopupWidget() == popup) popup->close();
    }
    // Asks for deferred deletions by name, so widgets given to deleteLater are gone on return and
    // not at some later turn of the event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  // The values stand in the order of the Snapshot fields. They are copies, apart from the header
  // pointer, so later changes in the window do not reach them.
  Snapshot snapshot() const {
    Snapshot state{named<QLabel>(window_, "header"),
                   window_.current_lang,
                   window_.current,
                   window_.history_lines,
                   named<QLineEdit>(window_, "calc_display")->text(),
                   named<QPlainTextEdit>(window_, "trans_output")->toPlainText(),
                   {}};
    for (const ConverterTab &tab : converter_tabs()) {
      state.results[QString::fromLatin1(tab.tab_key)] = named<QLabel>(window_, tab.result)->text();
    }
    return state;
  }

  // Also true for the empty snapshot the constructor starts with, so the first screen is checked
  // as a new one.
  bool rebuilt() const { return before_.header.isNull(); }

  void open_tab(const QString &tab_key) {
    // Tabs stand in the order of their keys.
    const int index = static_cast<int>(window_.tab_keys.indexOf(tab_key));
    // indexOf gives -1 for an unknown key. The assertion leaves only open_tab; the calling action
    // goes on, and run stops after its checks.
    ASSERT_GE(index, 0) << tab_key.toStdString();
    ASSERT_EQ(named<QTabWidget>(window_, "tabview")->tabText(index),
              window_.tab_names.value(tab_key));
    // A click on the tab bar, as a user would make it, and not setCurrentIndex. The check after it
    // catches a click that landed elsewhere.
    QTabBar *bar = named<QTabWidget>(window_, "tabview")->tabBar();
    as_user_event(
        [&] { QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center()); });
    EXPECT_EQ(named<QTabWidget>(window_, "tabview")->currentIndex(), index)
        << "tab click missed " << tab_key.toStdString();
  }

  // Clicks `button` and confirms the click reached it.
  void click(QAbstractButton *button, const std::string &what) {
    ASSERT_NE(button, nullptr) << what;
    // Counts the clicked signal, because a click on a disabled or covered button would otherwise
    // pass unnoticed and leave the later checks looking at old output.
    int clicks = 0;
    const auto connection =
        QObject::connect(button, &QAbstractButton::clicked, [&clicks] { ++clicks; });
    QPointer<QAbstractButton> alive(button);
    as_user_event([&] { QTest::mouseClick(button, Qt::LeftButton); });
    // The click may have led to the button's deletion, which ends the connection too. If the
    // button still lives, the connection must go before this function returns, because its lambda
    // refers to the local counter.
    if (alive) QObject::disconnect(connection);
    EXPECT_EQ(clicks, 1) << "click missed " << what;
  }

  // Replaces the text of a line edit, key by key or pasted in one piece.
  void enter_text(QLineEdit *edit, const QString &text, bool keyed) {
    as_user_event([&] {
      if (keyed) {
        edit->selectAll();
        // Delete over the whole selection empties an ordinary field. The calculator display
        // handles the key itself, and check_typed_calculation counts on that.
        QTest::keyClick(edit, Qt::Key_Delete);
        type_keys(edit, text);
      } else if (!edit->isReadOnly()) {
        // A user's paste changes nothing in a read-only field, so this branch leaves such a field
        // alone.
        edit->selectAll();
        edit->insert(text);  // a paste over the selection
      }
    });
  }

  void enter_text(QPlainTextEdit *edit, const QString &text, bool keyed) {
    as_user_event([&] {
      if (keyed) {
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        type_keys(edit, text);
      } else {
        edit->selectAll();
        edit->insertPlainText(text);
      }
    });
  }

  // ---- actions

  void press_calculator_key() {
    touched_ = QStringLiteral("calculator");
    open_tab(touched_);
    const auto keys =
        named<QTabWidget>(window_, "tabview")
            ->findChildren<QPushButton *>(QRegularExpression(QStringLiteral("^calc_key_")));
    // Catches a missing or doubled key before one is picked, so a gap in the keypad fails at once
    // instead of making some captions silently unreachable.
    ASSERT_EQ(keys.size(), 19);
    // "=" and "C" less often, so that expressions grow.
    QPushButton *key = keys[pick(random_, keys.size())];
    if (key->text() == u"C" && chance(random_, 0.7)) key = keys[pick(random_, keys.size())];
    // After an error a user mostly starts again.
    if (window_.current.startsWith(text("error")) && chance(random_, 0.6)) {
      key = named<QTabWidget>(window_, "tabview")
                ->findChild<QPushButton *>(QStringLiteral("calc_key_clear"));
    }
    const QString caption = key->text();
    log("calculator key " + printable_text(caption) + " on buffer " +
        printable_text(window_.current));
    // A character refused while typing stays in the expression and holds "=" back.
    const bool gap = !window_.calc_refused.isEmpty();
    click(key, "calculator key " + printable_text(caption));

    const QString &before = before_.buffer;
    const QString &after = window_.current;
    const QStringList &history = window_.history_lines;
    if (caption == u"C") {
      EXPECT_EQ(after, "");
    } else if (caption == u"\u2190") {
      QString expected = before;
      // Removes one character as the user sees it: two units when the buffer ends in a surrogate
      // pair, one otherwise, and none when it is empty, so the key does nothing on an empty
      // buffer.
      const qsizetype n = expected.size();
      expected.chop(n >= 2 && expected[n - 1].isLowSurrogate() && expected[n - 2].isHighSurrogate()
                        ? 2
                        : (n > 0 ? 1 : 0));
      EXPECT_EQ(after, expected);
    } else if (caption == u"=" && gap) {
      EXPECT_EQ(after, before) << "\"=\" computes nothing while a refused character is in view";
    } else if (caption == u"=") {
      // A line added to the history is what tells success from failure. For a buffer "2+3" that
      // gives 5, the new line must read "2+3 = 5"; on failure the history stays and the buffer
      // holds the error text.
      ++seen_[history.size() > before_.history.size() ? "calculation" : "calculation error"];
      if (history.size() == before_.history.size() + 1) {
        EXPECT_EQ(history.last(), before + QStringLiteral(" = ") + after);
        EXPECT_NE(after, text("error"));
      } else {
        EXPECT_EQ(history.size(), before_.history.size());
        EXPECT_EQ(after, text("error")) << "buffer was " << printable_text(before);
      }
    } else if (caption == u"%") {
      // Either the key had nothing to act on and the buffer stayed, or what remains must still
      // read as a number. The value itself is not checked here.
      EXPECT_TRUE(after == before || mirvola::parse_number_syntax(after))
          << printable_text(before) << " -> " << printable_text(after);
    } else {
      // The remaining keys append their caption unchanged, whatever the buffer held.
      EXPECT_EQ(after, before + caption);
    }
    if (caption != u"=") {
      EXPECT_EQ(history, before_.history) << "only = adds history";
    }
    EXPECT_EQ(named<QLineEdit>(window_, "calc_display")->text(), shown_buffer(after));
  }

  // Mostly what fits the field, often anything at all.
  QString text_for(QWidget *field) {
    if (auto *box = qobject_cast<QComboBox *>(field); box && box->count() > 0) {
      const QString item = box->itemText(static_cast<int>(pick(random_, box->count())));
      // Half the texts for a box are an entry of its list. One in five of the rest is a near miss,
      // in capitals or with a space at the end, which makes 10% overall; the other 40% are random
      // texts.
      if (chance(random_, 0.5)) return item;
      if (chance(random_, 0.2)) return chance(random_, 0.5) ? item.toUpper() : item + u' ';
    } else if (qobject_cast<QPlainTextEdit *>(field)) {
      static const QStringList sentences{"Hello world", "Good morning.\nHow are you?",
                                         "  Padded text\t", "Ünïcødé and 数字 123"};
      if (chance(random_, 0.4)) return sentences[pick(random_, sentences.size())];
    } else if (auto *edit = qobject_cast<QLineEdit *>(field); edit && !edit->isReadOnly()) {
      if (chance(random_, 0.45)) return plain_number(random_);
    }
    return random_text(random_);
  }

  void type_somewhere() {
    // Collected anew each time, because a rebuild replaces the widgets and pointers kept from an
    // earlier action could dangle.
    std::vector<std::pair<QString, QWidget *>> fields;  // tab key, field
    for (const ConverterTab &tab : converter_tabs()) {
      const QString key = QString::fromLatin1(tab.tab_key);
      fields.emplace_back(key, named<QLineEdit>(window_, tab.amount));
      fields.emplace_back(key, named<QComboBox>(window_, tab.from));
      fields.emplace_back(key, named<QComboBox>(window_, tab.to));
    }
    const QString translator = QStringLiteral("translator");
    for (QWidget *field : std::initializer_list<QWidget *>{
             named<QPlainTextEdit>(window_, "trans_input"),
             named<QPlainTextEdit>(window_, "trans_output"), named<QComboBox>(window_, "from_lang"),
             named<QComboBox>(window_, "to_lang")}) {
      fields.emplace_back(translator, field);
    }
    // The display is read-only: a paste changes nothing, typed keys press the
    // calculator's keys.
    fields.emplace_back(QStringLiteral("calculator"), named<QLineEdit>(window_, "calc_display"));

    const auto &[tab_key, field] = fields[pick(random_, fields.size())];
    const QString text = text_for(field);
    // Long texts are pasted, as sending thousands of single keys would take too long. For those
    // the second condition is not evaluated and no draw is made.
    const bool keyed = text.size() <= 64 && chance(random_, 0.5);
    log("type " + printable_text(text) + (keyed ? " (keys)" : " (paste)") + " into " +
        field->objectName().toStdString());
    open_tab(tab_key);
    // Return typed into a converter's value field converts, as its button does.
    const bool converts = keyed && (text.contains(u'\n') || text.contains(u'\r')) &&
                          qobject_cast<QLineEdit *>(field) &&
                          !qobject_cast<QLineEdit *>(field)->isReadOnly();
    // A value longer than any number shows the converter's error text at once.
    const bool overlong = qobject_cast<QLineEdit *>(field) &&
                          !qobject_cast<QLineEdit *>(field)->isReadOnly() &&
                          text.size() > mirvola::kAmountMaxLength;
    // A unit converter's result follows its value and units as they change;
    // the currency converter's waits for a press.
    const bool live = tab_key != QLatin1String("currency") &&
                      tab_key != QLatin1String("translator") &&
                      tab_key != QLatin1String("calculator");
    // Lets the result of this tab change in check_screen. The other fields leave touched_ empty
    // here, so typing into a currency box, for example, must not alter the currency result.
    if (converts || overlong || live) touched_ = tab_key;
    // A read-only field takes typed keys only (enter_text).
    const bool calculates = field == named<QLineEdit>(window_, "calc_display");
    if (auto *box = qobject_cast<QPlainTextEdit *>(field)) {
      enter_text(box, text, keyed);
    } else if (auto *combo = qobject_cast<QComboBox *>(field)) {
      // An editable box is typed into through its line edit, which receives the keys and the
      // pasted text.
      enter_text(combo->lineEdit(), text, keyed);
    } else {
      auto *edit = qobject_cast<QLineEdit *>(field);
      enter_text(edit, text, keyed || edit->isReadOnly());
    }
    // The test itself wrote into the output here, so the snapshot takes over the new text;
    // otherwise check_screen would report it as a stray change.
    if (field == named<QPlainTextEdit>(window_, "trans_output"))
      before_.output = named<QPlainTextEdit>(window_, "trans_output")->toPlainText();
    if (calculates) check_typed_calculation(text);
  }

  // Keys typed into the display (after the Delete that clears the field,
  // which is "C" there) act as the calculator keys they stand for, through
  // the same session as clicks.
  void check_typed_calculation(const QString &text) {
    // Works out the expected state by feeding the same keys to the session functions, starting
    // from an empty buffer, and then compares the window with it.
    touched_ = QStringLiteral("calculator");
    QString buffer;
    QList<qsizetype> refused;  // the Delete before was "C"
    QStringList history = before_.history;
    for (const auto &[key, typed] : key_events(text)) {
      const auto input = mirvola::keys_for_key_press(key, Qt::NoModifier, typed);
      // Keys the calculator has no use for give no value and leave the expected state as it is.
      if (!input) continue;
      // A key press comes back either as captions to press or, when there are none, as text to
      // type. Both branches take the buffer so far and the refused positions, because each key
      // acts on what the one before it left.
      const mirvola::KeyEffect effect =
          input->captions.isEmpty()
              ? mirvola::type_text(buffer, input->typed, this->text("error"), refused)
              : mirvola::press_keys(buffer, input->captions, this->text("error"), refused);
      buffer = effect.buffer;
      refused = effect.refused;
      history << effect.history_lines;
    }
    if (history.size() > before_.history.size()) ++seen_["typed calculation"];
    EXPECT_EQ(window_.current, buffer) << "typed " << printable_text(text);
    EXPECT_EQ(window_.calc_refused, refused);
    EXPECT_EQ(window_.history_lines, history);
    EXPECT_EQ(named<QLineEdit>(window_, "calc_display")->text(), shown_buffer(buffer));
  }

  // Chooses by setCurrentIndex, which tests what follows a choice. Opening the list itself is left
  // to switch_through_list.
  void choose_from_a_box() {
    std::vector<std::pair<QString, QComboBox *>> boxes;
    for (const ConverterTab &tab : converter_tabs()) {
      boxes.emplace_back(QString::fromLatin1(tab.tab_key), named<QComboBox>(window_, tab.from));
      boxes.emplace_back(QString::fromLatin1(tab.tab_key), named<QComboBox>(window_, tab.to));
    }
    boxes.emplace_back(QStringLiteral("translator"), named<QComboBox>(window_, "from_lang"));
    boxes.emplace_back(QStringLiteral("translator"), named<QComboBox>(window_, "to_lang"));
    const auto &[tab_key, box] = boxes[pick(random_, boxes.size())];
    // pick needs at least one entry, so an empty box must stop the action here.
    ASSERT_GT(box->count(), 0) << box->objectName().toStdString();
    const int index = static_cast<int>(pick(random_, box->count()));
    log("choose item " + std::to_string(index) + " of " + box->objectName().toStdString());
    open_tab(tab_key);
    as_user_event([&] { box->setCurrentIndex(index); });
    EXPECT_EQ(box->currentText(), box->itemText(index));
    // A unit converter's result follows its units.
    if (tab_key != QLatin1String("currency") && tab_key != QLatin1String("translator")) {
      touched_ = tab_key;
    }
  }

  // Half the time a user types an amount right before pressing convert.
  void maybe_type_amount(const ConverterTab &tab) {
    // In the other half the field keeps what earlier actions left in it, which may be empty or any
    // odd text.
    if (!chance(random_, 0.5)) return;
    const QString amount = plain_number(random_);
    log("type " + printable_text(amount) + " into " +
        named<QLineEdit>(window_, tab.amount)->objectName().toStdString());
    open_tab(QString::fromLatin1(tab.tab_key));
    enter_text(named<QLineEdit>(window_, tab.amount), amount, chance(random_, 0.5));
  }

  void convert_units() {
    // Picks from index 1 onwards, since index 0 is the currency tab, which convert_currency
    // handles.
    const ConverterTab &tab = converter_tabs()[1 + pick(random_, converter_tabs().size() - 1)];
    maybe_type_amount(tab);
    log(std::string("convert ") + tab.tab_key + " " +
        printable_text(named<QLineEdit>(window_, tab.amount)->text()) + " from " +
        printable_text(named<QComboBox>(window_, tab.from)->currentText()) + " to " +
        printable_text(named<QComboBox>(window_, tab.to)->currentText()));
    press_convert(tab);
    const QString shown = named<QLabel>(window_, tab.result)->text();
    EXPECT_TRUE(shown == text("error") || shown.startsWith(text("result") + u' '))
        << tab.tab_key << " shows " << printable_text(shown);
    // The built label is the word for the result and one space, and it would pass the check before
    // this one, so a press that did nothing has to be ruled out separately.
    EXPECT_NE(shown, text("result") + u' ') << "a press leaves the label as built";
    ++seen_[shown == text("error") ? "unit error" : "unit result"];
  }

  void convert_currency() {
    const ConverterTab &tab = converter_tabs()[0];
    maybe_type_amount(tab);
    log("convert currency " + printable_text(named<QLineEdit>(window_, "amount_entry")->text()) +
        " from " + printable_text(named<QComboBox>(window_, "from_combo")->currentText()) + " to " +
        printable_text(named<QComboBox>(window_, "to_combo")->currentText()));
    press_convert(tab);
    const QString shown = named<QLabel>(window_, "result_label")->text();
    const std::vector<Answer> answers = rates_.take_answers();
    // No answer at all is allowed, since a press need not send a request. More than one would mean
    // a doubled press or a repeated request.
    EXPECT_LE(answers.size(), 1u) << "one press, one rates request";
    const bool refused = !answers.empty() && !answers.back().usable;
    ++seen_[shown == text("conversion_error") ? "currency error" : "currency result"];
    // A failed request has just one right outcome. Without one, the result depends on the amount
    // and the boxes, so either text may appear.
    if (refused) {
      EXPECT_EQ(shown, text("conversion_error")) << "after a failed rates request";
    } else {
      EXPECT_TRUE(shown == text("conversion_error") || shown.startsWith(text("result") + u' '))
          << "currency shows " << printable_text(shown);
      EXPECT_NE(shown, text("result") + u' ') << "a press leaves the label as built";
    }
  }

  void press_convert(const ConverterTab &tab) {
    // Set before the click, so that check_screen allows this tab's label to differ from the
    // snapshot.
    touched_ = QString::fromLatin1(tab.tab_key);
    open_tab(touched_);
    // Takes the first button in the amount field's parent; the check of its caption confirms that
    // it is the convert button.
    auto *button =
        named<QLineEdit>(window_, tab.amount)->parentWidget()->findChild<QPushButton *>();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text(), text("convert"));
    click(button, std::string("convert on ") + tab.tab_key);
    EXPECT_TRUE(mirvola::test_support::settle(window_));
  }

  void translate() {
    if (chance(random_, 0.4)) {
      const QString typed = text_for(named<QPlainTextEdit>(window_, "trans_input"));
      log("type " + printable_text(typed) + " into trans_input");
      open_tab(QStringLiteral("translator"));
      enter_text(named<QPlainTextEdit>(window_, "trans_input"), typed,
                 typed.size() <= 64 && chance(random_, 0.5));
    }
    // Read back from the widget, because what was typed and what the field holds can differ: among
    // the keys may be Delete or Backspace.
    const QString source = named<QPlainTextEdit>(window_, "trans_input")->toPlainText();
    log("translate " + printable_text(source) + " from " +
        printable_text(named<QComboBox>(window_, "from_lang")->currentText()) + " to " +
        printable_text(named<QComboBox>(window_, "to_lang")->currentText()));
    touched_ = QStringLiteral("translator");
    open_tab(touched_);
    auto *button = named<QTabWidget>(window_, "tabview")
                       ->findChild<QPushButton *>(QStringLiteral("translate_button"));
    click(button, "translate");
    EXPECT_TRUE(mirvola::test_support::settle(window_));

    const QString output = named<QPlainTextEdit>(window_, "trans_output")->toPlainText();
    const std::vector<Answer> answers = translations_.take_answers();
    // Blank input must send nothing and leave the old output in place. The snapshot serves for
    // that comparison.
    if (source.trimmed().isEmpty()) {
      EXPECT_EQ(output, before_.output) << "nothing to translate";
      EXPECT_TRUE(answers.empty());
      return;
    }
    // all_of is true for an empty list, so the branch below asks for empty answers separately:
    // text to translate but no request must show the error too.
    const bool all_usable = std::all_of(answers.begin(), answers.end(),
                                        [](const Answer &answer) { return answer.usable; });
    ++seen_[output.startsWith(text("translation_error")) ? "translation error" : "translation"];
    if (answers.empty() || !all_usable) {
      // The client stops at the first piece that fails: the last answer.
      const bool limiting = !answers.empty() && answers.back().limiting;
      EXPECT_EQ(output, text("translation_error"))
          << answers.size() << " requests, all usable: " << all_usable;
      if (limiting) {
        // The reason line is checked only for a refusal; for a dropped or garbage reply just the
        // error text is required.
        EXPECT_EQ(named<QLabel>(window_, "trans_reason")->text(),
                  mirvola::failure_line(window_.current_lang, mirvola::FetchFailure::RateLimited));
      }
      return;
    }
    if (output == text("translation_error")) {
      ADD_FAILURE() << "every request was answered, yet the output is the error text";
      return;
    }
    // The translation: every answer in order, with only white space around them.
    qsizetype position = 0;
    // Walks the output answer by answer. With answers "HELLO." and "BYE" and the output
    // "HELLO.\nBYE", the position goes from 0 to 6, over the line break to 7 and on to 10, the
    // end.
    for (const Answer &answer : answers) {
      while (position < output.size() && output[position].isSpace()) ++position;
      // mid() gives a shorter text near the end instead of failing, so a missing piece shows up as
      // a difference. The assertion stops the walk, as later positions would mean nothing.
      ASSERT_EQ(output.mid(position, answer.translation.size()), answer.translation)
          << "at " << position << " of " << printable_text(output);
      position += answer.translation.size();
    }
    EXPECT_TRUE(only_spaces(QStringView(output).mid(position))) << printable_text(output);
  }

  void switch_through_list() {
    QComboBox *switcher = named<QComboBox>(window_, "lang_switcher");
    const int index = static_cast<int>(pick(random_, switcher->count()));
    const bool by_mouse = chance(random_, 0.5);
    // Copied before the list is used, since the choice replaces the screen.
    const QString code = window_.language_names.at(index).second;
    log("switch to " + switcher->itemText(index).toStdString() +
        (by_mouse ? " (list, mouse)" : " (list, keys)"));
    as_user_event([&] {
      switcher->showPopup();
      QAbstractItemView *list = switcher->view();
      const QModelIndex item = list->model()->index(index, 0);
      if (by_mouse) {
        const QPoint centre = list->visualRect(item).center();
        QTest::mouseMove(list->viewport(), centre);
        // Makes the row current explicitly, so the choice does not depend on whether the mouse
        // move before it had already done so.
        list->setCurrentIndex(item);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, centre);
      } else {
        // The sign gives the direction: from row 4 to row 1 it is -3, so Up is pressed three
        // times. With 0 only Return is pressed, and even this choice of the current language must
        // rebuild the screen.
        const int steps = index - switcher->currentIndex();
        for (int i = 0; i < std::abs(steps); ++i) {
          QTest::keyClick(list, steps > 0 ? Qt::Key_Down : Qt::Key_Up);
        }
        QTest::keyClick(list, Qt::Key_Return);
      }
    });
    // run does this as well, but rebuilt() is asked just below and needs the old header deleted by
    // then.
    close_popups_and_old_screens();
    EXPECT_EQ(window_.current_lang, code);
    EXPECT_TRUE(rebuilt()) << "a choice in the list rebuilds the screen";
  }

  void change_language() {
    // Picks one of the first six entries, so language_names must hold at least that many. The
    // language may be the current one; only the resulting code is checked here.
    const auto &[name, code] = window_.language_names.at(pick(random_, 6));
    log("change_language(" + name.toStdString() + ")");
    as_user_event([&] { window_.change_language(name); });
    EXPECT_EQ(window_.current_lang, code);
  }

  void change_to_no_language() {
    // Most of these are near misses of a language name: wrong case, a space before or after, a
    // code in place of a name, or a NUL at the end. A lookup that trims or ignores case would
    // accept some of them and fail the check.
    static const QStringList names{QString(),
                                   QStringLiteral("english"),
                                   QStringLiteral("Klingon"),
                                   QStringLiteral(" English"),
                                   QStringLiteral("en"),
                                   QStringLiteral("中文 "),
                                   QStringLiteral("Deutsch") + QChar(0),
                                   QString(QChar(0xd800))};
    const QString name = names[pick(random_, names.size())];
    log("change_language(" + printable_text(name) + ")");
    as_user_event([&] { window_.change_language(name); });
    EXPECT_EQ(window_.current_lang, before_.lang);
  }

  void open_a_tab() {
    // touched_ stays empty, so opening a tab must leave the outputs and the calculator as they
    // were.
    const QString key = window_.tab_keys[pick(random_, window_.tab_keys.size())];
    log("open tab " + key.toStdString());
    open_tab(key);
  }

  // The switcher cannot be edited; a key still searches its list. One key per
  // action: keys a few milliseconds apart would join one search, or not.
  void type_into_switcher() {
    // No outcome is asserted here, because a key may or may not find a language. check_screen
    // still requires that a changed language comes with a new screen and that the switcher shows
    // its name.
    static const QStringList texts{"D", "f", "E", "\u0420", "\u4e2d", "z", " ", "\n"};
    const QString typed = texts[pick(random_, texts.size())];
    log("type " + printable_text(typed) + " into lang_switcher");
    as_user_event([&] { type_keys(named<QComboBox>(window_, "lang_switcher"), typed); });
  }

  // ---- invariants

  // Resets every output that a rebuild starts afresh, and checks the lists.
  void after_rebuild() {
    const std::vector<Answer> answers = rates_.take_answers();
    const QStringList fallback = mirvola::currency_fallback_of(table_, window_.current_lang);
    // The last answer counts, as a rebuild asks for the currency list after whatever the action
    // itself requested. Once set, the flag stays for the rest of the run.
    if (!answers.empty() && answers.back().usable) list_served_ = true;
    if (list_served_) {
      // A list the service gave in this run stays when a later request fails.
      EXPECT_EQ(window_.curr_list, served_currency_entries());
    } else {
      EXPECT_EQ(window_.curr_list, fallback) << "after an unusable currency list";
    }
    EXPECT_EQ(named<QLineEdit>(window_, "calc_display")->text(), shown_buffer(window_.current))
        << "the display shows the kept buffer";
    // Unlike the calculator's buffer, the translation, the amounts and the result labels do not
    // carry over to a new screen.
    EXPECT_EQ(named<QPlainTextEdit>(window_, "trans_output")->toPlainText(), "");
    for (const ConverterTab &tab : converter_tabs()) {
      EXPECT_EQ(named<QLabel>(window_, tab.result)->text(), text("result") + u' ') << tab.tab_key;
      EXPECT_EQ(named<QLineEdit>(window_, tab.amount)->text(), "") << tab.tab_key;
    }
  }

  void check_screen() {
    const QString lang = window_.current_lang;
    const auto display_name =
        std::find_if(window_.language_names.begin(), window_.language_names.end(),
                     [&](const auto &entry) { return entry.second == lang; });
    ASSERT_NE(display_name, window_.language_names.end()) << lang.toStdString();

    // One screen, whole.
    for (const char *name : kNamedWidgets) {
      // Zero means a widget is missing; two mean that a replaced screen is still there or was
      // built twice.
      ASSERT_EQ(window_.findChildren<QWidget *>(QString::fromLatin1(name)).size(), 1) << name;
    }
    ASSERT_EQ(window_.findChildren<QFrame *>(QStringLiteral("lang_frame")).size(), 1);
    ASSERT_EQ(window_.findChildren<QTabWidget *>().size(), 1);
    EXPECT_EQ(named<QLabel>(window_, "header")->text(), text_in(lang, "app_title"));
    EXPECT_EQ(named<QLabel>(window_, "lang_label")->text(), text_in(lang, "language"));
    EXPECT_EQ(named<QComboBox>(window_, "lang_switcher")->currentText(), display_name->first);

    const mirvola::TabNames &names = mirvola::tab_names_of(table_, lang);
    // Both sizes are asserted before the loop, because names[i] is read by the index of the tab.
    ASSERT_EQ(named<QTabWidget>(window_, "tabview")->count(), window_.tab_keys.size());
    ASSERT_EQ(names.size(), std::size_t(window_.tab_keys.size()));
    for (int i = 0; i < int(names.size()); ++i) {
      EXPECT_EQ(named<QTabWidget>(window_, "tabview")->tabText(i), names[i].second) << "tab " << i;
    }

    for (QWidget *top_level : QApplication::topLevelWidgets()) {
      bool inside = false;
      // Climbs from the widget through its parents until it meets the window. The walk starts at
      // the widget itself, so the window counts as inside, while a popup or dialog without that
      // parent is reported.
      for (const QObject *o = top_level; o && !inside; o = o->parent()) inside = o == &window_;
      EXPECT_TRUE(inside) << "stray top-level " << top_level->metaObject()->className();
    }

    // The calculator's state outlives every screen; its history only grows.
    const QStringList &history = window_.history_lines;
    // Asserted first, so that the old lines can be compared as a prefix and the loop below starts
    // at the first new one.
    ASSERT_GE(history.size(), before_.history.size());
    EXPECT_EQ(history.mid(0, before_.history.size()), before_.history);
    // A line such as "2+3 = 5" must split into exactly two non-empty sides without spaces. A
    // refused or half-typed expression that reached the history would show up here.
    for (qsizetype i = before_.history.size(); i < history.size(); ++i) {
      const QStringList sides = history[i].split(QStringLiteral(" = "));
      EXPECT_TRUE(sides.size() == 2 && !sides[0].isEmpty() && !sides[1].isEmpty() &&
                  !sides[0].contains(u' ') && !sides[1].contains(u' '))
          << "history line " << printable_text(history[i]);
    }
    EXPECT_EQ(named<QPlainTextEdit>(window_, "history_text")->toPlainText(), history.join(u'\n'));

    // A new screen starts its outputs afresh, so comparing them with the snapshot would fail.
    // after_rebuild checks them against their starting values instead.
    if (rebuilt()) {
      ++seen_["new screen"];
      after_rebuild();
      return;
    }
    EXPECT_EQ(lang, before_.lang) << "the language changed without a new screen";
    // Typing into the display and pressing its keys both set touched_, and those actions check the
    // new buffer themselves.
    if (touched_ != QLatin1String("calculator")) {
      EXPECT_EQ(window_.current, before_.buffer);
      EXPECT_EQ(named<QLineEdit>(window_, "calc_display")->text(), before_.display);
    }

    // Outputs: each converter's label says what a converter may say, and only
    // the pressed one changed.
    for (const ConverterTab &tab : converter_tabs()) {
      const QString shown = named<QLabel>(window_, tab.result)->text();
      EXPECT_TRUE(shown == text(tab.error_key) || shown.startsWith(text("result") + u' '))
          << tab.tab_key << " shows " << printable_text(shown);
      // The wording is checked for all converters, but staying unchanged is required only of those
      // the action did not touch. That catches a result written to the wrong tab.
      if (touched_ != QLatin1String(tab.tab_key)) {
        EXPECT_EQ(shown, before_.results[QString::fromLatin1(tab.tab_key)])
            << tab.tab_key << " changed by " << recent_.back();
      }
    }
    if (touched_ != QLatin1String("translator")) {
      EXPECT_EQ(named<QPlainTextEdit>(window_, "trans_output")->toPlainText(), before_.output)
          << "output changed by " << recent_.back();
    }
  }

  void report_failure() {
    // The seed is read from the environment again, by the same function the test used to start the
    // run, so both give the same number while the variable stays the same.
    std::cerr << "monkey stopped after a failure; seed " << seed_from_environment()
              << ", last actions:\n";
    for (const std::string &line : recent_) std::cerr << "  " << line << '\n';
  }

  // The order of these members matters: they are destroyed from the bottom up, so the window goes
  // first, then the servers it talks to, and last the services that the servers' handlers use.
  Random random_;
  MoodyService rates_;
  MoodyService translations_;
  LoopbackServer rate_server_;
  LoopbackServer translate_server_;
  Mirvola window_;
  const mirvola::TextTable table_;
  Snapshot before_;
  bool list_served_ = false;         // the service gave its currency list in this run
  QString touched_;                  // the tab whose button the current action pressed
  std::map<std::string, int> seen_;  // how often each kind of outcome came up
  std::deque<std::string> recent_{"start"};
  int done_ = 0;
  // Read when the members are initialised, before the constructor's body sets the interval to 0,
  // so it holds the value to restore.
  const int saved_keyboard_interval_ = QApplication::keyboardInputInterval();
  // MIRVOLA_MONKEY_TRACE=1 prints every action as it happens.
  const bool trace_ = qEnvironmentVariableIntValue("MIRVOLA_MONKEY_TRACE") == 1;
};

TEST(Monkey, RandomActionsKeepTheScreenWholeAndTheOutputsTruthful) {
  const unsigned long long seed = seed_from_environment();
  const int actions = actions_from_environment();
  std::cout << "monkey seed " << seed << " (MIRVOLA_MONKEY_SEED), " << actions << " actions\n";
  RecordProperty("seed", std::to_string(seed));
  // The offscreen platform and font fallback warn at every popup and odd
  // script; thousands of those would bury a failure's report.
  struct QuietQt {
    // Declared before the Monkey and so destroyed after it, which keeps the filter in place while
    // the window is built, used and torn down. The old handler returns however the test ends.
    QuietQt() : previous(qInstallMessageHandler(only_critical)) {}
    ~QuietQt() { qInstallMessageHandler(previous); }
    // Static because Qt takes a plain function pointer, which cannot carry an object.
    static void only_critical(QtMsgType type, const QMessageLogContext &, const QString &message) {
      if (type == QtCriticalMsg || type == QtFatalMsg) std::cerr << message.toStdString() << '\n';
    }
    QtMessageHandler previous;
  } quiet;
  Monkey monkey(seed);
  monkey.run(actions);
}

}  // namespace
