// main() for window tests: a QApplication on the offscreen platform, the
// program's own look, then the tests.

#include <gtest/gtest.h>

#include <QApplication>

#include "shell/appearance_ui.h"

int main(int argc, char **argv) {
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  mirvola::set_appearance_mode(QStringLiteral("dark"));
  mirvola::set_default_color_theme(QStringLiteral("blue"));
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
