// The translation service's request, reply and text pieces, and the language table.

#include "translator/translate_protocol.h"

#include <gtest/gtest.h>

#include <QUrlQuery>
#include <algorithm>
#include <set>
#include <utility>
#include <variant>
#include <vector>

#include "support/translate_fixtures.h"
#include "translator/languages.h"

using namespace mirvola;

namespace {

// What a form decoder on the server makes of a percent-encoded field.
QString decoded_field(QByteArray value) {
  // Plus signs must turn into spaces before percent-decoding. A literal plus arrives as %2B, so
  // "1%2B1" still decodes to "1+1"; in the other order the restored plus would be turned into a
  // space.
  value.replace('+', ' ');
  return QString::fromUtf8(QByteArray::fromPercentEncoding(value));
}

// The query's fields in the order sent, still encoded.
std::vector<std::pair<QByteArray, QByteArray>> query_fields(const QUrl &url) {
  std::vector<std::pair<QByteArray, QByteArray>> fields;
  // The encoded form is split, not the decoded one: an ampersand inside a value is still %26 here,
  // so the text "a&b=c" stays one field, "a%26b%3Dc".
  for (const QByteArray &field : url.query(QUrl::FullyEncoded).toLatin1().split('&')) {
    // The first equals sign ends the name, so a value would keep any later one. Each field is
    // expected to have one.
    const qsizetype equals = field.indexOf('=');
    fields.emplace_back(field.left(equals), field.mid(equals + 1));
  }
  return fields;
}

// Puts the pieces back together in order, white space included. Comparing the result with the
// source text shows that splitting neither lost, repeated nor moved a character.
QString joined(const std::vector<TextPiece> &pieces) {
  QString text;
  for (const TextPiece &piece : pieces) text += piece.leading + piece.body + piece.trailing;
  return text;
}

// Keeps the bodies alone, so a table row can state where the cuts fall without spelling out the
// white space around them; joined() covers that part.
QStringList bodies(const std::vector<TextPiece> &pieces) {
  QStringList result;
  for (const TextPiece &piece : pieces) result << piece.body;
  return result;
}

// Returns the variant rather than a Translation, so that it compares directly with what
// read_translate_reply gives. The recorded fixtures rely on the default detected language "en".
std::variant<Translation, TranslationFailure> ok(const char *text, const char *detected = "en") {
  return Translation{QString::fromUtf8(text), QString::fromUtf8(detected)};
}

}  // namespace

TEST(TranslateRequest, AShortTextGoesAsAGetWithTheFieldsBrowserClientsSend) {
  const TranslateRequest request = build_translate_request(
      QUrl(QStringLiteral("https://127.0.0.1:8443")), QStringLiteral("en"), QStringLiteral("zh-cn"),
      QStringLiteral("ru"), QStringLiteral("two words"));
  EXPECT_EQ(request.url.scheme(), QStringLiteral("https"));
  EXPECT_EQ(request.url.host(), QStringLiteral("127.0.0.1"));
  EXPECT_EQ(request.url.port(), 8443);
  EXPECT_EQ(request.url.path(), QStringLiteral("/translate_a/single"));
  // Comparing the whole encoded query pins the order of the fields and the encoding along with the
  // values: the space is %20 and not a plus, and q comes last, which the text field test below
  // counts on.
  EXPECT_EQ(request.url.query(QUrl::FullyEncoded),
            QStringLiteral("client=gtx&ie=UTF-8&oe=UTF-8&hl=ru&sl=en&tl=zh-cn&dt=t&q=two%20words"));
  EXPECT_EQ(request.user_agent, QByteArray(kTranslateUserAgent));
  // The check above compares with the constant, so it would pass whatever the constant said; this
  // one pins how the constant itself begins.
  EXPECT_TRUE(request.user_agent.startsWith("Mozilla/5.0 (")) << request.user_agent.toStdString();
}

// Of these languages Chinese alone changes on its way out, from "zh" to "zh-CN"; the other codes
// go as they are.
TEST(TranslateRequest, TheInterfaceLanguageIsSentInTheServiceCodes) {
  for (const auto &[interface, hl] :
       {std::pair{"en", "en"}, std::pair{"ru", "ru"}, std::pair{"zh", "zh-CN"},
        std::pair{"de", "de"}, std::pair{"fr", "fr"}, std::pair{"uk", "uk"}}) {
    const TranslateRequest request = build_translate_request(
        QUrl(QStringLiteral("https://127.0.0.1")), QStringLiteral("auto"), QStringLiteral("de"),
        QLatin1String(interface), QStringLiteral("x"));
    EXPECT_EQ(QUrlQuery(request.url).queryItemValue(QStringLiteral("hl")), QLatin1String(hl))
        << interface;
  }
}

