// Builds the whole screen: header, language bar and the tabs.

#include <QComboBox>
#include <QCoreApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QLocale>
#include <QResizeEvent>
#include <QScrollArea>
#include <QStylePainter>
#include <QTabBar>
#include <QTabWidget>
#include <QTranslator>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <algorithm>
#include <optional>

#include "mirvola.h"
#include "shell/accessibility_ui.h"
#include "shell/dark_palette_ui.h"
#include "shell/key_list_ui.h"
#include "shell/keyboard_ui.h"
#include "shell/pack_ui.h"

using mirvola::Fill;
using mirvola::margins;
using mirvola::pack;

namespace {

using TabBuilder = void (Mirvola::*)();

// The tabs with a builder of their own. Every other tab is a unit converter,
// built from its record in the core's converter table; a key that is neither
// stops the first build. The tabs and their order are mirvola::tab_keys() alone.
struct TabBuilderEntry {
  const char *key;
  TabBuilder build;
};
constexpr TabBuilderEntry kTabBuilders[] = {
    {"calculator", &Mirvola::build_calculator},
    {"currency", &Mirvola::build_currency},
    {"translator", &Mirvola::build_translator},
};

std::optional<TabBuilder> own_builder_of(const QString &tab_key) {
  for (const TabBuilderEntry &entry : kTabBuilders) {
    if (tab_key == QLatin1String(entry.key)) return entry.build;
  }
  return std::nullopt;
}

// Switching rebuilds the whole screen and drops everything typed, so only a
// choice from the open list counts. On the closed box the wheel, the arrows and
// type-ahead change nothing; Space, F4 and Alt+Down open the list.
class LanguageSwitcher : public QComboBox {
 public:
  using QComboBox::QComboBox;

 protected:
  void wheelEvent(QWheelEvent *event) override { event->ignore(); }

  void keyPressEvent(QKeyEvent *event) override {
    const int key = event->key();
    const bool alt = event->modifiers() & Qt::AltModifier;
    if (key == Qt::Key_Space || key == Qt::Key_F4 ||
        (alt && (key == Qt::Key_Down || key == Qt::Key_Up))) {
      showPopup();
      return;
    }
    event->ignore();  // Tab and the window's shortcuts go on to the parent
  }
};

// As one row of tabs across the top, the tab names (DejaVu Sans) would need
// from 1010 pixels (Chinese) to 2130 (French), more than the 970 the start
// width leaves in every language. A list down the left side shows
// every name, horizontally, one click away. It takes at most a third of the
// width: where the whole names would need more, it shows each tab's short
// name (kept as the tab's data), elided only as a last resort; the full name
// stays the tab's text and becomes its tool tip. Rows get lower in short
// windows so all of them stay in view.
class SideTabBar : public mirvola::TabList {
 public:
  explicit SideTabBar(QWidget *parent = nullptr) : TabList(parent) {
    setDrawBase(false);
    setExpanding(false);
    setElideMode(Qt::ElideNone);
    setUsesScrollButtons(true);  // only when even the lowest rows do not fit
    setAttribute(Qt::WA_Hover);
  }

  // Fits the list to a tab view of `room`; lays the tabs out anew only when
  // what they show changes.
  void fit(QSize room) {
    if (room == room_) return;
    room_ = room;
    update_names();
  }

  // The name tab `index` shows: whole, short or elided.
  QString shown_name(int index) const {
    return index < shown_.size() ? shown_.at(index) : tabText(index);
  }

 protected:
  QSize tabSizeHint(int index) const override {
    if (index >= shown_.size()) {
      // Not fitted yet: the whole name.
      const QFontMetrics metrics = fontMetrics();
      return {metrics.horizontalAdvance(tabText(index)) + 2 * kPadX, metrics.height() + 2 * kPadY};
    }
    return {width_, fontMetrics().height() + 2 * pad_y_};
  }
  QSize minimumTabSizeHint(int index) const override { return tabSizeHint(index); }

  void tabInserted(int index) override {
    QTabBar::tabInserted(index);
    if (room_.isValid()) update_names();
  }

  void changeEvent(QEvent *event) override {
    if (event->type() == QEvent::FontChange && room_.isValid()) update_names();
    QTabBar::changeEvent(event);
  }

