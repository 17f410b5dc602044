// Renders Mirvola's tabs to PNG files: every tab in English, the calculator in
// Chinese and the weight converter in Ukrainian. Services point at a closed
// loopback port, so the currency tab shows its built-in list.
//
// Usage: mirvola_screenshots OUTPUT_DIR

#include <QApplication>
#include <QDir>
#include <QTabWidget>
#include <cstdio>

#include "mirvola.h"
#include "shell/appearance.h"
#include "support/closed_port.h"

namespace {

bool shoot(Mirvola &window, const QString &tab_key, const QString &path) {
  window.tabview->setCurrentIndex(window.tab_keys.indexOf(tab_key));
  QCoreApplication::processEvents();
  return window.grab().save(path);
}

}  // namespace

int main(int argc, char **argv) {
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  if (argc != 2) {
    std::fputs("usage: mirvola_screenshots OUTPUT_DIR\n", stderr);
    return 2;
  }
  const QDir out(QString::fromLocal8Bit(argv[1]));
  QDir().mkpath(out.path());
  mirvola::set_appearance_mode(QStringLiteral("dark"));
  mirvola::set_default_color_theme(QStringLiteral("blue"));

  Mirvola window(mirvola::ServiceEndpoints{mirvola::test_support::refusing_url(),
                                           mirvola::test_support::refusing_url()});
  window.show();
  bool ok = true;
  for (const QString &key : window.tab_keys) ok &= shoot(window, key, out.filePath(key + ".png"));
  window.change_language(QStringLiteral("中文"));
  ok &= shoot(window, QStringLiteral("calculator"), out.filePath("calculator_zh.png"));
  window.change_language(QStringLiteral("Українська"));
  ok &= shoot(window, QStringLiteral("weight"), out.filePath("weight_uk.png"));
  return ok ? 0 : 1;
}
