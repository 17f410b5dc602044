// The translator tab through the real window, with a loopback server playing
// the translation service.

#include <gtest/gtest.h>
#include <httplib.h>

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>
#include <QUrlQuery>
#include <algorithm>

#include "mirvola.h"
#include "support/loopback_server.h"
#include "support/offline.h"
#include "support/translate_fixtures.h"
#include "support/wait_support.h"
#include "support/window_support.h"
#include "translator/translate_protocol.h"

using mirvola::test_support::named;

namespace {

using mirvola::test_support::LoopbackServer;
using mirvola::test_support::SeenRequest;
using mirvola::test_support::settle;

// The text a request asks to translate: its form's q field.
QString asked_text(const SeenRequest &request) {
  return QString::fromStdString(request.param("q"));
}

// Reads the field from the raw request target instead of going through the server's own
// parameters. The value comes back fully percent-decoded, and a field that is absent gives an
// empty string, so a missing key and an empty one look the same here.
QString query_value(const SeenRequest &request, const char *key) {
  const QUrl target(QString::fromStdString(request.target));
  return QUrlQuery(target).queryItemValue(QString::fromLatin1(key), QUrl::FullyDecoded);
}

// A reply of the service's shape: the text in capitals, cut into two segments.
std::string service_reply(const QString &translation, const QString &detected = "en") {
  // Cutting by integer division leaves the extra character in the second half: "HELLO" becomes
  // "HE" and "LLO". A window that showed just the first segment, or put a separator between the
  // two, would fail every test that compares the whole text.
  const qsizetype half = translation.size() / 2;
  const QJsonArray segments{
      QJsonArray{translation.left(half), QStringLiteral("source"), QJsonValue(), QJsonValue(), 10},
      QJsonArray{translation.mid(half), QStringLiteral("source"), QJsonValue(), QJsonValue(), 10}};
  // The position carries the meaning in this reply: the segments stand at index 0 and the detected
  // language at index 2, so the null between them has to stay.
  const QJsonArray reply{segments, QJsonValue(), detected};
  return QJsonDocument(reply).toJson(QJsonDocument::Compact).toStdString();
}

// The query's field names in the order sent.
QStringList query_keys(const SeenRequest &request) {
  // queryItems() returns the pairs in the order they stand in the URL, duplicates included, so a
  // comparison with this list checks both the order and that no further field was sent.
  QStringList keys;
  for (const auto &[key, value] :
       QUrlQuery(QUrl(QString::fromStdString(request.target))).queryItems())
    keys << key;
  return keys;
}

// Laid out as translate_with_reason() joins it: the first line is the output box, the second is
// the label under it. The box alone holds just "Translation error".
const QString kRateLimitedOutput = QStringLiteral(
    "Translation error\nThe translation service is limiting requests. Try again in a few minutes.");

// Echoes the q field in capitals, so a test can work out the expected output as text.toUpper()
// even when the text arrives in several pieces. Other handlers call it too and then change the
// status, which gives them a failing response with a good body.
void uppercase_service(const httplib::Request &request, httplib::Response &response) {
  response.set_content(
      service_reply(QString::fromStdString(request.get_param_value("q")).toUpper()),
      "application/json");
}

class TranslatorTab : public ::testing::Test {
 protected:
  // The window is given the loopback address while it is being built, and the handler is installed
  // afterwards. Tests that need another reply replace the handler later, and it then stays in
  // place until the next set_handler() or reply_with().
  TranslatorTab()
      : window(
            mirvola::test_support::offline_endpoints({.translation_service = server.base_url()})) {
    server.set_handler(uppercase_service);
    EXPECT_TRUE(settle(window));
  }

  // Looks the button up at each call instead of keeping a pointer, because a language change
  // rebuilds the tab and its widgets. The result is null when no such button exists, so tests that
  // ask about its existence check it before use.
  QPushButton *translate_button() const {
    return named<QTabWidget>(window, "tabview")
        ->findChild<QPushButton *>(QStringLiteral("translate_button"));
  }

  QLabel *detected_line() const {
    return named<QTabWidget>(window, "tabview")
        ->findChild<QLabel *>(QStringLiteral("trans_detected"));
  }

