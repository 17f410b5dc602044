#pragma once
// The program's start-up: builds the window, shows it as soon as the tab in
// view is built, and runs the event loop until the window is closed or the
// application told to quit.

#include "mirvola.h"

namespace mirvola {

// Everything the program sets on the QApplication before its window exists:
// the desktop entry's name, the dark appearance and the blue accent. Every
// entry point calls it (program, start-up probe, screenshots, window tests),
// so what is measured and tested is what users run.
void set_up_application();

// Needs a QApplication. The window shows with the tab in view only; the other
// tabs are built from the event loop after its first frame, so input taken
// meanwhile goes to what is built (a tab still empty fills a few milliseconds
// later). Returns the event loop's exit status.
int run_until_closed(ServiceEndpoints endpoints = {}, ServiceDeadlines deadlines = {});

}  // namespace mirvola
