#pragma once
// Sizes shared by the tabs' forms, so that they line up and match.

namespace mirvola {

// A comfortable click target even for short captions such as "转换" or "翻译".
inline constexpr int kButtonMinimumWidth = 140;
// The currency boxes' width, which the unit boxes take too where they fit.
inline constexpr int kChoiceBoxWidth = 320;

}  // namespace mirvola