  // Types `text`, presses the button and gives back the output box's content.
  QString translate(const QString &text) {
    // setPlainText() replaces whatever an earlier call left in the box, so one test can translate
    // several texts in turn.
    named<QPlainTextEdit>(window, "trans_input")->setPlainText(text);
    translate_button()->click();
    // The answer arrives through the event loop, so the output box is read after settle() has
    // returned. The check is an EXPECT because an ASSERT can't be used in a function that returns
    // a value.
    EXPECT_TRUE(settle(window));
    return named<QPlainTextEdit>(window, "trans_output")->toPlainText();
  }

  // The output and, on a line of its own, the reason shown under it, if any.
  QString translate_with_reason(const QString &text) {
    const QString output = translate(text);
    // isHidden() tells whether the label itself was hidden. isVisible() would also be false
    // whenever the window around it is not on screen, and the reason would then be lost from the
    // result.
    return named<QLabel>(window, "trans_reason")->isHidden()
               ? output
               : output + u'\n' + named<QLabel>(window, "trans_reason")->text();
  }

  std::vector<QString> sent_texts() const {
    std::vector<QString> texts;
    for (const SeenRequest &request : server.requests()) texts.push_back(asked_text(request));
    return texts;
  }

  // The server must stay declared before the window: members are built in this order, and the
  // window's constructor argument calls server.base_url(). Destruction runs the other way, so the
  // window is gone before the server it talks to.
  LoopbackServer server;
  Mirvola window;
};

TEST_F(TranslatorTab, StartsEmptyAtEnglishToRussianWithEveryLanguageOffered) {
  for (const char *name : {"trans_input", "from_lang", "to_lang", "trans_output"}) {
    EXPECT_NE(named<QTabWidget>(window, "tabview")->findChild<QWidget *>(QString::fromLatin1(name)),
              nullptr)
        << name;
  }
  ASSERT_NE(translate_button(), nullptr);
  EXPECT_EQ(translate_button()->text(), "Translate");
  EXPECT_EQ(named<QPlainTextEdit>(window, "trans_input")->toPlainText(), "");
  EXPECT_EQ(named<QPlainTextEdit>(window, "trans_output")->toPlainText(), "");
  EXPECT_FALSE(named<QPlainTextEdit>(window, "trans_output")->isReadOnly());
  EXPECT_EQ(named<QComboBox>(window, "from_lang")->currentText(), "English");
  EXPECT_EQ(named<QComboBox>(window, "to_lang")->currentText(), "Russian");

  // The source list starts with "Detect language"; the languages follow in both.
  for (QComboBox *box :
       {named<QComboBox>(window, "from_lang"), named<QComboBox>(window, "to_lang")}) {
    EXPECT_TRUE(box->isEditable());
    EXPECT_EQ(box->maximumWidth(), 220);  // narrower only in a narrow window
    // The source box has one entry more than the target box, "Detect language" at index 0.
    // Starting at 1 there keeps that entry out of the sort check, which it would upset by standing
    // before "Afrikaans".
    const int first_language = box == named<QComboBox>(window, "from_lang") ? 1 : 0;
    EXPECT_EQ(box->count(), static_cast<int>(window.lang_dict.size()) + first_language);
    QStringList items;
    for (int i = first_language; i < box->count(); ++i) items << box->itemText(i);
    // Equal neighbours count as sorted, which matters because "Hebrew" stands in the list twice.
    EXPECT_TRUE(std::is_sorted(items.begin(), items.end()));
    EXPECT_EQ(items.count("Hebrew"), 2);
    EXPECT_TRUE(items.contains("Chinese (traditional)"));
    EXPECT_FALSE(items.contains("Detect language"));
  }
  EXPECT_EQ(named<QComboBox>(window, "from_lang")->itemText(0), "Detect language");
  ASSERT_NE(detected_line(), nullptr);
  EXPECT_TRUE(detected_line()->isHidden());

  const auto captions = named<QTabWidget>(window, "tabview")->findChildren<QLabel *>();
  QStringList caption_texts;
  for (const QLabel *caption : captions) {
    // Captions are recognised by their buddy, the field they announce, so other labels on the tabs
    // are passed over. The expected list also fixes their order among the window's children.
    if (caption->buddy() == named<QPlainTextEdit>(window, "trans_input") ||
        caption->buddy() == named<QComboBox>(window, "from_lang") ||
        caption->buddy() == named<QComboBox>(window, "to_lang")) {
      caption_texts << caption->text();
    }
  }
  EXPECT_EQ(caption_texts, (QStringList{"Text:", "From:", "To:"}));
  EXPECT_TRUE(server.requests().empty());  // the table is built in, not fetched
}

// The language boxes complete a typed name inline; their completer is built
// at the first key, not with the window. No other box completes anything.
TEST_F(TranslatorTab, LanguageBoxesCompleteATypedNameInline) {
  for (QComboBox *box : window.findChildren<QComboBox *>()) {
    if (box->isEditable()) {
      // Qt gives an editable combo box a completer by default, so null here means that it was
      // taken away on purpose. Boxes that are not editable are skipped because they have no line
      // edit to complete in.
      EXPECT_EQ(box->completer(), nullptr) << box->objectName().toStdString();
    }
  }
  named<QTabWidget>(window, "tabview")->setCurrentIndex(int(window.tab_keys.indexOf("translator")));
  QApplication::setActiveWindow(&window);
  QLineEdit *edit = named<QComboBox>(window, "from_lang")->lineEdit();
  edit->setFocus();
  QCoreApplication::processEvents();
  ASSERT_TRUE(edit->hasFocus());
  // Checked after the focus has arrived and before any key is sent: by then the completer has to
  // be in place, or the first letters would go uncompleted.
  EXPECT_NE(named<QComboBox>(window, "from_lang")->completer(), nullptr);
  edit->clear();
  QTest::keyClicks(edit, "Germ");
  EXPECT_EQ(edit->text(), "German");
  // The four typed letters stay as they are and the added "an" is selected, so the next key would
  // overwrite the suggestion instead of landing behind it.
  EXPECT_EQ(edit->selectedText(), "an");
}

TEST_F(TranslatorTab, SendsTheTrimmedTextAndShowsTheJoinedTranslation) {
  named<QPlainTextEdit>(window, "trans_output")
      ->setPlainText("an earlier translation, edited by hand");
  // The ends mix line breaks, a tab, an ideographic space and a paragraph separator, all of which
  // must be trimmed. The double space and the blank line inside the text must survive.
  named<QPlainTextEdit>(window, "trans_input")
      ->setPlainText(QStringLiteral("\n\u3000 \tHello  world,\n\nsecond line! \u2029\n"));
  // Read back from the box instead of compared with the literal, because the editor turns the
  // paragraph separator into a line break of its own. The later check then shows that trimming
  // touches the request and not what the user typed.
  const QString typed = named<QPlainTextEdit>(window, "trans_input")->toPlainText();
  translate_button()->click();
  ASSERT_TRUE(settle(window));
  EXPECT_EQ(named<QPlainTextEdit>(window, "trans_output")->toPlainText(),
            QStringLiteral("HELLO  WORLD,\n\nSECOND LINE!"));
  EXPECT_EQ(named<QPlainTextEdit>(window, "trans_input")->toPlainText(), typed);

  // One GET with the fields the browser-like clients send, in their order, and a browser's name.
  const auto requests = server.requests();
  // This has to be an ASSERT: the lines below index the first request and would read past the end
  // of an empty list.
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].method, "GET");
  EXPECT_EQ(requests[0].path, "/translate_a/single");
  EXPECT_EQ(query_keys(requests[0]),
            (QStringList{"client", "ie", "oe", "hl", "sl", "tl", "dt", "q"}));
  const std::pair<const char *, const char *> fields[] = {
      {"client", "gtx"}, {"ie", "UTF-8"}, {"oe", "UTF-8"}, {"hl", "en"},
      {"sl", "en"},      {"tl", "ru"},    {"dt", "t"}};
  for (const auto &[key, value] : fields) EXPECT_EQ(query_value(requests[0], key), value) << key;
  EXPECT_EQ(query_value(requests[0], "q"), QStringLiteral("Hello  world,\n\nsecond line!"));
  EXPECT_TRUE(requests[0].body.empty());
  EXPECT_EQ(requests[0].user_agent, mirvola::kTranslateUserAgent);
}

