#include "shell/appearance_ui.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QColor>
#include <QComboBox>
#include <QLineEdit>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>

namespace mirvola {

namespace {

// The control rules below are drawn for the dark palette only.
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

// One look for every control of the dark theme. Fields are darker than the
// pane and carry a border of at least 3:1 contrast to what surrounds them;
// every focusable control shows a light ring when it has focus; a pressed
// button darkens where a hovered one lightens. No rule sets a font: every
// widget keeps the font it was given.
QString dark_controls(const QColor &accent) {
  return QStringLiteral(R"(
QTabWidget::pane { background: #2b2d30; border: 1px solid #3c3f44; border-radius: 8px; }
QLineEdit, QPlainTextEdit, QComboBox {
  background: #1d1e20; color: #dce4ee; border: 1px solid #8f959e; border-radius: 6px;
  selection-background-color: %1; selection-color: #ffffff;
}
QLineEdit, QComboBox { padding: 3px 8px; }
QPlainTextEdit { padding: 2px 4px; }
QLineEdit:focus, QPlainTextEdit:focus, QComboBox:focus, QComboBox:on {
  border: 2px solid #5eb1ff;
}
QLineEdit:focus, QComboBox:focus, QComboBox:on { padding: 2px 7px; }
QPlainTextEdit:focus { padding: 1px 3px; }
QLineEdit:read-only { background: #26282b; }
QComboBox QLineEdit, QComboBox QLineEdit:focus {
  background: transparent; border: none; padding: 0; border-radius: 0;
}
QComboBox::drop-down { border: none; background: transparent; width: 26px; }
QComboBox::down-arrow { image: url(:/mirvola/combo_arrow.png); width: 12px; height: 8px; }
QComboBox QAbstractItemView {
  background: #1d1e20; color: #dce4ee; border: 1px solid #8f959e;
  selection-background-color: %1; selection-color: #ffffff; outline: none;
}
QPushButton {
  background: %1; color: #ffffff; border: 2px solid transparent; border-radius: 8px;
  padding: 0 24px;
}
QPushButton:hover { background: %2; }
QPushButton:pressed { background: %3; }
QPushButton:focus { border: 2px solid #e8f1ff; }
QScrollArea { background: transparent; }
)")
      .arg(accent.name(), accent.lighter(118).name(), accent.darker(140).name());
}

void apply_accent(const Theme &theme) {
  QPalette palette = QApplication::palette();
  for (auto group : {QPalette::Active, QPalette::Inactive}) {
    palette.setColor(group, QPalette::Highlight, theme.accent);
    palette.setColor(group, QPalette::Link, theme.accent.lighter(150));
  }
  QApplication::setPalette(palette);
  qApp->setStyleSheet(dark_mode ? dark_controls(theme.accent) : QString());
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
  const QColor window(0x24, 0x24, 0x24);
  const QColor base(0x34, 0x36, 0x38);
  const QColor text(0xdc, 0xe4, 0xee);
  const QColor muted(0x8a, 0x8f, 0x96);
  dark.setColor(QPalette::Window, window);
  dark.setColor(QPalette::WindowText, text);
  dark.setColor(QPalette::Base, base);
  dark.setColor(QPalette::AlternateBase, window.lighter(120));
  dark.setColor(QPalette::ToolTipBase, base);
  dark.setColor(QPalette::ToolTipText, text);
  dark.setColor(QPalette::PlaceholderText, muted);
  dark.setColor(QPalette::Text, text);
  dark.setColor(QPalette::Button, QColor(0x2b, 0x2d, 0x30));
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

void style_combo_box_parts(QComboBox *box) {
  if (QLineEdit *edit = box->lineEdit()) {
    edit->setStyleSheet(
        QStringLiteral("QLineEdit { background: transparent; border: none; padding: 0; }"));
  }
  if (QWidget *list_frame = box->view()->parentWidget(); list_frame && list_frame != box) {
    list_frame->setStyleSheet(QStringLiteral("QFrame { border: none; }"));
  }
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