  void paintEvent(QPaintEvent *) override {
    QStylePainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPalette &colours = palette();
    const QPoint pointer = mapFromGlobal(QCursor::pos());
    for (int i = 0; i < count(); ++i) {
      const QRect cell = tabRect(i).adjusted(2, 2, -2, -2);
      if (!cell.intersects(rect())) continue;
      const bool selected = i == currentIndex();
      QColor fill = Qt::transparent;
      if (selected) {
        fill = colours.color(QPalette::Highlight);
      } else if (underMouse() && cell.contains(pointer)) {
        fill = colours.color(QPalette::Window).lighter(160);
      }
      painter.setPen(Qt::NoPen);
      painter.setBrush(fill);
      painter.drawRoundedRect(cell, 6, 6);
      painter.setPen(colours.color(selected ? QPalette::HighlightedText : QPalette::WindowText));
      painter.drawText(cell.adjusted(pad_x_ - 2, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                       shown_name(i));
      if (selected && hasFocus()) {
        painter.setPen(QPen(colours.color(QPalette::BrightText), 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(QRectF(cell).adjusted(1, 1, -1, -1), 5, 5);
      }
    }
  }

 private:
  void update_names() {
    const QFontMetrics metrics = fontMetrics();
    auto widest = [&](bool shortened) {
      int widest = 0;
      for (int i = 0; i < count(); ++i) {
        const QString name = shortened ? short_name(i) : tabText(i);
        widest = std::max(widest, metrics.horizontalAdvance(name));
      }
      return widest;
    };
    const int limit = std::max(room_.width() / 3, kMinimumWidth);
    const bool whole = widest(false) + 2 * kPadX <= limit;
    const int pad_x = whole ? kPadX : kNarrowPadX;
    const int width = std::min(widest(!whole) + 2 * pad_x, limit);
    const int row = room_.height() / std::max(count(), 1);
    const int pad_y = std::clamp((row - metrics.height()) / 2, kMinimumPadY, kPadY);

    QStringList shown;
    for (int i = 0; i < count(); ++i) {
      const QString name = whole ? tabText(i) : short_name(i);
      const int room = width - 2 * pad_x;
      shown << (metrics.horizontalAdvance(name) <= room
                    ? name
                    : metrics.elidedText(name, Qt::ElideRight, room));
    }
    if (shown == shown_ && width == width_ && pad_x == pad_x_ && pad_y == pad_y_) return;
    shown_ = shown;
    width_ = width;
    pad_x_ = pad_x;
    pad_y_ = pad_y;
    for (int i = 0; i < count(); ++i) {
      setTabToolTip(i, shown_.at(i) == tabText(i) ? QString() : tabText(i));
    }
    // What the tabs show, for tools and tests that look at the list.
    setProperty("shown_names", shown_);
    // Has the bar measure its tabs again and tell the tab view its new size.
    setElideMode(Qt::ElideNone);
  }

  QString short_name(int index) const {
    const QString name = tabData(index).toString();
    return name.isEmpty() ? tabText(index) : name;
  }

  static constexpr int kPadX = 14;
  static constexpr int kNarrowPadX = 10;
  static constexpr int kPadY = 9;
  static constexpr int kMinimumPadY = 2;
  // Below this the short names would be cut to a letter or two.
  static constexpr int kMinimumWidth = 90;

  QSize room_;
  QStringList shown_;
  int width_ = 0;
  int pad_x_ = kPadX;
  int pad_y_ = kPadY;
};

class TabView : public QTabWidget {
 public:
  explicit TabView(QWidget *parent) : QTabWidget(parent), bar_(new SideTabBar(this)) {
    setTabBar(bar_);
    setTabPosition(QTabWidget::West);
  }

 protected:
  void resizeEvent(QResizeEvent *event) override {
    bar_->fit(event->size());
    QTabWidget::resizeEvent(event);
  }

 private:
  SideTabBar *bar_;
};

// The header and the language bar take what the tools need in a short
// window: below kShortHeight the title hides (the window's title bar names
// the program) and the bar's margins shrink; below kNarrowWidth the side
// margins shrink too.
class Screen : public QWidget {
 public:
  using QWidget::QWidget;

  QLabel *title = nullptr;
  QBoxLayout *title_slot = nullptr;
  QBoxLayout *bar_slot = nullptr;
  QList<QBoxLayout *> bar_item_slots;
  QBoxLayout *tabs_slot = nullptr;

 protected:
  void resizeEvent(QResizeEvent *event) override {
    fit(event->size());
    QWidget::resizeEvent(event);
  }

 private:
  static constexpr int kShortHeight = 600;
  static constexpr int kNarrowWidth = 700;

  void fit(QSize size) {
    const bool short_window = size.height() < kShortHeight;
    const int side = size.width() < kNarrowWidth ? 6 : 15;
    if (title) title->setVisible(!short_window);
    if (title_slot)
      title_slot->setContentsMargins(0, short_window ? 0 : 15, 0, short_window ? 0 : 5);
    if (bar_slot)
      bar_slot->setContentsMargins(side, short_window ? 6 : 0, side, short_window ? 2 : 8);
    for (QBoxLayout *slot : bar_item_slots)
      slot->setContentsMargins(margins(10, short_window ? 3 : 8));
    if (tabs_slot) tabs_slot->setContentsMargins(margins(side, short_window ? 6 : 10));
  }
};

// Each tab's content scrolls when the window is smaller than it: widgets keep
// their sizes and never overlap.
QWidget *add_scrolling_page(QTabWidget *tabs, const QString &key, const QString &name) {
  auto *scroll = new QScrollArea;
  scroll->setObjectName(key + QStringLiteral("_scroll"));
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  // Not a stop of its own: Tab and Ctrl+Tab go straight to the page's controls,
  // and the area still scrolls to keep the focused one in view.
  scroll->setFocusPolicy(Qt::NoFocus);
  // A named panel to a screen reader, so moving into it says which tool it is.
  auto *page = new mirvola::TabPage;
  page->setObjectName(key + QStringLiteral("_tab"));
  scroll->setWidget(page);
  scroll->viewport()->setAutoFillBackground(false);
  page->setAutoFillBackground(false);
  tabs->addTab(scroll, name);
  return page;
}

// Qt's own texts (context menus, the tab list's scroll buttons) follow the
// interface language: its translation of Qt is loaded before the screen is
// built. The translator lives with the window; English needs none.
void load_qt_texts(QWidget *window, const QString &language) {
  static const QString kName = QStringLiteral("qt_texts");
  auto *texts = window->findChild<QTranslator *>(kName, Qt::FindDirectChildrenOnly);
  if (texts && texts->property("language") == language) return;
  if (!texts) {
    texts = new QTranslator(window);
    texts->setObjectName(kName);
  }
  QCoreApplication::removeTranslator(texts);
  texts->setProperty("language", language);
  if (texts->load(QLocale(language), QStringLiteral("qtbase"), QStringLiteral("_"),
                  QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QCoreApplication::installTranslator(texts);
  }
}

}  // namespace

void Mirvola::rebuild_ui() {
  // A wait of the old screen ends here: no late answer may land in the new one.
  for (mirvola::ToolWait *wait : {currency_wait, translation_wait}) {
    if (wait) wait->drop();
  }
  currency_wait = translation_wait = nullptr;
  load_qt_texts(this, current_lang);
  // Screen readers take the language of what they speak from the program's
  // locale: without this every language would be read with an English voice.
  QLocale::setDefault(QLocale(current_lang));
  // A start-up may build only the tab in view before the window shows
  // (FirstBuild::TabInView); build_hidden_tabs adds the others after its first
  // frame. A language switch rebuilds everything at once, and so also stands in
  // for a start-up's tabs still to come.
  const bool first_build = centralWidget() == nullptr;
  const bool in_view_only = first_build && hidden_tabs_pending_;
  hidden_tabs_pending_ = in_view_only;

  // The new screen is built apart from the window, silently, and replaces the
  // old one in one step: a screen reader then hears one change instead of
  // hundreds of single widgets coming and going (about 470 events at each
  // switch), and speaks promptly after a switch.
  std::optional<mirvola::QuietBuild> quiet(std::in_place);
  auto *screen = new Screen;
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
  QPalette header_colours = header->palette();
  header_colours.setColor(QPalette::WindowText, mirvola::dark_palette::kHeader);
  header->setPalette(header_colours);
  screen->title = header;
  screen->title_slot = pack(column, header, {.outer = {0, 15, 0, 5}});

  auto *lang_frame = new QFrame(screen);
  lang_frame->setObjectName(QStringLiteral("lang_frame"));
  lang_frame->setFrameShape(QFrame::StyledPanel);
  screen->bar_slot = pack(column, lang_frame, {.outer = {15, 0, 15, 8}, .fill = Fill::X});
  auto *bar = new QHBoxLayout(lang_frame);
  bar->setContentsMargins(0, 0, 0, 0);
  bar->setSpacing(0);

  lang_label = new QLabel(text(QStringLiteral("language")), lang_frame);
  lang_label->setObjectName(QStringLiteral("lang_label"));
  lang_label->setFont(font_main);
  screen->bar_item_slots << pack(bar, lang_label, {.outer = margins(10, 8)});
  bar->addStretch(1);

  lang_switcher = new LanguageSwitcher(lang_frame);
  lang_switcher->setObjectName(QStringLiteral("lang_switcher"));
  lang_switcher->setFont(font_main);
  lang_switcher->setFixedWidth(180);
  // The width is fixed, so the names need no measuring: measuring "中文" would
  // load a CJK face at every start although none is drawn until the list opens.
  lang_switcher->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  for (const auto &[display_name, code] : language_names) lang_switcher->addItem(display_name);
  if (const auto shown = mirvola::display_name_of(language_names, current_lang)) {
    lang_switcher->setCurrentText(*shown);
  }
  // textActivated comes only from the user's choice, never from setCurrentText.
  connect(lang_switcher, &QComboBox::textActivated, this, &Mirvola::change_language);
  screen->bar_item_slots << pack(bar, lang_switcher, {.outer = margins(10, 8)});

  tab_keys = mirvola::tab_keys();

  tabview = new TabView(screen);
  tabview->setObjectName(QStringLiteral("tabview"));
  screen->tabs_slot =
      pack(column, tabview, {.outer = margins(15, 10), .fill = Fill::Both, .expand = true});
  // The list's names as large as the captions beside them.
  tabview->tabBar()->setFont(font_label);

  tab_names.clear();
  unit_forms.clear();  // the old forms go with the old screen
  const mirvola::TabNames &names = mirvola::tab_names_of(translations, current_lang);
  for (const QString &key : tab_keys) {
    const QString &name = mirvola::tab_name(names, key);
    tab_names.insert(key, name);
    add_scrolling_page(tabview, key, name);
    tabview->tabBar()->setTabData(tabview->count() - 1, text(QStringLiteral("tab_short.") + key));
  }

  build_tools(in_view_only ? TabPart::InView : TabPart::All);
  mirvola::name_controls(*this);
  mirvola::add_tool_shortcuts(*this, screen);
  mirvola::add_key_list_shortcut(*this, screen);
  mirvola::press_buttons_on_enter(screen);
  mirvola::keep_wrapped_lines_whole(screen);

  // The language switcher may be running the signal that led here, so the old
  // screen leaves the window now and is deleted once control is back in the
  // event loop. The new screen is complete before any further input is handled.
  // The swap too is silent, then told as one change.
  QWidget *old_screen = takeCentralWidget();
  if (old_screen) {
    old_screen->hide();
    old_screen->deleteLater();
  }
  setCentralWidget(screen);
  screen->show();  // now, not from the event loop after the silence has ended
  // A new window takes typed keys in the calculator at once. (After a switch,
  // change_language gives focus back to the language box.)
  if (first_build) calc_display->setFocus(Qt::OtherFocusReason);
  quiet.reset();
  mirvola::screen_replaced(old_screen, screen);

  if (in_view_only) return;
  // At a switch the currency tab is built hidden behind the open one, so it is
  // built silently too.
  build_currency_tab(!first_build);
}

void Mirvola::build_hidden_tabs() {
  if (!hidden_tabs_pending_) return;
  hidden_tabs_pending_ = false;
  {
    // Behind the tab in view, so silent like the screen at a switch.
    mirvola::QuietBuild hidden_tabs;
    build_tools(TabPart::Hidden);
    mirvola::name_controls(*this);
    mirvola::press_buttons_on_enter(centralWidget());
    mirvola::keep_wrapped_lines_whole(centralWidget());
  }
  // Audible: the window has just shown itself.
  build_currency_tab(false);
}

void Mirvola::build_tools(TabPart part) {
  const int in_view = tabview->currentIndex();
  for (int i = 0; i < int(tab_keys.size()); ++i) {
    const QString &key = tab_keys[i];
    if (key == QLatin1String("currency")) continue;
    if (part == TabPart::InView && i != in_view) continue;
    // The tab the window showed with may be out of view by now.
    if (part == TabPart::Hidden && tab_page(key)->layout()) continue;
    if (const std::optional<TabBuilder> build = own_builder_of(key)) {
      (this->*(*build))();
    } else {
      build_unit_converter(key);
    }
  }
}

// The currency tab waits for the rate service, so it comes last: at start-up
// the window shows first, and the list is asked for with every other tab ready.
void Mirvola::build_currency_tab(bool quietly) {
  std::optional<mirvola::QuietBuild> quiet;
  if (quietly) quiet.emplace();
  build_currency();
  // The currency tab's controls; the rest keep what they were given.
  mirvola::name_controls(*this);
  mirvola::press_buttons_on_enter(tab_page(QStringLiteral("currency")));
  mirvola::keep_wrapped_lines_whole(tab_page(QStringLiteral("currency")));
}

void Mirvola::change_language(const QString &display_name) {
  const std::optional<QString> chosen = mirvola::language_code_of(language_names, display_name);
  if (!chosen) return;
  current_lang = *chosen;
  rebuild_ui();
  // The switcher that had focus is gone; its successor takes over, so the next
  // key press goes on from where the user was.
  lang_switcher->setFocus(Qt::OtherFocusReason);
}