// The interface language goes as hl, in the service's code for it.
TEST_F(TranslatorTab, TheInterfaceLanguageIsSentAsHl) {
  window.change_language("中文");
  // Widgets handed to deleteLater() go away when their DeferredDelete event is delivered. Sending
  // those events now keeps the lookups by name from finding a widget of the old screen.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  translate("Good night");
  const auto requests = server.requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(query_value(requests[0], "hl"), "zh-CN");
}

TEST_F(TranslatorTab, WhiteSpaceOnlyInputChangesNothing) {
  // The three earlier contents are an empty box, the error text and a real translation. Each must
  // still be there after the press, so blank input neither clears the box nor counts as a failure.
  for (const QString &earlier :
       {QString(), QStringLiteral("Translation error"), QStringLiteral("ПРИВЕТ")}) {
    named<QPlainTextEdit>(window, "trans_output")->setPlainText(earlier);
    EXPECT_EQ(translate(QStringLiteral("  \n\t\n \u3000\u00a0\u2029 ")), earlier);
  }
  EXPECT_TRUE(server.requests().empty());
}

// The matching rules are the core's (chosen_languages); this is the wiring.
TEST_F(TranslatorTab, TheTypedLanguageNamesChooseTheCodes) {
  struct Case {
    const char *what;
    QString from;
    QString to;
    const char *source;  // nullptr: no request, the error text
    const char *target;
  };
  const Case cases[] = {
      {"capitals", "ENGLISH", "russian", "en", "ru"},
      {"misspelt", "Englsh", "Russian", nullptr, nullptr},
  };
  for (const Case &c : cases) {
    server.clear_requests();
    // Without a marker text, output left over from the previous row could pass for a new result.
    // The misspelt row needs the error to replace it although no request goes out.
    named<QPlainTextEdit>(window, "trans_output")->setPlainText("stale");
    // setEditText() changes the text and leaves the box's current index alone, so the code sent
    // has to come from what was typed and not from the selected entry.
    named<QComboBox>(window, "from_lang")->setEditText(c.from);
    named<QComboBox>(window, "to_lang")->setEditText(c.to);
    const QString output = translate(QStringLiteral("Good morning"));
    const auto requests = server.requests();
    if (c.source == nullptr) {
      EXPECT_EQ(output, "Translation error") << c.what;
      EXPECT_TRUE(requests.empty()) << c.what;
      continue;
    }
    EXPECT_EQ(output, "GOOD MORNING") << c.what;
    ASSERT_EQ(requests.size(), 1u) << c.what;
    EXPECT_EQ(query_value(requests[0], "sl"), c.source) << c.what;
    EXPECT_EQ(query_value(requests[0], "tl"), c.target) << c.what;
  }
}