TEST(TranslateRequest, KeepsTheBasePathAndEncodesCodes) {
  const TranslateRequest request = build_translate_request(
      QUrl(QStringLiteral("http://127.0.0.1:9/prefix/")), QStringLiteral("a b"),
      QStringLiteral("x&tl=y"), QStringLiteral("en"), QStringLiteral("t"));
  // The base ends in a slash and the service path is added to it: one slash must stand between
  // them, and the prefix must survive.
  EXPECT_EQ(request.url.path(), QStringLiteral("/prefix/translate_a/single"));
  const QUrlQuery query(request.url);
  EXPECT_EQ(query.queryItemValue(QStringLiteral("sl"), QUrl::FullyDecoded), QStringLiteral("a b"));
  // Sent raw, this code would end tl at "x" and start a second tl field with "y". Encoded, the
  // ampersand and the equals sign stay inside the one value.
  EXPECT_EQ(query.queryItemValue(QStringLiteral("tl"), QUrl::FullyDecoded),
            QStringLiteral("x&tl=y"));
  // The value check alone could miss a second tl field added after the first, so the fields of
  // that name are counted too.
  EXPECT_EQ(query.allQueryItemValues(QStringLiteral("tl")).size(), 1);
}

// The text's field, in the URL or in the form, decodes to the text exactly.
TEST(TranslateRequest, TheTextFieldCarriesEveryCharacterUnchanged) {
  struct Case {
    const char *what;
    QString text;
    // The exact bytes expected after "q=", in upper-case hexadecimal, with a space as %20.
    QByteArray field;
  };
  const Case cases[] = {
      {"query delimiters", QStringLiteral("a&b=c"), "a%26b%3Dc"},
      {"plus is not a space", QStringLiteral("1+1 = 2"), "1%2B1%20%3D%202"},
      {"fragment and percent", QStringLiteral("#tag 100%"), "%23tag%20100%25"},
      {"non-Latin text", QStringLiteral("Привет, 世界"),
       "%D0%9F%D1%80%D0%B8%D0%B2%D0%B5%D1%82%2C%20%E4%B8%96%E7%95%8C"},
      {"line breaks and tabs", QStringLiteral("one\ntwo\r\n\tthree"), "one%0Atwo%0D%0A%09three"},
  };
  for (const Case &c : cases) {
    const TranslateRequest request =
        build_translate_request(QUrl(QStringLiteral("https://127.0.0.1")), QStringLiteral("en"),
                                QStringLiteral("de"), QStringLiteral("en"), c.text);
    const auto fields = query_fields(request.url);
    // The fields are client, ie, oe, hl, sl, tl, dt and q. An unencoded ampersand in the text
    // would add a ninth and leave something other than q at the end.
    ASSERT_EQ(fields.size(), 8u) << c.what;
    EXPECT_EQ(fields.back().first, "q") << c.what;
    EXPECT_EQ(fields.back().second, c.field) << c.what;
    // The check above pins the bytes; this one shows that a decoder which reads plus as a space
    // still gets the text back, for example "1+1 = 2".
    EXPECT_EQ(decoded_field(fields.back().second), c.text) << c.what;
  }
}

TEST(TranslateRequest, EncodedSizesAreCountedAsTheUrlTakesThem) {
  struct Case {
    QString text;
    qsizetype size;
  };
  // Letters, digits and "-._~" count one byte each, everything else three for each UTF-8 byte.
  // Five delimiters make 15; "жé" is two characters of two bytes, so 12; "中。" is two of three
  // bytes, so 18; the emoji is one of four bytes, so 12. A lone surrogate counts as U+FFFD, three
  // bytes, so 9.
  const Case cases[] = {
      {QStringLiteral("aZ09-._~"), 8},
      {QStringLiteral(" &=+%"), 15},
      {QStringLiteral("жé"), 12},
      {QStringLiteral("中。"), 18},
      {QStringLiteral("😀"), 12},
      {QString(QChar(0xD800)), 9},
      {QString(), 0},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(percent_encoded_size(c.text), c.size) << c.text.toStdString();
    // Exact but for a lone surrogate, which Qt may encode shorter than U+FFFD.
    const qsizetype taken = QUrl::toPercentEncoding(c.text).size();
    if (c.text.size() == 1 && c.text[0].isSurrogate()) {
      // Here the count may err upwards but not downwards: a caller that sizes a URL by it then
      // stays within its limit.
      EXPECT_GE(c.size, taken);
    } else {
      EXPECT_EQ(c.size, taken) << c.text.toStdString();
    }
  }
}

