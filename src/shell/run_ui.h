#pragma once
// Builds the window and runs the event loop until the window is closed or the
// application told to quit, also while the first build still waits for the
// rate service.

#include "mirvola.h"

namespace mirvola {

// Everything the program sets on the QApplication before its window exists:
// the desktop entry's name, the dark appearance and the blue accent. Every
// entry point calls it (program, start-up probe, screenshots, window tests),
// so what is measured and tested is what users run.
void set_up_application();

// Needs a QApplication. Returns the event loop's exit status.
int run_until_closed(ServiceEndpoints endpoints = {}, ServiceDeadlines deadlines = {});

}  // namespace mirvola