TEST_F(TranslatorTab, LongTextGoesOutInPiecesInOrderAndComesBackWhole) {
  QString text;
  for (int i = 0; text.size() < 12000; ++i) {
    // Each paragraph is followed by three white-space characters, and every fifth one gets a blank
    // line, so cuts can meet both kinds of break.
    text += QStringLiteral("Paragraph %1 says something about the weather today.").arg(i);
    // Spaces before each line break: they stay behind a piece, not in front of the next.
    text += i % 5 == 4 ? QStringLiteral(" \n\n") : QStringLiteral("  \n");
  }
  text = text.trimmed();

  // The service sees the pieces without the white space between them, as the loop below shows. For
  // the whole text to match, the window has to put the spaces and line breaks back where it cut.
  EXPECT_EQ(translate(text), text.toUpper());

  const std::vector<QString> pieces = sent_texts();
  ASSERT_GE(pieces.size(), 3u);
  // Walks through the original text: white space is skipped, then the piece must equal the
  // characters at this position. A lost, repeated or reordered piece breaks the comparison, and
  // the final check catches a missing tail.
  qsizetype position = 0;
  for (const QString &piece : pieces) {
    EXPECT_LE(piece.size(), 5000);
    EXPECT_TRUE(piece.endsWith('.')) << "cut inside a sentence";
    while (position < text.size() && text[position].isSpace()) ++position;
    EXPECT_EQ(text.mid(position, piece.size()), piece) << "piece out of order";
    position += piece.size();
  }
  EXPECT_EQ(position, text.size());
}

