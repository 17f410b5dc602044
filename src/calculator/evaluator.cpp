#include "calculator/evaluator.h"

#include <charconv>
#include <cstdint>
#include <limits>
#include <string>
#include <variant>
#include <vector>

#include "calculator/arithmetic.h"
#include "calculator/key_captions.h"
#include "numbers/number_text.h"

// Three stages: the text becomes tokens, the tokens become a postfix program
// (shunting-yard, so nesting costs heap, never stack), and the program runs on
// a value stack. Every stage is linear in the length of the text.

namespace mirvola {

namespace {

using key_caption::kDivide;
using key_caption::kTimes;

enum class TokenKind : uint8_t { Number, Plus, Minus, Times, Divide, FloorDivide, Power };

struct Token {
  TokenKind kind;
  bool small = false;  // for TokenKind::Number: which of the two lists holds it
  // For TokenKind::Number: index into Tokens::small_literals or Tokens::literals.
  uint32_t literal = 0;
};

// A literal as read: integers that fit a machine word stay one until they are
// used, so that the many short bases and exponents of a long text allocate nothing.
using Literal = std::variant<unsigned long, Number>;

// Tokens stay small so that long texts cost little memory; the literals' values
// are kept apart.
struct Tokens {
  std::vector<Token> tokens;
  std::vector<unsigned long> small_literals;
  std::vector<Number> literals;
};

bool is_digit(char16_t c) { return c >= u'0' && c <= u'9'; }

// An integer literal of more digits than this is beyond the bound in any case,
// so it is refused before it is read: integers below 2^kMaxIntegerBits have at
// most floor(kMaxIntegerBits * log10(2)) + 1 digits, and 30103 / 100000 is just
// above log10(2).
constexpr size_t kMaxIntegerLiteralDigits = kMaxIntegerBits * 30103 / 100000 + 1;

// Reads the number starting at `pos` (a digit, or a point before a digit) and
// moves `pos` past it.
std::optional<Literal> read_number(const QString &text, qsizetype &pos) {
  const qsizetype n = text.size();
  const qsizetype start = pos;
  std::string ascii;
  bool is_double = false;
  while (pos < n && is_digit(text[pos].unicode())) ascii += char(text[pos++].unicode());
  if (pos < n && text[pos] == u'.') {
    is_double = true;
    ascii += '.';
    ++pos;
    while (pos < n && is_digit(text[pos].unicode())) ascii += char(text[pos++].unicode());
  }
  if (pos < n && (text[pos] == u'e' || text[pos] == u'E')) {
    // An exponent letter must be followed by a complete exponent.
    is_double = true;
    ascii += 'e';
    ++pos;
    if (pos < n && (text[pos] == u'+' || text[pos] == u'-')) ascii += char(text[pos++].unicode());
    if (pos >= n || !is_digit(text[pos].unicode())) return std::nullopt;
    while (pos < n && is_digit(text[pos].unicode())) ascii += char(text[pos++].unicode());
  }
  // A literal with a point or an exponent is a typed number's syntax, read as one.
  if (is_double) {
    return Literal{Number{parse_number_syntax(QStringView(text).mid(start, pos - start)).value()}};
  }

  const size_t first_nonzero = ascii.find_first_not_of('0');
  if (first_nonzero == std::string::npos) return Literal{0UL};  // "0", "000"
  if (first_nonzero > 0) return std::nullopt;                   // "05", "007"
  if (ascii.size() > kMaxIntegerLiteralDigits) return std::nullopt;
  if (ascii.size() <= std::numeric_limits<unsigned long>::digits10) {
    unsigned long small = 0;
    std::from_chars(ascii.data(), ascii.data() + ascii.size(), small);
    return Literal{small};
  }
  mpz_class value(ascii, 10);
  if (mpz_sizeinbase(value.get_mpz_t(), 2) > kMaxIntegerBits) return std::nullopt;
  return Literal{Number{std::move(value)}};
}

std::optional<Tokens> tokenize(const QString &text) {
  Tokens result;
  std::vector<Token> &tokens = result.tokens;
  const qsizetype n = text.size();
  // Every token takes a character or more, and literals stand between
  // operators, so these two vectors never grow; the one for literals beyond a
  // machine word, rarely used, grows as needed. Against growing all, callgrind
  // counts 24 % fewer instructions for "12+34×56÷7-8" and up to 12 % fewer for
  // keypad texts of 10,000 characters; a first pass counting each character's
  // class to size them closer cost more than it saved on long texts.
  tokens.reserve(static_cast<size_t>(n));
  result.small_literals.reserve(static_cast<size_t>(n) / 2 + 1);
  qsizetype pos = 0;
  while (pos < n) {
    const char16_t c = text[pos].unicode();
    const char16_t next = pos + 1 < n ? text[pos + 1].unicode() : u'\0';
    const bool times = c == kTimes || c == u'*';
    const bool divide = c == kDivide || c == u'/';
    if (is_digit(c) || (c == u'.' && is_digit(next))) {
      auto value = read_number(text, pos);
      if (!value) return std::nullopt;
      if (const auto *small = std::get_if<unsigned long>(&*value)) {
        tokens.push_back(
            {TokenKind::Number, true, static_cast<uint32_t>(result.small_literals.size())});
        result.small_literals.push_back(*small);
      } else {
        tokens.push_back({TokenKind::Number, false, static_cast<uint32_t>(result.literals.size())});
        result.literals.push_back(std::move(std::get<Number>(*value)));
      }
    } else if (times) {
      const bool doubled = next == kTimes || next == u'*';
      tokens.push_back({doubled ? TokenKind::Power : TokenKind::Times});
      pos += doubled ? 2 : 1;
    } else if (divide) {
      const bool doubled = next == kDivide || next == u'/';
      tokens.push_back({doubled ? TokenKind::FloorDivide : TokenKind::Divide});
      pos += doubled ? 2 : 1;
    } else if (c == u'+' || c == u'-') {
      tokens.push_back({c == u'+' ? TokenKind::Plus : TokenKind::Minus});
      ++pos;
    } else {
      return std::nullopt;  // letters, stray points, anything else
    }
  }
  return result;
}

// One step of the postfix program.
enum class StepKind { Push, PushSmall, Negate, Binary };
struct Step {
  StepKind kind;
  Operator op = Operator::Add;  // for StepKind::Binary
  // For StepKind::Push: index into Tokens::literals; for PushSmall, into
  // Tokens::small_literals.
  uint32_t literal = 0;
};

// An operator waiting on the parser's stack.
struct Pending {
  StepKind kind;  // Negate or Binary; unary plus is dropped at once
  Operator op = Operator::Add;
  int precedence = 0;
};

constexpr int kSumPrecedence = 1;
constexpr int kTermPrecedence = 2;
constexpr int kSignPrecedence = 3;
constexpr int kPowerPrecedence = 4;

struct BinaryInfo {
  Operator op;
  int precedence;
};

std::optional<BinaryInfo> binary_info(TokenKind kind) {
  switch (kind) {
    case TokenKind::Plus:
      return BinaryInfo{Operator::Add, kSumPrecedence};
    case TokenKind::Minus:
      return BinaryInfo{Operator::Subtract, kSumPrecedence};
    case TokenKind::Times:
      return BinaryInfo{Operator::Multiply, kTermPrecedence};
    case TokenKind::Divide:
      return BinaryInfo{Operator::Divide, kTermPrecedence};
    case TokenKind::FloorDivide:
      return BinaryInfo{Operator::FloorDivide, kTermPrecedence};
    case TokenKind::Power:
      return BinaryInfo{Operator::Power, kPowerPrecedence};
    case TokenKind::Number:
      break;
  }
  return std::nullopt;
}

// Checks the grammar (sum of terms of signed factors, powers grouping right to
// left with a bare number as base) and orders the operations.
std::optional<std::vector<Step>> parse(const std::vector<Token> &tokens) {
  std::vector<Step> program;
  std::vector<Pending> pending;
  program.reserve(tokens.size());
  const auto flush = [&](auto should_pop) {
    while (!pending.empty() && should_pop(pending.back())) {
      program.push_back({pending.back().kind, pending.back().op});
      pending.pop_back();
    }
  };

  bool expect_operand = true;
  // Signs before one number: two minus signs cancel exactly (for doubles too, as
  // a double negation is two sign flips), so a run of them is one negation or none.
  bool negative = false;
  for (size_t i = 0; i < tokens.size(); ++i) {
    const TokenKind kind = tokens[i].kind;
    if (expect_operand) {
      if (kind == TokenKind::Number) {
        if (negative) pending.push_back({StepKind::Negate, Operator::Add, kSignPrecedence});
        negative = false;
        program.push_back({tokens[i].small ? StepKind::PushSmall : StepKind::Push, Operator::Add,
                           tokens[i].literal});
        expect_operand = false;
      } else if (kind == TokenKind::Minus) {
        negative = !negative;
      } else if (kind != TokenKind::Plus) {
        return std::nullopt;  // an operator where an operand belongs
      }
      continue;
    }
    const auto info = binary_info(kind);
    if (!info) return std::nullopt;  // two numbers in a row
    // Sums and terms group left to right, powers right to left.
    const bool right_to_left = info->op == Operator::Power;
    flush([&](const Pending &top) {
      return right_to_left ? top.precedence > info->precedence : top.precedence >= info->precedence;
    });
    pending.push_back({StepKind::Binary, info->op, info->precedence});
    expect_operand = true;
  }
  if (expect_operand) return std::nullopt;  // empty text or an operator at the end
  flush([](const Pending &) { return true; });
  return program;
}

std::optional<Number> run(const std::vector<Step> &program, Tokens &tokens) {
  // Slots at and above `top` keep their integers' storage, so that a long text
  // reuses a few buffers (a power is computed into the one its base was set in)
  // instead of allocating for every operation.
  std::vector<Number> values;
  // A program of k steps pushes at most (k + 1) / 2 numbers.
  values.reserve(program.size() / 2 + 1);
  size_t top = 0;
  const auto push = [&]() -> Number & {
    if (top == values.size()) values.emplace_back();
    return values[top++];
  };
  for (const Step &step : program) {
    switch (step.kind) {
      case StepKind::Push:
        push() = std::move(tokens.literals[step.literal]);  // each is used once
        break;
      case StepKind::PushSmall: {
        Number &slot = push();
        const unsigned long value = tokens.small_literals[step.literal];
        if (auto *integer = std::get_if<mpz_class>(&slot)) {
          mpz_set_ui(integer->get_mpz_t(), value);
        } else {
          slot = mpz_class(value);
        }
        break;
      }
      case StepKind::Negate:
        negate(values[top - 1]);
        break;
      case StepKind::Binary:
        if (!apply_operator(step.op, values[top - 2], values[top - 1])) return std::nullopt;
        --top;
        break;
    }
  }
  return std::move(values.front());
}

}  // namespace

std::optional<Number> evaluate_expression(const QString &text) {
  auto tokens = tokenize(text);
  if (!tokens) return std::nullopt;
  const auto program = parse(tokens->tokens);
  if (!program) return std::nullopt;
  return run(*program, *tokens);
}

}  // namespace mirvola