TEST(TranslateReply, JoinsTheFirstStringOfEverySegment) {
  struct Case {
    const char *what;
    QByteArray body;
    // No value means that the body is no translation at all, which differs from a Translation
    // whose text is empty.
    std::optional<Translation> translation;
  };
  // The outer array's first element must be an array of segments, and a segment counts if its own
  // first element is a string. So [null,null,"Privet","Hello"] adds nothing despite its later
  // strings, and a reply with only such segments has no value, while a segment that starts with ""
  // gives an empty Translation. The third outer element is the detected language; when it is
  // missing or not a string the language stays empty and the text is still accepted.
  const Case cases[] = {
      {"multi-segment reply",
       R"([[["Hallo ","Hello ",null,null,10],["Welt","world",null,null,10]],null,"en",null,null,null,null,[]])",
       Translation{QStringLiteral("Hallo Welt"), QStringLiteral("en")}},
      {"segments without a string are skipped",
       R"([[["Привет","Hello",null,null,3],[null,null,"Privet","Hello"]],null,"en"])",
       Translation{QStringLiteral("Привет"), QStringLiteral("en")}},
      {"line breaks inside the translation",
       R"([[["Zeile eins\n","line one\n",null,null,1],["Zeile zwei","line two",null,null,1]]])",
       Translation{QStringLiteral("Zeile eins\nZeile zwei"), QString()}},
      {"detected language with its region", R"([[["Hello","你好",null,null,10]],null,"zh-CN"])",
       Translation{QStringLiteral("Hello"), QStringLiteral("zh-CN")}},
      {"a detected language that is no string", R"([[["Ja","Yes"]],null,42])",
       Translation{QStringLiteral("Ja"), QString()}},
      {"non-array segments are ignored", R"([[5,"x",{"a":1},["Ja","Yes"]]])",
       Translation{QStringLiteral("Ja"), QString()}},
      {"an empty translation is still one", R"([[["","",null,null,1]]])",
       Translation{QString(), QString()}},
      {"captcha page",
       "<!DOCTYPE html><html><head><title>Sorry...</title></head><body>unusual "
       "traffic</body></html>",
       std::nullopt},
      {"truncated JSON", R"([[["Hallo ","Hello ",null,null,10],["We)", std::nullopt},
      {"object where the array belongs", R"({"sentences":[{"trans":"Hallo"}]})", std::nullopt},
      {"object as the first element", R"([{"0":["Hallo"]},null,"en"])", std::nullopt},
      {"null first element", R"([null,null,"en"])", std::nullopt},
      {"no string at all", R"([[[null,null],[1,2]],null,"en"])", std::nullopt},
      {"empty array", "[]", std::nullopt},
      {"empty body", "", std::nullopt},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(parse_translate_reply(c.body), c.translation) << c.what;
  }
}

// Real replies recorded by other projects (tests/fixtures/translate/SOURCES.md).
TEST(TranslateReply, RecordedRepliesReadAsTheirUsersExpect) {
  struct Case {
    const char *fixture;
    int status;
    const char *redirect_to;
    // Holds either outcome, so that translations and failures share one table and one comparison.
    std::variant<Translation, TranslationFailure> expected;
  };
  const char *const none = "";
  // The expected texts are whole: the blank lines between paragraphs and the zzsplitzz words stay
  // in, because the reader hands on what the segments say.
  const Case cases[] = {
      {"en_ru_paragraphs.json", 200, none, ok("Привет, мир. Как вы?\n\nВторой абзац здесь.")},
      {"en_zh_paragraphs.json", 200, none, ok("你好世界。\n\n这是第二段。")},
      {"en_hi_transliteration.json", 200, none,
       ok("इस तकनीक का उपयोग प्रतिदिन लाखों उपयोगकर्ता करते हैं।")},
      {"en_hi_three_sentences.json", 200, none,
       ok("प्रौद्योगिकी और उपयोगकर्ताओं के बारे में पहला पैराग्राफ। zzsplitzz ऐप डाउनलोड करने के "
          "बारे में दूसरा पैराग्राफ। zzsplitzz तीसरा अच्छा काम करने वाले उपकरणों के बारे में।")},
      // What the service sends for a blank text: for a piece, which is never
      // blank, it is no translation.
      {"empty_text.json", 200, none, TranslationFailure::Failed},
      {"captcha_429.html", 429, none, TranslationFailure::RateLimited},
      {"captcha_503.html", 503, none, TranslationFailure::RateLimited},
      // The captcha page is the service limiting requests under any status.
      {"captcha_429.html", 200, none, TranslationFailure::RateLimited},
      {"sorry_redirect_302.html", 302,
       "http://ipv4.google.com/sorry/IndexRedirect?continue=http://translate.google.com/"
       "translate_a/t%3Fclient%3Dt",
       TranslationFailure::RateLimited},
  };
  for (const Case &c : cases) {
    // The status comes from the table row and not from the fixture's name, which lets the same
    // captcha page be read once under 429 and once under 200.
    const QByteArray body = test_support::translate_fixture(c.fixture);
    EXPECT_EQ(read_translate_reply(c.status, QUrl(QString::fromLatin1(c.redirect_to)), body),
              c.expected)
        << c.fixture << " " << c.status;
  }
}