// 6,000 characters of Cyrillic are 36 KB once percent-encoded: the text goes
// out as GETs whose URLs all stay within 8 KiB, cut after sentences, and
// comes back whole.
TEST_F(TranslatorTab, ASixThousandCharacterTextMakesNoLongUrlAndComesBackWhole) {
  QString text;
  for (int i = 0; text.size() < 6000; ++i)
    text += QStringLiteral("Предложение номер %1 рассказывает о погоде на сегодня. ").arg(i);
  // Cutting at 6,000 characters can fall inside a sentence. That is why the last request below is
  // excused from ending with a full stop.
  text = text.left(6000).trimmed();
  ASSERT_GE(text.size(), 5990);

  EXPECT_EQ(translate(text), text.toUpper());

  const auto requests = server.requests();
  // By a bound of 5,000 characters alone, two pieces would do for this text. Five or more show
  // that the encoded length decides where it is cut.
  ASSERT_GE(requests.size(), 5u);
  qsizetype position = 0;
  for (const SeenRequest &request : requests) {
    EXPECT_EQ(request.method, "GET");
    EXPECT_LE(request.target.size(), 8u * 1024u);
    EXPECT_EQ(request.user_agent, mirvola::kTranslateUserAgent);
    const QString piece = asked_text(request);
    // The loop holds references into the list, so comparing addresses picks out the last request.
    // With a copy per round this would not match.
    EXPECT_TRUE(piece.endsWith('.') || &request == &requests.back()) << "cut inside a sentence";
    while (position < text.size() && text[position].isSpace()) ++position;
    EXPECT_EQ(text.mid(position, piece.size()), piece) << "piece out of order";
    position += piece.size();
  }
  EXPECT_EQ(position, text.size());
}

// Replies recorded by other projects (tests/fixtures/translate/SOURCES.md).
TEST_F(TranslatorTab, RecordedRepliesShowWhatTheirUsersExpect) {
  struct Case {
    const char *fixture;
    int status;
    QString shown;
  };
  const Case cases[] = {
      {"en_ru_paragraphs.json", 200, QStringLiteral("Привет, мир. Как вы?\n\nВторой абзац здесь.")},
      {"en_zh_paragraphs.json", 200, QStringLiteral("你好世界。\n\n这是第二段。")},
      {"en_hi_transliteration.json", 200,
       QStringLiteral("इस तकनीक का उपयोग प्रतिदिन लाखों उपयोगकर्ता करते हैं।")},
      {"en_hi_three_sentences.json", 200,
       QStringLiteral("प्रौद्योगिकी और उपयोगकर्ताओं के बारे में पहला पैराग्राफ। zzsplitzz ऐप डाउनलोड "
                      "करने के बारे में दूसरा पैराग्राफ। zzsplitzz तीसरा अच्छा काम करने वाले "
                      "उपकरणों के बारे में।")},
      // An empty translation of a text that is not empty is a failure.
      {"empty_text.json", 200, QStringLiteral("Translation error")},
      {"captcha_429.html", 429, kRateLimitedOutput},
      {"captcha_503.html", 503, kRateLimitedOutput},
  };
  for (const Case &c : cases) {
    const bool html = QByteArray(c.fixture).endsWith(".html");
    server.reply_with(mirvola::test_support::translate_fixture(c.fixture).toStdString(), c.status,
                      html ? "text/html; charset=UTF-8" : "application/json; charset=UTF-8");
    named<QPlainTextEdit>(window, "trans_output")->setPlainText("an earlier translation");
    const QString shown = translate_with_reason(QStringLiteral("Hello world."));
    // A failure other than the limit has a reason line of its own.
    EXPECT_EQ(c.shown == "Translation error" ? shown.section(u'\n', 0, 0) : shown, c.shown)
        << c.fixture;
  }
}

