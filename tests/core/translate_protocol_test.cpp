// The translation service's request, reply and text pieces, and the language table.

#include "translator/translate_protocol.h"

#include <gtest/gtest.h>

#include <QUrlQuery>
#include <algorithm>
#include <set>

#include "translator/languages.h"

using namespace mirvola;

namespace {

// What a form decoder on the server makes of the body's q field.
QString decoded_form_text(const QByteArray &body) {
  EXPECT_TRUE(body.startsWith("q="));
  QByteArray value = body.mid(2);
  value.replace('+', ' ');
  return QString::fromUtf8(QByteArray::fromPercentEncoding(value));
}

QString joined(const std::vector<TextPiece> &pieces) {
  QString text;
  for (const TextPiece &piece : pieces) text += piece.leading + piece.body + piece.trailing;
  return text;
}

QStringList bodies(const std::vector<TextPiece> &pieces) {
  QStringList result;
  for (const TextPiece &piece : pieces) result << piece.body;
  return result;
}

}  // namespace

TEST(TranslateRequest, PostsToTheSinglePathWithTheLanguagesInTheQuery) {
  const TranslateRequest request =
      build_translate_request(QUrl(QStringLiteral("https://127.0.0.1:8443")), QStringLiteral("en"),
                              QStringLiteral("zh-cn"), QStringLiteral("secret words"));
  EXPECT_EQ(request.url.scheme(), QStringLiteral("https"));
  EXPECT_EQ(request.url.host(), QStringLiteral("127.0.0.1"));
  EXPECT_EQ(request.url.port(), 8443);
  EXPECT_EQ(request.url.path(), QStringLiteral("/translate_a/single"));
  EXPECT_EQ(request.url.query(QUrl::FullyEncoded),
            QStringLiteral("client=gtx&sl=en&tl=zh-cn&dt=t"));
  EXPECT_FALSE(request.url.toString().contains(QStringLiteral("secret")));
  EXPECT_EQ(request.content_type, "application/x-www-form-urlencoded;charset=UTF-8");
  EXPECT_EQ(request.body, "q=secret%20words");
}

TEST(TranslateRequest, KeepsTheBasePathAndEncodesCodes) {
  const TranslateRequest request =
      build_translate_request(QUrl(QStringLiteral("http://127.0.0.1:9/prefix/")),
                              QStringLiteral("a b"), QStringLiteral("x&tl=y"), QStringLiteral("t"));
  EXPECT_EQ(request.url.path(), QStringLiteral("/prefix/translate_a/single"));
  const QUrlQuery query(request.url);
  EXPECT_EQ(query.queryItemValue(QStringLiteral("sl"), QUrl::FullyDecoded), QStringLiteral("a b"));
  EXPECT_EQ(query.queryItemValue(QStringLiteral("tl"), QUrl::FullyDecoded),
            QStringLiteral("x&tl=y"));
  EXPECT_EQ(query.allQueryItemValues(QStringLiteral("tl")).size(), 1);
}

TEST(TranslateRequest, FormBodyCarriesEveryCharacterUnchanged) {
  struct Case {
    const char *what;
    QString text;
    QByteArray body;
  };
  const Case cases[] = {
      {"form delimiters", QStringLiteral("a&b=c"), "q=a%26b%3Dc"},
      {"plus is not a space", QStringLiteral("1+1 = 2"), "q=1%2B1%20%3D%202"},
      {"fragment and percent", QStringLiteral("#tag 100%"), "q=%23tag%20100%25"},
      {"non-Latin text", QStringLiteral("Привет, 世界"),
       "q=%D0%9F%D1%80%D0%B8%D0%B2%D0%B5%D1%82%2C%20%E4%B8%96%E7%95%8C"},
      {"line breaks and tabs", QStringLiteral("one\ntwo\r\n\tthree"), "q=one%0Atwo%0D%0A%09three"},
  };
  for (const Case &c : cases) {
    const TranslateRequest request =
        build_translate_request(QUrl(QStringLiteral("https://127.0.0.1")), QStringLiteral("en"),
                                QStringLiteral("de"), c.text);
    EXPECT_EQ(request.body, c.body) << c.what;
    EXPECT_EQ(decoded_form_text(request.body), c.text) << c.what;
  }
}