// Only a 200 reply with some text is a translation; the service limiting
// requests is told from every other failure.
TEST(TranslateReply, StatusesAndPagesAreJudgedBeforeTheBody) {
  // A body that reads well is used with each status below, so a different outcome can come from
  // the status alone.
  const QByteArray good = R"([[["Hallo","Hello",null,null,10]],null,"en"])";
  const QUrl no_redirect;
  EXPECT_EQ(read_translate_reply(200, no_redirect, good), ok("Hallo"));
  // 201 and 203 count as successes in HTTP and still fail here, and 301 fails because it comes
  // with no redirect target.
  for (int status : {0, 201, 203, 301, 404, 500, 502}) {
    // The parentheses around the expected value are needed: the macro would otherwise take the
    // comma between the template arguments as the end of its own argument.
    EXPECT_EQ(read_translate_reply(status, no_redirect, good),
              (std::variant<Translation, TranslationFailure>(TranslationFailure::Failed)))
        << status;
  }
  // These two statuses mean rate limiting even though the body holds a readable translation: the
  // status is judged first.
  for (int status : {429, 503}) {
    EXPECT_EQ(read_translate_reply(status, no_redirect, good),
              (std::variant<Translation, TranslationFailure>(TranslationFailure::RateLimited)))
        << status;
  }
  struct Case {
    const char *what;
    QByteArray body;
    TranslationFailure failure;
  };
  // The white space row parses as a translation with the text "  \n", and it is
  // read_translate_reply that turns it into a failure. The last row has status 200 and no
  // redirect, so the wording of the page is what marks it as rate limiting.
  const Case cases[] = {
      {"an unrelated page", "<html>busy</html>", TranslationFailure::Failed},
      {"white space only", R"([[["  \n","x",null,null,1]],null,"en"])", TranslationFailure::Failed},
      {"the sorry page's text",
       "<p>Our systems have detected unusual traffic from your computer "
       "network.</p>",
       TranslationFailure::RateLimited},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(read_translate_reply(200, no_redirect, c.body),
              (std::variant<Translation, TranslationFailure>(c.failure)))
        << c.what;
  }
  // A redirect is judged by where it points, whatever its body.
  const QUrl sorry(QStringLiteral("https://www.google.com/sorry/index?continue=https://x"));
  const QUrl elsewhere(QStringLiteral("https://translate.googleapis.com/elsewhere"));
  // This call and the next pass the same status and the same empty body, so the redirect target
  // alone separates RateLimited from Failed.
  EXPECT_EQ(read_translate_reply(302, sorry, ""),
            (std::variant<Translation, TranslationFailure>(TranslationFailure::RateLimited)));
  EXPECT_EQ(read_translate_reply(302, elsewhere, ""),
            (std::variant<Translation, TranslationFailure>(TranslationFailure::Failed)));

  // A translation may say anything, the sorry page's words included.
  const QByteArray about_captchas =
      R"([[["Our systems have detected unusual traffic from your computer network.","x"]],null,"de"])";
  // The page's wording may count only when the body does not read as a translation. Searching for
  // it first would report this valid reply as RateLimited and lose the translation.
  EXPECT_EQ(read_translate_reply(200, no_redirect, about_captchas),
            ok("Our systems have detected unusual traffic from your computer network.", "de"));
}

TEST(TextSplitting, ShortTextIsOnePieceWithItsSpaceAround) {
  // Only the outer white space leaves the body. The line break between the two words stays, so the
  // service sees the text's own layout.
  const auto pieces = split_for_translation(QStringLiteral("\n  Hello\nworld \t\n"));
  // An assertion that ends the test, because the lines below index the first piece.
  ASSERT_EQ(pieces.size(), 1u);
  EXPECT_EQ(pieces[0].leading, QStringLiteral("\n  "));
  EXPECT_EQ(pieces[0].body, QStringLiteral("Hello\nworld"));
  EXPECT_EQ(pieces[0].trailing, QStringLiteral(" \t\n"));
}