// The service's redirect to its "sorry" page says it limits requests; the
// text in the request is not carried on to wherever a redirect points.
TEST_F(TranslatorTab, ARedirectToTheSorryPageSaysTheServiceLimitsRequests) {
  const std::string base = server.base_url().toString().toStdString();
  const auto redirect_to = [](std::string location, std::string body) {
    // Location and body are captured by copy because the handler runs long after redirect_to() has
    // returned and its parameters are gone.
    return [location, body](const httplib::Request &request, httplib::Response &response) {
      if (request.path != "/translate_a/single") {
        // A followed redirect would get a well-formed translation here, so it would show up as
        // "LOST" in the output as well as in the recorded paths.
        response.set_content(service_reply(QStringLiteral("LOST")), "application/json");
        return;
      }
      response.status = 302;
      response.set_header("Location", location);
      response.set_content(body, "text/html; charset=UTF-8");
    };
  };
  const std::string recorded =
      mirvola::test_support::translate_fixture("sorry_redirect_302.html").toStdString();
  // The sorry address lies on the loopback server itself, so a request that followed it would be
  // recorded and caught by the path check below.
  const std::string sorry =
      base + "/sorry/IndexRedirect?continue=http://translate.googleapis.com/translate_a/single";

  server.set_handler(redirect_to(sorry, recorded));
  EXPECT_EQ(translate_with_reason(QStringLiteral("Hello")), kRateLimitedOutput);
  // With an empty body the address in the Location header is all there is to recognise the limit
  // by.
  server.set_handler(redirect_to(sorry, ""));
  EXPECT_EQ(translate_with_reason(QStringLiteral("Hello")), kRateLimitedOutput);
  // Elsewhere, even on the service's own host, is no translation.
  server.set_handler(redirect_to(base + "/translate_a/elsewhere", ""));
  EXPECT_EQ(translate(QStringLiteral("Hello")), "Translation error");
  for (const SeenRequest &request : server.requests())
    EXPECT_EQ(request.path, "/translate_a/single") << "a redirect was followed";

  // In the interface's language, like every other text.
  server.set_handler(redirect_to(sorry, recorded));
  window.change_language("Deutsch");
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(translate_with_reason(QStringLiteral("Hello")),
            QStringLiteral("Übersetzungsfehler\nDer Übersetzungsdienst begrenzt gerade die "
                           "Anfragen. Versuchen Sie es in ein paar Minuten noch einmal."));
}

// "Detect language" sends sl=auto, and the line under the output names the
// language the reply says it found, until a translation from a chosen language.
TEST_F(TranslatorTab, DetectLanguageSendsAutoAndNamesTheLanguageFound) {
  server.reply_with(
      mirvola::test_support::translate_fixture("en_ru_paragraphs.json").toStdString());
  named<QComboBox>(window, "from_lang")->setCurrentIndex(0);
  ASSERT_EQ(named<QComboBox>(window, "from_lang")->currentText(), "Detect language");
  EXPECT_EQ(translate(QStringLiteral("Hello world. How are you?\n\nSecond paragraph here.")),
            QStringLiteral("Привет, мир. Как вы?\n\nВторой абзац здесь."));
  ASSERT_EQ(server.requests().size(), 1u);
  EXPECT_EQ(query_value(server.requests()[0], "sl"), "auto");
  EXPECT_EQ(query_value(server.requests()[0], "tl"), "ru");
  EXPECT_FALSE(detected_line()->isHidden());
  EXPECT_EQ(detected_line()->text(), "Detected language: English");

  // Typed in any case; the service's code with its region is named as the list names it.
  server.set_handler([](const httplib::Request &request, httplib::Response &response) {
    // Capitals leave Chinese characters unchanged, so the expected output equals the input. The
    // reply names zh-CN, which must appear under its list name, "Chinese (simplified)".
    response.set_content(
        service_reply(QString::fromStdString(request.get_param_value("q")).toUpper(), "zh-CN"),
        "application/json");
  });
  named<QComboBox>(window, "from_lang")->setEditText("DETECT LANGUAGE");
  EXPECT_EQ(translate(QStringLiteral("你好")), QStringLiteral("你好"));
  EXPECT_EQ(detected_line()->text(), "Detected language: Chinese (simplified)");

  // A chosen source, or a failure, has no such line.
  named<QComboBox>(window, "from_lang")->setEditText("Chinese (simplified)");
  translate(QStringLiteral("你好"));
  EXPECT_TRUE(detected_line()->isHidden());
  named<QComboBox>(window, "from_lang")->setEditText("Detect language");
  server.reply_with("rate limited", 429, "text/plain");
  EXPECT_EQ(translate_with_reason(QStringLiteral("你好")), kRateLimitedOutput);
  // The source is "Detect language" again here, so it is the failure that hides the line.
  EXPECT_TRUE(detected_line()->isHidden());
}

