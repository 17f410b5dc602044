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
#include <QTabWidget>
#include <QTest>
#include <QUrlQuery>
#include <algorithm>

#include "mirvola.h"
#include "support/loopback_server.h"
#include "support/wait_support.h"

namespace {

using mirvola::test_support::LoopbackServer;
using mirvola::test_support::SeenRequest;
using mirvola::test_support::settle;

// The text a request asks to translate: its form's q field.
QString asked_text(const SeenRequest &request) {
  return QString::fromStdString(request.param("q"));
}

QString query_value(const SeenRequest &request, const char *key) {
  const QUrl target(QString::fromStdString(request.target));
  return QUrlQuery(target).queryItemValue(QString::fromLatin1(key), QUrl::FullyDecoded);
}

// A reply of the service's shape: the text in capitals, cut into two segments.
std::string service_reply(const QString &translation) {
  const qsizetype half = translation.size() / 2;
  const QJsonArray segments{
      QJsonArray{translation.left(half), QStringLiteral("source"), QJsonValue(), QJsonValue(), 10},
      QJsonArray{translation.mid(half), QStringLiteral("source"), QJsonValue(), QJsonValue(), 10}};
  const QJsonArray reply{segments, QJsonValue(), QStringLiteral("en")};
  return QJsonDocument(reply).toJson(QJsonDocument::Compact).toStdString();
}

void uppercase_service(const httplib::Request &request, httplib::Response &response) {
  response.set_content(
      service_reply(QString::fromStdString(request.get_param_value("q")).toUpper()),
      "application/json");
}

class TranslatorTab : public ::testing::Test {
 protected:
  TranslatorTab()
      : window(mirvola::ServiceEndpoints{.rate_service = mirvola::test_support::refusing_url(),
                                         .rate_mirror = mirvola::test_support::refusing_url(),
                                         .translation_service = server.base_url()}) {
    server.set_handler(uppercase_service);
    EXPECT_TRUE(settle(window));
  }

  QPushButton *translate_button() const {
    return window.tabview->findChild<QPushButton *>(QStringLiteral("translate_button"));
  }

  // Types `text`, presses the button and gives back the output box's content.
  QString translate(const QString &text) {
    window.trans_input->setPlainText(text);
    translate_button()->click();
    EXPECT_TRUE(settle(window));
    return window.trans_output->toPlainText();
  }

  std::vector<QString> sent_texts() const {
    std::vector<QString> texts;
    for (const SeenRequest &request : server.requests()) texts.push_back(asked_text(request));
    return texts;
  }

  LoopbackServer server;
  Mirvola window;
};

TEST_F(TranslatorTab, StartsEmptyAtEnglishToRussianWithEveryLanguageOffered) {
  for (const char *name : {"trans_input", "from_lang", "to_lang", "trans_output"}) {
    EXPECT_NE(window.tabview->findChild<QWidget *>(QString::fromLatin1(name)), nullptr) << name;
  }
  ASSERT_NE(translate_button(), nullptr);
  EXPECT_EQ(translate_button()->text(), "Translate");
  EXPECT_EQ(window.trans_input->toPlainText(), "");
  EXPECT_EQ(window.trans_output->toPlainText(), "");
  EXPECT_FALSE(window.trans_output->isReadOnly());
  EXPECT_EQ(window.from_lang->currentText(), "English");
  EXPECT_EQ(window.to_lang->currentText(), "Russian");

  for (QComboBox *box : {window.from_lang, window.to_lang}) {
    EXPECT_TRUE(box->isEditable());
    EXPECT_EQ(box->maximumWidth(), 220);  // narrower only in a narrow window
    EXPECT_EQ(box->count(), static_cast<int>(window.lang_dict.size()));
    QStringList items;
    for (int i = 0; i < box->count(); ++i) items << box->itemText(i);
    EXPECT_TRUE(std::is_sorted(items.begin(), items.end()));
    EXPECT_EQ(items.count("Hebrew"), 2);
    EXPECT_TRUE(items.contains("Chinese (traditional)"));
  }

  const auto captions = window.tabview->findChildren<QLabel *>();
  QStringList caption_texts;
  for (const QLabel *caption : captions) {
    if (caption->buddy() == window.trans_input || caption->buddy() == window.from_lang ||
        caption->buddy() == window.to_lang) {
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
      EXPECT_EQ(box->completer(), nullptr) << box->objectName().toStdString();
    }
  }
  window.tabview->setCurrentIndex(int(window.tab_keys.indexOf("translator")));
  QApplication::setActiveWindow(&window);
  QLineEdit *edit = window.from_lang->lineEdit();
  edit->setFocus();
  QCoreApplication::processEvents();
  ASSERT_TRUE(edit->hasFocus());
  EXPECT_NE(window.from_lang->completer(), nullptr);
  edit->clear();
  QTest::keyClicks(edit, "Germ");
  EXPECT_EQ(edit->text(), "German");
  EXPECT_EQ(edit->selectedText(), "an");
}

TEST_F(TranslatorTab, SendsTheTrimmedTextAndShowsTheJoinedTranslation) {
  window.trans_output->setPlainText("an earlier translation, edited by hand");
  window.trans_input->setPlainText(
      QStringLiteral("\n\u3000 \tHello  world,\n\nsecond line! \u2029\n"));
  const QString typed = window.trans_input->toPlainText();
  translate_button()->click();
  ASSERT_TRUE(settle(window));
  EXPECT_EQ(window.trans_output->toPlainText(), QStringLiteral("HELLO  WORLD,\n\nSECOND LINE!"));
  EXPECT_EQ(window.trans_input->toPlainText(), typed);

  const auto requests = server.requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].method, "POST");
  EXPECT_EQ(requests[0].path, "/translate_a/single");
  EXPECT_EQ(query_value(requests[0], "client"), "gtx");
  EXPECT_EQ(query_value(requests[0], "sl"), "en");
  EXPECT_EQ(query_value(requests[0], "tl"), "ru");
  EXPECT_EQ(query_value(requests[0], "dt"), "t");
  EXPECT_EQ(asked_text(requests[0]), QStringLiteral("Hello  world,\n\nsecond line!"));
  EXPECT_EQ(requests[0].content_type, "application/x-www-form-urlencoded;charset=UTF-8");
}

