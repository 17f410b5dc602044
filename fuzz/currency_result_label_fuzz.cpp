// Any currency code a rate service may list, through the window's own result
// label: the code is shown as the very text it is (upper-cased as the result
// line writes it), never read as markup, and a screen reader hears the same.
// Links the window library and draws offscreen.

#include <QAccessible>
#include <QApplication>
#include <QFrame>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPainter>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "converters/converter_form_ui.h"
#include "converters/rate_protocol.h"
#include "converters/unit_tables.h"

namespace {

[[noreturn]] void fail(const QString &what) {
  std::fprintf(stderr, "%s\n", qUtf8Printable(what));
  std::abort();
}

struct Window {
  std::unique_ptr<QFrame> page = std::make_unique<QFrame>();
  QLabel *result = nullptr;
};

Window &window() {
  static Window built = [] {
    Window made;
    QFrame *outer = mirvola::begin_converter_form(made.page.get());
    QFont font;
    font.setPixelSize(26);
    made.result = mirvola::finish_converter_form(outer, {.result_text = QStringLiteral("Result:"),
                                                         .caption_font = font,
                                                         .field_font = font,
                                                         .result_font = font})
                      .result;
    made.page->resize(700, 500);
    return made;
  }();
  return built;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  static QApplication app(*argc, *argv);
  window();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  const QString code =
      QString::fromUtf8(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
  // The code as a member of a list body, as the service would send it.
  const QByteArray body = QJsonDocument(QJsonObject{{code, QStringLiteral("Name")}}).toJson();
  const std::optional<QStringList> entries = mirvola::parse_currency_list(body);
  if (!entries || entries->size() != 1) return 0;
  const QString target = mirvola::currency_code(entries->front());
  const QString line = mirvola::result_line(QStringLiteral("Result:"), 1.0, target.toUpper());

  QLabel *label = window().result;
  label->setText(line);
  if (label->textFormat() != Qt::PlainText) fail(QStringLiteral("result label reads markup"));
  if (label->text() != line)
    fail(QStringLiteral("label shows \"%1\" for \"%2\"").arg(label->text(), line));
  if (!line.endsWith(QLatin1Char(' ') + target.toUpper()))
    fail(QStringLiteral("line %1").arg(line));
  QImage canvas(label->size().expandedTo({1, 1}), QImage::Format_ARGB32);
  QPainter painter(&canvas);
  label->render(&painter);
  painter.end();
  if (QAccessibleInterface *spoken = QAccessible::queryAccessibleInterface(label)) {
    if (spoken->text(QAccessible::Name) != line && spoken->text(QAccessible::Value) != line &&
        spoken->text(QAccessible::Name) != label->text()) {
      fail(QStringLiteral("a screen reader hears \"%1\"").arg(spoken->text(QAccessible::Name)));
    }
  }
  return 0;
}