// At the start size the lines under the output (a failure's reason, the
// language found) fit without a scroll bar.
TEST_F(TranslatorTab, ItsLinesFitAtTheStartSizeWithoutAScrollBar) {
  window.show();
  window.resize(1000, 750);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  auto *tabs = named<QTabWidget>(window, "tabview");
  for (int i = 0; i < tabs->count(); ++i) {
    if (tabs->widget(i)->findChild<QWidget *>("trans_output")) tabs->setCurrentIndex(i);
  }
  auto *scroll = qobject_cast<QScrollArea *>(tabs->currentWidget());
  ASSERT_TRUE(scroll);
  const auto settled_bar = [&] {
    // Handling one layout request can post another for the parent, so a single pass could read the
    // scroll bar too early. Four rounds let a newly shown line work its way up to the scroll area.
    for (int round = 0; round < 4; ++round) {
      QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
      QCoreApplication::processEvents();
    }
    return scroll->verticalScrollBar()->isVisible();
  };
  EXPECT_FALSE(settled_bar()) << "before any line";
  server.reply_with(
      mirvola::test_support::translate_fixture("en_ru_paragraphs.json").toStdString());
  named<QComboBox>(window, "from_lang")->setCurrentIndex(0);
  translate(QStringLiteral("Hello world."));
  // Without this the scroll bar check would pass for the wrong reason, with no line there to take
  // up room.
  ASSERT_FALSE(detected_line()->isHidden());
  EXPECT_FALSE(settled_bar()) << "with the language found";
  server.reply_with("rate limited", 429, "text/plain");
  translate(QStringLiteral("Hello world."));
  ASSERT_FALSE(named<QLabel>(window, "trans_reason")->isHidden());
  EXPECT_FALSE(settled_bar()) << "with the longest reason";
}

// The swap button trades the two languages. From "Detect language" it needs
// the language the service found: disabled until a translation found one,
// then the old target becomes the source and the found language the target.
TEST_F(TranslatorTab, SpaceOnSwapTradesTheLanguagesAndDetectGivesWayToTheLanguageFound) {
  window.show();
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  named<QTabWidget>(window, "tabview")
      ->setCurrentIndex(int(window.tab_keys.indexOf(QStringLiteral("translator"))));
  auto *from = named<QComboBox>(window, "from_lang");
  auto *to = named<QComboBox>(window, "to_lang");
  auto *swap = named<QPushButton>(window, "trans_swap");
  EXPECT_FALSE(swap->accessibleName().isEmpty());
  EXPECT_EQ(swap->toolTip(), swap->accessibleName());

  from->setFocus(Qt::TabFocusReason);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  ASSERT_EQ(QApplication::focusWidget(), swap) << "Tab from the source box";
  QTest::keyClick(swap, Qt::Key_Space);
  EXPECT_EQ(from->currentText(), "Russian");
  EXPECT_EQ(to->currentText(), "English");

  from->setCurrentIndex(0);
  ASSERT_EQ(from->currentText(), "Detect language");
  EXPECT_FALSE(swap->isEnabled()) << "nothing detected yet";
  server.reply_with(
      mirvola::test_support::translate_fixture("en_ru_paragraphs.json").toStdString());
  // The first swap left English as the target. Setting Russian again gives the second swap two
  // different languages to trade: Russian goes to the source and the detected English to the
  // target.
  to->setEditText(QStringLiteral("Russian"));
  translate(QStringLiteral("Hello world. How are you?"));
  ASSERT_EQ(detected_line()->text(), "Detected language: English");
  ASSERT_TRUE(swap->isEnabled());
  swap->setFocus(Qt::TabFocusReason);
  QTest::keyClick(swap, Qt::Key_Space);
  EXPECT_EQ(from->currentText(), "Russian");
  EXPECT_EQ(to->currentText(), "English");
  EXPECT_TRUE(swap->isEnabled());

  // A new screen has detected nothing.
  window.change_language(QStringLiteral("Deutsch"));
  mirvola::test_support::finish_rebuild();
  // The box and the button are looked up anew because from, to and swap still point at widgets of
  // the screen that was just replaced.
  named<QComboBox>(window, "from_lang")->setCurrentIndex(0);
  EXPECT_FALSE(named<QPushButton>(window, "trans_swap")->isEnabled());
}

