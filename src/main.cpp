// Mirvola's entry point: set the look, build the window, run until it closes.

#include <QApplication>
#include <cstdio>

#include "shell/run_ui.h"

namespace {

// Without a display Qt would abort with a long message; one clear line helps more.
bool display_available() {
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
  return qEnvironmentVariableIsSet("QT_QPA_PLATFORM") || qEnvironmentVariableIsSet("DISPLAY") ||
         qEnvironmentVariableIsSet("WAYLAND_DISPLAY");
#else
  return true;
#endif
}

}  // namespace

int main(int argc, char *argv[]) {
  if (!display_available()) {
    // Names the program as it was started, installed or from a build tree.
    const char *program = argc > 0 && argv[0][0] != '\0' ? argv[0] : "mirvola";
    std::fprintf(stderr,
                 "mirvola: no graphical display found; run it under Xvfb with: "
                 "xvfb-run -a -s \"-screen 0 1280x1024x24\" %s\n",
                 program);
    return 1;
  }
  QApplication app(argc, argv);
  mirvola::set_up_application();

  // On a slow network the window shows itself while its first build waits
  // for the currency list; closing it or quitting then ends the program.
  return mirvola::run_until_closed();
}