TEST_F(TranslatorTab, WhiteSpaceOnlyInputChangesNothing) {
  for (const QString &earlier :
       {QString(), QStringLiteral("Translation error"), QStringLiteral("ПРИВЕТ")}) {
    window.trans_output->setPlainText(earlier);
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
    window.trans_output->setPlainText("stale");
    window.from_lang->setEditText(c.from);
    window.to_lang->setEditText(c.to);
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
    text += QStringLiteral("Paragraph %1 says something about the weather today.").arg(i);
    // Spaces before each line break: they stay behind a piece, not in front of the next.
    text += i % 5 == 4 ? QStringLiteral(" \n\n") : QStringLiteral("  \n");
  }
  text = text.trimmed();

  EXPECT_EQ(translate(text), text.toUpper());

  const std::vector<QString> pieces = sent_texts();
  ASSERT_GE(pieces.size(), 3u);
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

TEST_F(TranslatorTab, FailedRequestsShowTheErrorText) {
  const QString captcha = QStringLiteral(
      "<html><head><title>Sorry...</title></head><body>Our systems have detected unusual "
      "traffic from your computer network.</body></html>");
  struct Case {
    const char *what;
    LoopbackServer::Handler handler;
  };
  const Case cases[] = {
      {"server error with a well-formed body",
       [](const httplib::Request &request, httplib::Response &response) {
         uppercase_service(request, response);
         response.status = 500;
       }},
      {"too many requests",
       [](const httplib::Request &, httplib::Response &response) {
         response.status = 429;
         response.set_content("rate limited", "text/plain");
       }},
      {"captcha page",
       [&](const httplib::Request &, httplib::Response &response) {
         response.set_content(captcha.toStdString(), "text/html");
       }},
      {"truncated reply",
       [](const httplib::Request &, httplib::Response &response) {
         response.set_content(R"([[["Hallo ","Hello ",null,nu)", "application/json");
       }},
  };
  for (const Case &c : cases) {
    server.set_handler(c.handler);
    window.trans_output->setPlainText("an earlier translation");
    EXPECT_EQ(translate(QStringLiteral("Hello")), "Translation error") << c.what;
  }

  // A long text whose second piece fails shows no half translation.
  int calls = 0;
  server.set_handler([&calls](const httplib::Request &request, httplib::Response &response) {
    if (++calls == 2) {
      response.status = 503;
      return;
    }
    uppercase_service(request, response);
  });
  EXPECT_EQ(translate(QString(6000, 'a') + " " + QString(6000, 'b')), "Translation error");
  EXPECT_EQ(calls, 2);
}

TEST(TranslatorOffline, UnreachableServiceShowsTheErrorText) {
  Mirvola window(
      mirvola::ServiceEndpoints{.rate_service = mirvola::test_support::refusing_url(),
                                .rate_mirror = mirvola::test_support::refusing_url(),
                                .translation_service = mirvola::test_support::refusing_url()});
  window.trans_input->setPlainText("Hello");
  window.tabview->findChild<QPushButton *>(QStringLiteral("translate_button"))->click();
  ASSERT_TRUE(settle(window));
  EXPECT_EQ(window.trans_output->toPlainText(), "Translation error");
}

TEST_F(TranslatorTab, LanguageSwitchRebuildsTheTabInTheNewLanguage) {
  window.trans_input->setPlainText("Hello");
  window.trans_output->setPlainText("HELLO");
  window.from_lang->setEditText("German");
  window.to_lang->setEditText("French");

  window.change_language("Deutsch");
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

  EXPECT_EQ(window.trans_input->toPlainText(), "");
  EXPECT_EQ(window.trans_output->toPlainText(), "");
  EXPECT_EQ(window.from_lang->currentText(), "English");
  EXPECT_EQ(window.to_lang->currentText(), "Russian");
  EXPECT_EQ(window.from_lang->itemText(0), "Afrikaans");  // names stay English
  ASSERT_NE(translate_button(), nullptr);
  EXPECT_EQ(translate_button()->text(), "Übersetzen");
  QStringList caption_texts;
  for (const QLabel *caption : window.tabview->findChildren<QLabel *>()) {
    if (caption->buddy() == window.trans_input || caption->buddy() == window.from_lang ||
        caption->buddy() == window.to_lang) {
      caption_texts << caption->text();
    }
  }
  EXPECT_EQ(caption_texts, (QStringList{"Text:", "Von:", "Nach:"}));

  EXPECT_EQ(translate("Good night"), "GOOD NIGHT");
  window.to_lang->setEditText("Russisch");
  EXPECT_EQ(translate("Good night"), "Übersetzungsfehler");
}

}  // namespace
