// Why a request failed, as the window says it on the line under the error
// text: one row for each way a service can fail, in two languages.

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <chrono>
#include <functional>
#include <memory>

#include "mirvola.h"
#include "net/fetch_failure.h"
#include "shell/wait_texts.h"
#include "support/closed_port.h"
#include "support/hanging_server.h"
#include "support/loopback_server.h"
#include "support/offline.h"
#include "support/qt_printing.h"
#include "support/wait_support.h"
#include "support/window_support.h"
#if !defined(_WIN32)
#include "support/tls_server.h"
#endif

using mirvola::test_support::named;

namespace {

using namespace std::chrono_literals;
using mirvola::test_support::HangingServer;
using mirvola::test_support::LoopbackServer;
using mirvola::test_support::refusing_url;
using mirvola::test_support::settle;

// A server in this thread that does `answer` to every request it reads.
class ScriptedServer {
 public:
  // The server lives in the test's own thread, so it accepts and answers only while the event loop
  // runs, as it does during settle(). A wait that blocked the thread would also stop the server.
  // Each connection gets its own copy of the answer.
  explicit ScriptedServer(std::function<void(QTcpSocket *)> answer) {
    QObject::connect(&server_, &QTcpServer::newConnection, &server_, [this, answer] {
      // One newConnection signal can stand for several waiting connections, so the queue is
      // emptied each time.
      while (QTcpSocket *socket = server_.nextPendingConnection()) {
        QObject::connect(socket, &QTcpSocket::readyRead, socket,
                         [socket, answer] { answer(socket); });
      }
    });
    // No port is given, so the system picks a free one. base_url() can name it only once listening
    // has begun.
    EXPECT_TRUE(server_.listen(QHostAddress::LocalHost));
  }
  QUrl base_url() const {
    return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(server_.serverPort()));
  }

 private:
  QTcpServer server_;
};

// Closes with the request unread, which makes the system reset the connection.
void reset(QTcpSocket *socket) { socket->abort(); }

// A chunked body whose first chunk size is no number, then the end of the connection.
void bad_chunk_then_close(QTcpSocket *socket) {
  // The request is read first so that the close below is an orderly one. Closing with it unread
  // would reset the connection and turn this into the "reset" case.
  socket->readAll();
  // Chunk sizes are hexadecimal, and "zz" is not. The headers are in order, so the failure lies in
  // the body alone.
  socket->write(
      "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n"
      "Transfer-Encoding: chunked\r\n\r\nzz\r\n{\"usd\r\n");
  socket->flush();
  socket->disconnectFromHost();
}

// One way to fail, with the sentence expected in each language. The same address serves as rate
// service and translation service, so one sentence holds for both tabs.
struct Row {
  const char *name;
  QUrl service;
  const char *english;
  const char *german;
  // Only the hanging row waits for it: every other row ends on its own well before.
  std::chrono::milliseconds deadline = std::chrono::seconds(10);
};

