#include "shell/appearance_ui.h"

#include <QApplication>
#include <QColor>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>

#include "shell/dark_palette_ui.h"
#include "shell/dark_style_ui.h"

namespace mirvola {

namespace {

// The dark style draws for the dark palette only.
bool dark_mode = false;

// The accent colour of each theme.
struct Theme {
  const char *name;
  QColor accent;
};
const Theme kThemes[] = {
    {"blue", QColor(0x1f, 0x6a, 0xa5)},
    {"green", QColor(0x2c, 0xc9, 0x85)},
    {"dark-blue", QColor(0x1f, 0x53, 0x8d)},
};

void apply_accent(const Theme &theme) {
  QPalette palette = QApplication::palette();
  for (auto group : {QPalette::Active, QPalette::Inactive}) {
    palette.setColor(group, QPalette::Highlight, theme.accent);
    palette.setColor(group, QPalette::Link, theme.accent.lighter(150));
  }
  // The style first: a style set later would bring its own palette.
  if (dark_mode) QApplication::setStyle(make_dark_style(theme.accent));
  QApplication::setPalette(palette);
}

}  // namespace

void set_appearance_mode(const QString &mode) {
  QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
  dark_mode = mode == QLatin1String("dark");
  if (mode != QLatin1String("dark")) {
    QApplication::setPalette(QApplication::style()->standardPalette());
    return;
  }
  QPalette dark;
  const QColor &window = dark_palette::kWindow;
  const QColor &base = dark_palette::kBase;
  const QColor &text = dark_palette::kText;
  const QColor &muted = dark_palette::kMutedText;
  dark.setColor(QPalette::Window, window);
  dark.setColor(QPalette::WindowText, text);
  dark.setColor(QPalette::Base, base);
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
  for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
    dark.setColor(QPalette::Disabled, role, muted);
  }
  QApplication::setPalette(dark);
}

void set_default_color_theme(const QString &theme) {
  for (const Theme &candidate : kThemes) {
    if (theme == QLatin1String(candidate.name)) {
      apply_accent(candidate);
      return;
    }
  }
}

}  // namespace mirvola
