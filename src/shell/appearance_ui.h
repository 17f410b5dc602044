#pragma once
// Process-wide look, set by the entry point before any window exists.

namespace mirvola {

// The dark palette and the dark style over Fusion, with the blue accent on
// buttons, selections, focus and combo boxes.
void set_dark_appearance();

}  // namespace mirvola
