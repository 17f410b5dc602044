// main() for window tests: a QApplication on the offscreen platform, the
// program's own look, then the tests.

#include <gtest/gtest.h>

#include <QApplication>

#include "shell/run_ui.h"
#include "support/offline.h"

int main(int argc, char **argv) {
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  // Tests never reach past this machine, also one that builds its own endpoints.
  mirvola::test_support::install_loopback_only_proxy();
  mirvola::set_up_application();
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
