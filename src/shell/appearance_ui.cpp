/*
 * Installs the dark style and then an application palette built from the same dark_palette
 * colours, so that what the style draws itself and what controls fill from palette roles match.
 */
#include "shell/appearance_ui.h"

#include <QApplication>
#include <QColor>
#include <QPalette>

#include "shell/dark_palette_ui.h"
#include "shell/dark_style_ui.h"

namespace mirvola {

void set_dark_appearance() {
  const QColor &accent = dark_palette::kAccent;
  // The style first: it brings its own palette, from which the roles not set
  // here are taken, and a style set later would replace the palette.
  QApplication::setStyle(make_dark_style(accent));
  QPalette dark;
  const QColor &window = dark_palette::kWindow;
  const QColor &base = dark_palette::kBase;
  const QColor &text = dark_palette::kText;
  const QColor &muted = dark_palette::kMutedText;
  dark.setColor(QPalette::Window, window);
  dark.setColor(QPalette::WindowText, text);
  dark.setColor(QPalette::Base, base);
  // The in-between shades are derived from the window colour and follow a change to it:
  // lighter(120) turns its 36 per channel into 43.
  dark.setColor(QPalette::AlternateBase, window.lighter(120));
  dark.setColor(QPalette::ToolTipBase, base);
  dark.setColor(QPalette::ToolTipText, text);
  dark.setColor(QPalette::PlaceholderText, muted);
  dark.setColor(QPalette::Text, text);
  dark.setColor(QPalette::Button, dark_palette::kButton);
  dark.setColor(QPalette::ButtonText, text);
  dark.setColor(QPalette::BrightText, Qt::white);
  dark.setColor(QPalette::HighlightedText, Qt::white);
  dark.setColor(QPalette::Light, window.lighter(160));
  dark.setColor(QPalette::Midlight, window.lighter(130));
  dark.setColor(QPalette::Mid, window.lighter(110));
  dark.setColor(QPalette::Dark, window.darker(150));
  dark.setColor(QPalette::Shadow, Qt::black);
  // Has to follow the calls above: setColor without a group writes the Disabled colours too and
  // would undo these.
  for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
    dark.setColor(QPalette::Disabled, role, muted);
  }
  // Inactive gets the accent as well, so a selection keeps its colour when the window loses focus;
  // Disabled keeps what it had.
  for (auto group : {QPalette::Active, QPalette::Inactive}) {
    dark.setColor(group, QPalette::Highlight, accent);
    dark.setColor(group, QPalette::Link, accent.lighter(150));
  }
  QApplication::setPalette(dark);
}

}  // namespace mirvola