TEST(FailureReason, EachFailureSaysWhyUnderTheErrorTextInTheInterfaceLanguage) {
  // The servers are declared ahead of the windows that use them and stay up through all rows.
  HangingServer hanging;  // never answers
  LoopbackServer failing;
  failing.reply_with("<html>Internal Server Error</html>", 500, "text/html");
  LoopbackServer unreadable;
  unreadable.reply_with("<html>Welcome to the hotel network</html>", 200, "text/html");
  ScriptedServer resetting(reset);
  ScriptedServer broken(bad_chunk_then_close);

  std::vector<Row> rows = {
      {"refused", refusing_url(), "The service refused or dropped the connection.",
       "Der Dienst hat die Verbindung abgelehnt oder abgebrochen."},
      {"reset", resetting.base_url(), "The service refused or dropped the connection.",
       "Der Dienst hat die Verbindung abgelehnt oder abgebrochen."},
      {"hanging past the deadline", hanging.base_url(), "The service did not answer in time.",
       "Der Dienst hat nicht rechtzeitig geantwortet.", 200ms},
      {"500", failing.base_url(), "The service answered with an error (HTTP 500).",
       "Der Dienst hat mit einem Fehler geantwortet (HTTP 500)."},
      {"unreadable body", unreadable.base_url(), "The service's reply could not be read.",
       "Die Antwort des Dienstes konnte nicht gelesen werden."},
      {"bad chunk then a close", broken.base_url(), "The service's reply could not be read.",
       "Die Antwort des Dienstes konnte nicht gelesen werden."},
  };
#if !defined(_WIN32)
  // The TLS server is included only outside Windows, so this row is added there and not written
  // into the table.
  mirvola::test_support::TlsLoopbackServer untrusted;
  // If the certificate were accepted, this empty object would be the reply and the reason shown
  // would no longer be the certificate.
  untrusted.reply_with("{}");
  rows.push_back({"untrusted certificate", untrusted.base_url(),
                  "The service's certificate could not be verified.",
                  "Das Zertifikat des Dienstes konnte nicht überprüft werden."});
#endif

  for (const Row &row : rows) {
    // Every row gets a fresh window, so no reason text is left over from the row before. Both
    // waits take the row's deadline, which keeps the hanging row short.
    Mirvola window(mirvola::test_support::offline_endpoints(
                       {.rate_service = row.service, .translation_service = row.service}),
                   {.rates = row.deadline, .translation = row.deadline});
    // The list request made on opening fails in the same way and has to end before the first
    // press.
    ASSERT_TRUE(settle(window)) << row.name;
    for (const char *language : {"English", "Deutsch"}) {
      // The window starts in English, so only the second pass switches. The switch rebuilds the
      // screen and sends requests of its own, hence the wait after it.
      if (QString::fromLatin1(language) == "Deutsch") {
        window.change_language(QStringLiteral("Deutsch"));
        ASSERT_TRUE(settle(window));
      }
      const QString expected = QString::fromUtf8(language[0] == 'E' ? row.english : row.german);
      named<QLineEdit>(window, "amount_entry")->setText(QStringLiteral("1"));
      QTest::mouseClick(named<QTabWidget>(window, "tabview")
                            ->findChild<QPushButton *>(QStringLiteral("currency_convert")),
                        Qt::LeftButton);
      ASSERT_TRUE(settle(window));
      // The result line carries only the general error text. The cause has a label of its own,
      // checked next.
      EXPECT_EQ(named<QLabel>(window, "result_label")->text(),
                mirvola::text_of(window.translations, window.current_lang,
                                 QStringLiteral("conversion_error")))
          << row.name;
      EXPECT_EQ(named<QLabel>(window, "currency_reason")->text(), expected)
          << row.name << ", " << language;
      EXPECT_FALSE(named<QLabel>(window, "currency_reason")->isHidden()) << row.name;

      named<QPlainTextEdit>(window, "trans_input")->setPlainText(QStringLiteral("Hello"));
      // click() triggers the button without mouse events, so it does not depend on which tab is in
      // front.
      named<QTabWidget>(window, "tabview")
          ->findChild<QPushButton *>(QStringLiteral("translate_button"))
          ->click();
      ASSERT_TRUE(settle(window));
      EXPECT_EQ(named<QPlainTextEdit>(window, "trans_output")->toPlainText(),
                mirvola::text_of(window.translations, window.current_lang,
                                 QStringLiteral("translation_error")))
          << row.name;
      // The translation tab must give the same sentence as the currency tab for the same failure.
      EXPECT_EQ(named<QLabel>(window, "trans_reason")->text(), expected)
          << row.name << ", " << language;
    }
  }
}

// A reply that cannot go on ends its wait at once, not at the deadline.
TEST(FailureReason, AReplyThatCannotGoOnEndsTheWaitAtOnce) {
  ScriptedServer broken(bad_chunk_then_close);
  // The deadline of 60 seconds is far beyond the 20 seconds waited below. A window that noticed
  // the broken reply only at its deadline would fail the test. Waiting with qWaitFor also keeps
  // the event loop running, which the server in this thread needs to answer.
  Mirvola window(mirvola::test_support::offline_endpoints({.rate_service = broken.base_url()}),
                 {.rates = 60s});
  // Well within the deadline: the list's wait ends when its reply breaks.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !mirvola::test_support::waiting(window); }, 20'000));
  // The note gives the cause as an unreadable reply and not as a timeout, which confirms what
  // ended the wait.
  EXPECT_EQ(named<QLabel>(window, "currency_list_note")->text(),
            mirvola::wait_text("en", mirvola::WaitText::ListNotLoaded)
                .arg(mirvola::failure_line("en", mirvola::FetchFailure::Unreadable)));
}

}  // namespace
