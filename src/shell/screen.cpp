// Builds the whole screen: header, language bar and the ten tabs.

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "mirvola.h"
#include "shell/pack.h"

using mirvola::Fill;
using mirvola::margins;
using mirvola::pack;

namespace {

// Tab keys in tab order, each with the builder that fills its tab.
struct TabEntry {
  const char *key;
  void (Mirvola::*build)();
};
constexpr TabEntry kTabs[] = {
    {"calculator", &Mirvola::build_calculator},
    {"currency", &Mirvola::build_currency},
    {"data_size", &Mirvola::build_data_size},
    {"weight", &Mirvola::build_weight},
    {"length", &Mirvola::build_length},
    {"volume", &Mirvola::build_volume},
    {"time", &Mirvola::build_time},
    {"temperature", &Mirvola::build_temperature},
    {"speed", &Mirvola::build_speed},
    {"translator", &Mirvola::build_translator},
};

}  // namespace

void Mirvola::rebuild_ui() {
  // The language switcher may be running the signal that led here, so the old
  // screen leaves the window now and is deleted once control is back in the
  // event loop. The new screen is complete before any further input is handled.
  if (QWidget *old_screen = takeCentralWidget()) {
    old_screen->hide();
    old_screen->deleteLater();
  }

  auto *screen = new QWidget;
  screen->setObjectName(QStringLiteral("screen"));
  // The window sets no minimum size: when it is made smaller than the tabs'
  // natural minimum, the content is cut off rather than the window refusing.
  screen->setMinimumSize(1, 1);
  auto *column = new QVBoxLayout(screen);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  header = new QLabel(text(QStringLiteral("app_title")), screen);
  header->setObjectName(QStringLiteral("header"));
  header->setFont(font_title);
  header->setStyleSheet(QStringLiteral("color: #00ffcc;"));
  pack(column, header, {.outer = {0, 15, 0, 5}});

  auto *lang_frame = new QFrame(screen);
  lang_frame->setObjectName(QStringLiteral("lang_frame"));
  lang_frame->setFrameShape(QFrame::StyledPanel);
  pack(column, lang_frame, {.outer = {15, 0, 15, 8}, .fill = Fill::X});
  auto *bar = new QHBoxLayout(lang_frame);
  bar->setContentsMargins(0, 0, 0, 0);
  bar->setSpacing(0);

  lang_label = new QLabel(text(QStringLiteral("language")), lang_frame);
  lang_label->setObjectName(QStringLiteral("lang_label"));
  lang_label->setFont(font_main);
  pack(bar, lang_label, {.outer = margins(10, 8)});
  bar->addStretch(1);

  lang_switcher = new QComboBox(lang_frame);
  lang_switcher->setObjectName(QStringLiteral("lang_switcher"));
  lang_switcher->setFont(font_main);
  lang_switcher->setFixedWidth(180);
  // The width is fixed, so the names need no measuring: measuring "中文" would
  // load a CJK face at every start although none is drawn until the list opens.
  lang_switcher->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  for (const auto &[display_name, code] : language_names) lang_switcher->addItem(display_name);
  const auto shown = std::find_if(language_names.begin(), language_names.end(),
                                  [&](const auto &entry) { return entry.second == current_lang; });
  if (shown != language_names.end()) lang_switcher->setCurrentText(shown->first);
  // textActivated comes only from the user's choice, never from setCurrentText.
  connect(lang_switcher, &QComboBox::textActivated, this, &Mirvola::change_language);
  pack(bar, lang_switcher, {.outer = margins(10, 8)});

  tab_keys.clear();
  for (const TabEntry &tab : kTabs) tab_keys << QString::fromLatin1(tab.key);

  tabview = new QTabWidget(screen);
  tabview->setObjectName(QStringLiteral("tabview"));
  pack(column, tabview, {.outer = margins(15, 10), .fill = Fill::Both, .expand = true});

  tab_names.clear();
  const auto &names = std::get<mirvola::TabNames>(t(QStringLiteral("tabs")));
  for (const QString &key : tab_keys) {
    const QString &name = mirvola::tab_name(names, key);
    tab_names.insert(key, name);
    auto *page = new QWidget;
    page->setObjectName(key + QStringLiteral("_tab"));
    tabview->addTab(page, name);
  }

  setCentralWidget(screen);

  for (const TabEntry &tab : kTabs) (this->*tab.build)();
}

void Mirvola::change_language(const QString &display_name) {
  const auto chosen = std::find_if(language_names.begin(), language_names.end(),
                                   [&](const auto &entry) { return entry.first == display_name; });
  if (chosen == language_names.end()) return;
  current_lang = chosen->second;
  rebuild_ui();
}