TEST(TextSplitting, PrefersSentenceEndsThenSpacesThenAHardCut) {
  struct Case {
    const char *what;
    QString text;
    // Counted in UTF-16 units, not in characters: an emoji takes two, so "😀de" fills a limit of 4.
    qsizetype max_length;
    QStringList bodies;
  };
  // In the first row 14 units reach the end of "Three", yet the cut goes back to the sentence end
  // after "two."; the rest has no sentence end, so it is cut at the space before "five". In the
  // decimal row the window is "Pi is 3.14", where the point has a digit after it, so the space
  // before the 3 is taken. In the surrogate row unit 4 is the first half of the emoji, so the cut
  // moves back to 3. Text of white space alone gives one piece with an empty body.
  const Case cases[] = {
      {"sentence end before a later space",
       QStringLiteral("One two. Three four five six"),
       14,
       {QStringLiteral("One two."), QStringLiteral("Three four"), QStringLiteral("five six")}},
      {"line break counts as a sentence end",
       QStringLiteral("aa bb\ncc dd ee"),
       10,
       {QStringLiteral("aa bb"), QStringLiteral("cc dd ee")}},
      {"decimal point is no sentence end",
       QStringLiteral("Pi is 3.14159 ok"),
       10,
       {QStringLiteral("Pi is"), QStringLiteral("3.14159 ok")}},
      {"full-width full stop needs no space",
       QStringLiteral("你好。世界很大很大"),
       6,
       {QStringLiteral("你好。"), QStringLiteral("世界很大很大")}},
      {"white space when no sentence ends",
       QStringLiteral("aaaa bbbb cccc"),
       7,
       {QStringLiteral("aaaa"), QStringLiteral("bbbb"), QStringLiteral("cccc")}},
      {"hard cut in one long word",
       QStringLiteral("abcdefghij"),
       4,
       {QStringLiteral("abcd"), QStringLiteral("efgh"), QStringLiteral("ij")}},
      {"hard cut steps back before a surrogate pair",
       QStringLiteral("abc😀def"),
       4,
       {QStringLiteral("abc"), QStringLiteral("😀de"), QStringLiteral("f")}},
      {"only white space sends nothing", QStringLiteral(" \n\t "), 2, {QString()}},
  };
  for (const Case &c : cases) {
    const auto pieces = split_for_translation(c.text, c.max_length);
    EXPECT_EQ(bodies(pieces), c.bodies) << c.what;
    // The bodies leave out the space between "One two." and "Three"; this check makes sure that it
    // is still held by one of the pieces.
    EXPECT_EQ(joined(pieces), c.text) << c.what;
  }
}

TEST(TextSplitting, LongTextsKeepEveryCharacterAndStayUnderTheLimit) {
  QString prose;
  // Every seventh sentence, the first included, is followed by a blank line and the others by two
  // spaces, so the cuts meet both kinds of gap.
  for (int i = 0; prose.size() < 23000; ++i) {
    prose += QStringLiteral("Sentence number %1 has some words in it.").arg(i);
    prose += i % 7 == 0 ? QStringLiteral("\n\n") : QStringLiteral("  ");
  }
  // With no space or sentence end anywhere, this text can be divided by hard cuts alone.
  const QString one_word = QString(12001, QLatin1Char('x'));
  QString emoji;
  for (int i = 0; i < 6001; ++i) emoji += QStringLiteral("😀");  // 12002 UTF-16 units
  // The leading letter moves each pair to an odd offset, so a cut at an even offset would fall
  // inside a pair. Together with the plain emoji text this covers both alignments.
  const QString odd_emoji = QStringLiteral("y") + emoji;        // pairs straddle every limit
  // 16,015 units of which seven are letters: long runs of white space at the start and between the
  // words must be carried along without ending up at the edge of a body.
  QString spaced_runs = QString(7000, QLatin1Char(' ')) + QStringLiteral("word ") +
                        QString(9000, QLatin1Char('\n')) + QStringLiteral("end");

  for (const QString &text : {prose, one_word, emoji, odd_emoji, spaced_runs}) {
    const auto pieces = split_for_translation(text);
    EXPECT_EQ(joined(pieces), text);
    // Proves that the text was long enough to be cut; with a single piece the checks on the cut
    // edges would say little.
    EXPECT_GT(pieces.size(), 1u);
    for (const TextPiece &piece : pieces) {
      EXPECT_LE(piece.body.size(), kMaxTranslationPiece);
      // A piece may consist of white space alone. Its body is then empty, and front() and back()
      // must not be called on an empty string.
      if (piece.body.isEmpty()) continue;
      EXPECT_FALSE(piece.body.front().isSpace());
      EXPECT_FALSE(piece.body.back().isSpace());
      // A low surrogate at the front or a high one at the back would be half of a pair, which has
      // no valid UTF-8 form of its own.
      EXPECT_FALSE(piece.body.front().isLowSurrogate());
      EXPECT_FALSE(piece.body.back().isHighSurrogate());
    }
  }

  // Sentence ends win over the many spaces nearer the limit.
  for (const TextPiece &piece : split_for_translation(prose)) {
    // This holds for the last piece too, because the prose is built from whole sentences and the
    // gap after a full stop belongs to the trailing part.
    EXPECT_TRUE(piece.body.endsWith(QLatin1Char('.'))) << piece.body.right(20).toStdString();
  }
}