TEST_F(TranslatorTab, FailedRequestsShowTheErrorText) {
  const QString portal = QStringLiteral(
      "<html><head><title>Sign in</title></head><body>Sign in to use this network.</body></html>");
  struct Case {
    const char *what;
    LoopbackServer::Handler handler;
  };
  const Case cases[] = {
      {"server error with a well-formed body",
       [](const httplib::Request &request, httplib::Response &response) {
         uppercase_service(request, response);
         // Set after the helper has filled in a valid translation, so the status alone must make
         // this a failure.
         response.status = 500;
       }},
      {"an unrelated page",
       [&](const httplib::Request &, httplib::Response &response) {
         response.set_content(portal.toStdString(), "text/html");
       }},
      {"truncated reply",
       [](const httplib::Request &, httplib::Response &response) {
         // The reply breaks off inside a null, after a complete first segment. "Hallo " could be
         // picked out of it, but the reply must be refused as a whole.
         response.set_content(R"([[["Hallo ","Hello ",null,nu)", "application/json");
       }},
  };
  for (const Case &c : cases) {
    server.set_handler(c.handler);
    named<QPlainTextEdit>(window, "trans_output")->setPlainText("an earlier translation");
    EXPECT_EQ(translate(QStringLiteral("Hello")), "Translation error") << c.what;
  }

  // A long text whose second piece fails shows no half translation.
  int calls = 0;
  server.set_handler([&calls](const httplib::Request &request, httplib::Response &response) {
    if (++calls == 2) {
      response.status = 500;
      return;
    }
    uppercase_service(request, response);
  });
  // The text is 12,001 characters long, which takes at least three pieces of up to 5,000. A count
  // of exactly two shows that the failed piece is not tried again and that the rest is not sent.
  EXPECT_EQ(translate(QString(6000, 'a') + " " + QString(6000, 'b')), "Translation error");
  EXPECT_EQ(calls, 2);
}

TEST(TranslatorOffline, UnreachableServiceShowsTheErrorText) {
  Mirvola window(mirvola::test_support::offline_endpoints());
  named<QPlainTextEdit>(window, "trans_input")->setPlainText("Hello");
  named<QTabWidget>(window, "tabview")
      ->findChild<QPushButton *>(QStringLiteral("translate_button"))
      ->click();
  ASSERT_TRUE(settle(window));
  EXPECT_EQ(named<QPlainTextEdit>(window, "trans_output")->toPlainText(), "Translation error");
}

TEST_F(TranslatorTab, LanguageSwitchRebuildsTheTabInTheNewLanguage) {
  named<QPlainTextEdit>(window, "trans_input")->setPlainText("Hello");
  named<QPlainTextEdit>(window, "trans_output")->setPlainText("HELLO");
  named<QComboBox>(window, "from_lang")->setEditText("German");
  named<QComboBox>(window, "to_lang")->setEditText("French");

  window.change_language("Deutsch");
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

  EXPECT_EQ(named<QPlainTextEdit>(window, "trans_input")->toPlainText(), "");
  EXPECT_EQ(named<QPlainTextEdit>(window, "trans_output")->toPlainText(), "");
  EXPECT_EQ(named<QComboBox>(window, "from_lang")->currentText(), "English");
  EXPECT_EQ(named<QComboBox>(window, "to_lang")->currentText(), "Russian");
  EXPECT_EQ(named<QComboBox>(window, "to_lang")->itemText(0), "Afrikaans");  // names stay English
  EXPECT_EQ(named<QComboBox>(window, "from_lang")->itemText(0), "Detect language");
  ASSERT_NE(translate_button(), nullptr);
  EXPECT_EQ(translate_button()->text(), "Übersetzen");
  QStringList caption_texts;
  for (const QLabel *caption : named<QTabWidget>(window, "tabview")->findChildren<QLabel *>()) {
    if (caption->buddy() == named<QPlainTextEdit>(window, "trans_input") ||
        caption->buddy() == named<QComboBox>(window, "from_lang") ||
        caption->buddy() == named<QComboBox>(window, "to_lang")) {
      caption_texts << caption->text();
    }
  }
  EXPECT_EQ(caption_texts, (QStringList{"Text:", "Von:", "Nach:"}));

  EXPECT_EQ(translate("Good night"), "GOOD NIGHT");
  // The list keeps its English names under a German interface, so the German word matches no
  // language. The failure itself is still worded in German.
  named<QComboBox>(window, "to_lang")->setEditText("Russisch");
  EXPECT_EQ(translate("Good night"), "Übersetzungsfehler");
}

}  // namespace
