#pragma once
// Builds the window and runs the event loop until the window is closed or the
// application told to quit, also while the first build still waits for the
// rate service.

#include "mirvola.h"

namespace mirvola {

// Needs a QApplication. Returns the event loop's exit status.
int run_until_closed(ServiceEndpoints endpoints = {}, ServiceDeadlines deadlines = {});

}  // namespace mirvola