// Every piece goes as a GET whose URL stays within the safe length, whatever
// the script, and uses that room: no more requests than the length needs.
TEST(TextSplitting, EveryPieceFitsASafeUrl) {
  const QUrl base(QStringLiteral("https://translate.googleapis.com"));
  // Measures the URL that would really be sent, built by the same function and with the same codes
  // as the room below.
  const auto url_size = [&](const QString &text) {
    return build_translate_request(base, QStringLiteral("auto"), QStringLiteral("en"),
                                   QStringLiteral("uk"), text)
        .url.toEncoded()
        .size();
  };
  // The bytes left for the text once the address, the codes and the empty q field are paid for.
  // Encoding works character by character, so the encoded size of a text simply adds to this base.
  const qsizetype room = kMaxGetUrlBytes - url_size(QString());
  struct Case {
    const char *what;
    QString sentence;
    // The count follows from the encoded size. The Russian sentence has 30 letters at 6 bytes and
    // 8 spaces and marks at 3, so 204 bytes, and 158 of them take 32,232. The Chinese one has 11
    // characters at 9 bytes, so 99, and 546 of them take 54,054. That is why texts of nearly equal
    // length need 5 and 7 pieces.
    size_t pieces;  // for 6,000 characters
  };
  const Case cases[] = {
      {"English", QStringLiteral("The weather is fine today, isn't it? "), 2},
      {"Russian", QStringLiteral("Сегодня хорошая погода, не правда ли? "), 5},
      {"Chinese", QStringLiteral("今天天气很好，不是吗？"), 7},
      {"emoji and delimiters", QStringLiteral("A&B=C+D 100% 😀! "), 2},
  };
  for (const Case &c : cases) {
    // Whole sentences are added, so the text ends at a sentence end and may pass 6,000 units: the
    // Russian one stops at 158 sentences, 6,004 units.
    QString text;
    while (text.size() < 6000) text += c.sentence;
    // Both limits apply: the second argument bounds the length in units, the third the encoded
    // size.
    const auto pieces = split_for_translation(text, kMaxTranslationPiece, room);
    EXPECT_EQ(joined(pieces), text) << c.what;
    EXPECT_EQ(pieces.size(), c.pieces) << c.what;
    for (size_t i = 0; i < pieces.size(); ++i) {
      const qsizetype size = url_size(pieces[i].body);
      EXPECT_LE(size, kMaxGetUrlBytes) << c.what << " piece " << i;
      // Cut at a sentence end: within a sentence of the limit, but for the last.
      if (i + 1 < pieces.size() &&
          pieces[i].body.size() + c.sentence.size() <= kMaxTranslationPiece) {
        // One more sentence would have passed the limit, so the cut came as late as it could. The
        // condition above leaves out the last piece, which ends where the text does, and pieces
        // that the unit limit may have stopped first.
        EXPECT_GT(size + percent_encoded_size(c.sentence), kMaxGetUrlBytes) << c.what << " " << i;
      }
    }
  }
}