TEST(TranslateReply, JoinsTheFirstStringOfEverySegment) {
  struct Case {
    const char *what;
    QByteArray body;
    std::optional<QString> translation;
  };
  const Case cases[] = {
      {"multi-segment reply",
       R"([[["Hallo ","Hello ",null,null,10],["Welt","world",null,null,10]],null,"en",null,null,null,null,[]])",
       QStringLiteral("Hallo Welt")},
      {"segments without a string are skipped",
       R"([[["Привет","Hello",null,null,3],[null,null,"Privet","Hello"]],null,"en"])",
       QStringLiteral("Привет")},
      {"line breaks inside the translation",
       R"([[["Zeile eins\n","line one\n",null,null,1],["Zeile zwei","line two",null,null,1]]])",
       QStringLiteral("Zeile eins\nZeile zwei")},
      {"non-array segments are ignored", R"([[5,"x",{"a":1},["Ja","Yes"]]])", QStringLiteral("Ja")},
      {"an empty translation is still one", R"([[["","",null,null,1]]])", QString()},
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

TEST(TextSplitting, ShortTextIsOnePieceWithItsSpaceAround) {
  const auto pieces = split_for_translation(QStringLiteral("\n  Hello\nworld \t\n"));
  ASSERT_EQ(pieces.size(), 1u);
  EXPECT_EQ(pieces[0].leading, QStringLiteral("\n  "));
  EXPECT_EQ(pieces[0].body, QStringLiteral("Hello\nworld"));
  EXPECT_EQ(pieces[0].trailing, QStringLiteral(" \t\n"));
}

TEST(TextSplitting, PrefersSentenceEndsThenSpacesThenAHardCut) {
  struct Case {
    const char *what;
    QString text;
    qsizetype max_length;
    QStringList bodies;
  };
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
    EXPECT_EQ(joined(pieces), c.text) << c.what;
  }
}

TEST(TextSplitting, LongTextsKeepEveryCharacterAndStayUnderTheLimit) {
  QString prose;
  for (int i = 0; prose.size() < 23000; ++i) {
    prose += QStringLiteral("Sentence number %1 has some words in it.").arg(i);
    prose += i % 7 == 0 ? QStringLiteral("\n\n") : QStringLiteral("  ");
  }
  const QString one_word = QString(12001, QLatin1Char('x'));
  QString emoji;
  for (int i = 0; i < 6001; ++i) emoji += QStringLiteral("😀");  // 12002 UTF-16 units
  const QString odd_emoji = QStringLiteral("y") + emoji;        // pairs straddle every limit
  QString spaced_runs = QString(7000, QLatin1Char(' ')) + QStringLiteral("word ") +
                        QString(9000, QLatin1Char('\n')) + QStringLiteral("end");

  for (const QString &text : {prose, one_word, emoji, odd_emoji, spaced_runs}) {
    const auto pieces = split_for_translation(text);
    EXPECT_EQ(joined(pieces), text);
    EXPECT_GT(pieces.size(), 1u);
    for (const TextPiece &piece : pieces) {
      EXPECT_LE(piece.body.size(), kMaxTranslationPiece);
      if (piece.body.isEmpty()) continue;
      EXPECT_FALSE(piece.body.front().isSpace());
      EXPECT_FALSE(piece.body.back().isSpace());
      EXPECT_FALSE(piece.body.front().isLowSurrogate());
      EXPECT_FALSE(piece.body.back().isHighSurrogate());
    }
  }

  // Sentence ends win over the many spaces nearer the limit.
  for (const TextPiece &piece : split_for_translation(prose)) {
    EXPECT_TRUE(piece.body.endsWith(QLatin1Char('.'))) << piece.body.right(20).toStdString();
  }
}

TEST(LanguageTable, HoldsTheServiceLanguagesUnderLowerCaseNames) {
  const LanguageTable &table = supported_languages();
  EXPECT_GE(table.size(), 130u);
  EXPECT_EQ(language_code(table, QStringLiteral("english")), QStringLiteral("en"));
  EXPECT_EQ(language_code(table, QStringLiteral("russian")), QStringLiteral("ru"));
  EXPECT_EQ(language_code(table, QStringLiteral("chinese (simplified)")), QStringLiteral("zh-cn"));
  EXPECT_EQ(language_code(table, QStringLiteral("chinese (traditional)")), QStringLiteral("zh-tw"));
  EXPECT_EQ(language_code(table, QStringLiteral("English")), std::nullopt);
  EXPECT_EQ(language_code(table, QStringLiteral("english ")), std::nullopt);

  std::set<QString> codes;
  for (const auto &[code, name] : table) {
    EXPECT_EQ(name, name.toLower()) << code.toStdString();
    EXPECT_TRUE(codes.insert(code).second) << "code listed twice: " << code.toStdString();
  }
}

// Only a 200 reply carries a translation, whatever the body of another says.
TEST(TranslationInReply, OnlyAnOkReplyCounts) {
  const QByteArray good = R"([[["Hallo","Hello",null,null,10]],null,"en"])";
  EXPECT_EQ(translation_in_reply(200, good), QStringLiteral("Hallo"));
  for (int status : {0, 201, 203, 301, 404, 429, 500, 503}) {
    EXPECT_EQ(translation_in_reply(status, good), std::nullopt) << status;
  }
  EXPECT_EQ(translation_in_reply(200, "<html>busy</html>"), std::nullopt);
}

TEST(ChosenLanguages, NamesAreMatchedIgnoringCaseOnly) {
  struct Case {
    const char *what;
    const char *from;
    const char *to;
    std::optional<LanguagePair> chosen;
  };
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
  };
  for (const Case &c : cases) {
    const auto chosen =
        chosen_languages(supported_languages(), QString::fromUtf8(c.from), QString::fromUtf8(c.to));
    EXPECT_EQ(chosen.has_value(), c.chosen.has_value()) << c.what;
    if (chosen && c.chosen) {
      EXPECT_EQ(chosen->source, c.chosen->source) << c.what;
      EXPECT_EQ(chosen->target, c.chosen->target) << c.what;
    }
  }
}

TEST(LanguageTable, LanguagesWithTwoCodesKeepBothAndTheFirstWins) {
  const LanguageTable &table = supported_languages();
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
  EXPECT_EQ(choices.size(), static_cast<qsizetype>(supported_languages().size()));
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
  EXPECT_EQ(language_choices(table),
            (QStringList{QStringLiteral("Sample name"), QStringLiteral("Sample name"),
                         QStringLiteral("Ａb"), QStringLiteral("𐐀x")}));
}