TEST(LanguageTable, HoldsTheServiceLanguagesUnderLowerCaseNames) {
  const LanguageTable &table = supported_languages();
  // A lower bound, so languages can be added without touching this test.
  EXPECT_GE(table.size(), 130u);
  EXPECT_EQ(language_code(table, QStringLiteral("english")), QStringLiteral("en"));
  EXPECT_EQ(language_code(table, QStringLiteral("russian")), QStringLiteral("ru"));
  EXPECT_EQ(language_code(table, QStringLiteral("chinese (simplified)")), QStringLiteral("zh-cn"));
  EXPECT_EQ(language_code(table, QStringLiteral("chinese (traditional)")), QStringLiteral("zh-tw"));
  // This lookup compares exactly: it neither folds case nor trims, so a caller must lower-case the
  // name first, as the stored names are.
  EXPECT_EQ(language_code(table, QStringLiteral("English")), std::nullopt);
  EXPECT_EQ(language_code(table, QStringLiteral("english ")), std::nullopt);

  std::set<QString> codes;
  for (const auto &[code, name] : table) {
    // A capital in a stored name would put it out of reach of a lookup with lower-cased text.
    EXPECT_EQ(name, name.toLower()) << code.toStdString();
    // insert() reports false for a code that is already there. Codes must be unique, while a name
    // may stand twice, as "hebrew" does.
    EXPECT_TRUE(codes.insert(code).second) << "code listed twice: " << code.toStdString();
  }
}

TEST(ChosenLanguages, NamesAreMatchedIgnoringCaseOnly) {
  struct Case {
    const char *what;
    const char *from;
    const char *to;
    std::optional<LanguagePair> chosen;
  };
  // Case is the one thing forgiven: spaces are not trimmed and codes are not taken for names.
  // "Detect language" gives the code "auto" on the source side and nothing on the target side. One
  // unknown side is enough for no pair at all.
  const Case cases[] = {
      {"capitals", "ENGLISH", "russian", LanguagePair{"en", "ru"}},
      {"as listed", "English", "Russian", LanguagePair{"en", "ru"}},
      {"several words", "CHINESE (SIMPLIFIED)", "Chinese (traditional)",
       LanguagePair{"zh-cn", "zh-tw"}},
      {"same language on both sides", "German", "German", LanguagePair{"de", "de"}},
      {"a name with two codes takes the first", "Javanese", "Hebrew", LanguagePair{"jw", "iw"}},
      {"capitals and title case", "BELARUSIAN", "Greek", LanguagePair{"be", "el"}},
      {"trailing space", "English ", "Russian", std::nullopt},
      {"leading space", "English", " Russian", std::nullopt},
      {"misspelt", "Englsh", "Russian", std::nullopt},
      {"a code is no name", "en", "ru", std::nullopt},
      {"empty", "", "Russian", std::nullopt},
      {"only the target unknown", "English", "Klingon", std::nullopt},
      {"detect language", "Detect language", "Russian", LanguagePair{"auto", "ru"}},
      {"detect language typed in capitals", "DETECT LANGUAGE", "german",
       LanguagePair{"auto", "de"}},
      {"detect language typed in small letters", "detect language", "German",
       LanguagePair{"auto", "de"}},
      {"detect language is no target", "English", "Detect language", std::nullopt},
      {"the service's code is no name", "auto", "Russian", std::nullopt},
  };
  for (const Case &c : cases) {
    const auto chosen =
        chosen_languages(supported_languages(), QString::fromUtf8(c.from), QString::fromUtf8(c.to));
    // Compared first, so that a pair on one side only is reported; the block below is then skipped
    // and never reads an empty optional.
    EXPECT_EQ(chosen.has_value(), c.chosen.has_value()) << c.what;
    if (chosen && c.chosen) {
      EXPECT_EQ(chosen->source, c.chosen->source) << c.what;
      EXPECT_EQ(chosen->target, c.chosen->target) << c.what;
    }
  }
}

TEST(LanguageTable, LanguagesWithTwoCodesKeepBothAndTheFirstWins) {
  const LanguageTable &table = supported_languages();
  // The table's order decides here: swapping the two Hebrew entries would change the code sent for
  // that name from "iw" to "he".
  for (const auto &[name, first, second] :
       {std::tuple{"hebrew", "iw", "he"}, std::tuple{"javanese", "jw", "jv"}}) {
    std::vector<QString> codes;
    for (const auto &entry : table) {
      if (entry.second == QLatin1String(name)) codes.push_back(entry.first);
    }
    EXPECT_EQ(codes, (std::vector<QString>{first, second})) << name;
    EXPECT_EQ(language_code(table, QLatin1String(name)), QLatin1String(first)) << name;
  }
}

TEST(LanguageChoices, CapitalisedSortedByCodePointDuplicatesKept) {
  const QStringList choices = language_choices(supported_languages());
  // One choice for each entry, so a language with two codes is listed twice under the same label.
  EXPECT_EQ(choices.size(), static_cast<qsizetype>(supported_languages().size()));
  // QString's own comparison goes by UTF-16 units, which agrees with code point order as long as
  // the names contain no surrogates; the small table below covers the case where the two differ.
  EXPECT_TRUE(std::is_sorted(choices.begin(), choices.end()));
  EXPECT_EQ(choices.count(QStringLiteral("Hebrew")), 2);
  EXPECT_EQ(choices.count(QStringLiteral("Javanese")), 2);
  EXPECT_TRUE(choices.contains(QStringLiteral("English")));
  EXPECT_TRUE(choices.contains(QStringLiteral("Russian")));
  EXPECT_TRUE(choices.contains(QStringLiteral("Chinese (simplified)")));
  EXPECT_TRUE(choices.contains(QStringLiteral("Myanmar (burmese)")));

  // U+FF21 sorts before U+10400 by code point, though its UTF-16 unit is larger
  // than the surrogate D801; the first letter is upper-cased as a whole code point.
  const LanguageTable table{{"b", QStringLiteral("𐐨x")},
                            {"a", QStringLiteral("ａb")},
                            {"c", QStringLiteral("sAMPLE NAME")},
                            {"d", QStringLiteral("sample name")}};
  // The rest of the name is lower-cased as well, so "sAMPLE NAME" and "sample name" become equal
  // and both stay. The order is S (U+0053), U+FF21, then U+10400; comparing UTF-16 units would
  // swap the last two.
  EXPECT_EQ(language_choices(table),
            (QStringList{QStringLiteral("Sample name"), QStringLiteral("Sample name"),
                         QStringLiteral("Ａb"), QStringLiteral("𐐀x")}));
}

TEST(LanguageChoices, TheSourceListStartsWithDetectLanguage) {
  const QStringList sources = source_language_choices(supported_languages());
  EXPECT_EQ(sources.first(), QStringLiteral("Detect language"));
  // Apart from the added first entry, the source list must be the plain list in the same order.
  EXPECT_EQ(sources.mid(1), language_choices(supported_languages()));
}

// The service writes codes its own way ("zh-CN", "iw"); the line under the
// output names them as the lists do.
TEST(LanguageName, ServiceCodesAreNamedAsTheListsShowThem) {
  const LanguageTable &table = supported_languages();
  struct Case {
    const char *code;
    std::optional<QString> name;
  };
  // The service's "zh-CN" must find the table's "zh-cn", so the case of a code does not matter. An
  // unknown or empty code has no name.
  const Case cases[] = {
      {"en", QStringLiteral("English")},
      {"ru", QStringLiteral("Russian")},
      {"zh-CN", QStringLiteral("Chinese (simplified)")},
      {"zh-TW", QStringLiteral("Chinese (traditional)")},
      {"iw", QStringLiteral("Hebrew")},
      {"haw", QStringLiteral("Hawaiian")},
      {"xx", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(language_name(table, QString::fromLatin1(c.code)), c.name) << c.code;
  }
}

// A swap trades the two boxes' texts; "Detect language" gives way to the
// language the service found, and without one the swap cannot be done.
TEST(LanguageChoices, SwapTradesTheBoxesAndDetectGivesWayToTheDetectedLanguage) {
  using Swapped = std::optional<std::pair<QString, QString>>;
  struct Case {
    const char *what;
    const char *from;
    const char *to;
    // A name as the lists show it, not a code: it goes into the target box as it stands.
    const char *detected;
    Swapped swapped;
  };
  // With "Detect language", "Russian" and a detected "French", the result is "Russian" and
  // "French": the old target becomes the source and the detected language the target. Between two
  // named languages the detection is ignored. The texts are not looked up, so "klingon" moves like
  // any other.
  const Case cases[] = {
      {"two languages", "English", "Russian", "",
       std::pair<QString, QString>{"Russian", "English"}},
      {"a detection is no matter between two languages", "English", "Russian", "French",
       std::pair<QString, QString>{"Russian", "English"}},
      {"typed texts move as typed", "ENGLISH", "klingon", "",
       std::pair<QString, QString>{"klingon", "ENGLISH"}},
      {"detect with a detected language", "Detect language", "Russian", "French",
       std::pair<QString, QString>{"Russian", "French"}},
      {"detect typed in small letters", "detect language", "German", "Chinese (simplified)",
       std::pair<QString, QString>{"German", "Chinese (simplified)"}},
      {"detect with nothing detected yet", "Detect language", "Russian", "", std::nullopt},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(mirvola::swapped_languages(QString::fromUtf8(c.from), QString::fromUtf8(c.to),
                                         QString::fromUtf8(c.detected)),
              c.swapped)
        << c.what;
  }
}
