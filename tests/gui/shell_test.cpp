// The window's frame: start screen, language switching and rebuilds.

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "mirvola.h"
#include "shell/interface_languages.h"
#include "shell/run_ui.h"
#include "shell/text_table.h"
#include "support/loopback_server.h"
#include "support/offline.h"
#include "support/qt_printing.h"
#include "support/window_support.h"

using mirvola::test_support::named;

namespace {

mirvola::ServiceEndpoints offline() { return mirvola::test_support::offline_endpoints(); }

// Runs the deletions that a rebuild defers until control is back in the event loop.
using mirvola::test_support::combo_items;
using mirvola::test_support::finish_rebuild;

// The ten tools every build has, in their fixed order; a converter added to
// the code's records comes among them and leaves these checks as they are.
const QStringList kTenTools{"calculator", "currency", "data_size",   "weight", "length",
                            "volume",     "time",     "temperature", "speed",  "translator"};

// The names the tabs of the ten tools show, in the order the tab view shows
// them; every tab of the code's list is there, each once.
QStringList tab_texts(const Mirvola &window) {
  const auto *tabs = named<QTabWidget>(window, "tabview");
  EXPECT_EQ(window.tab_keys, mirvola::tab_keys());
  EXPECT_EQ(tabs->count(), window.tab_keys.size());
  QStringList texts;
  for (int i = 0; i < tabs->count(); ++i) {
    if (kTenTools.contains(window.tab_keys.value(i))) texts << tabs->tabText(i);
  }
  return texts;
}

// Chooses `name` from the switcher's open list, as a user does, so the
// switcher's own signal triggers (and outlives) the rebuild.
void choose_language(Mirvola &window, const QString &name) {
  ASSERT_TRUE(
      mirvola::test_support::choose_from_list(named<QComboBox>(window, "lang_switcher"), name))
      << name.toStdString();
}

// Every tab's page holds its tool.
bool every_tab_built(const Mirvola &window) {
  for (const QString &key : window.tab_keys) {
    const auto *page =
        named<QTabWidget>(window, "tabview")->findChild<QWidget *>(key + QStringLiteral("_tab"));
    if (!page || page->findChildren<QWidget *>().isEmpty()) return false;
  }
  return window.tab_keys == mirvola::tab_keys();
}

const QStringList kEnglishTabs{"Calculator",       "Currency Converter",    "Data Size Converter",
                               "Weight Converter", "Length Converter",      "Volume Converter",
                               "Time Converter",   "Temperature Converter", "Speed Converter",
                               "Translator"};

TEST(Shell, StartsInEnglish) {
  Mirvola window(offline());
  EXPECT_EQ(window.windowTitle(), "Mirvola");
  EXPECT_EQ(window.size(), QSize(1000, 750));
  EXPECT_EQ(window.current_lang, "en");
  EXPECT_EQ(named<QLabel>(window, "header")->text(), "Mirvola");
  EXPECT_EQ(named<QLabel>(window, "lang_label")->text(), "Language");
  EXPECT_EQ(named<QComboBox>(window, "lang_switcher")->currentText(), "English");
  EXPECT_EQ(combo_items(named<QComboBox>(window, "lang_switcher")),
            mirvola::interface_language_names());
  EXPECT_EQ(tab_texts(window), kEnglishTabs);
  EXPECT_EQ(named<QTabWidget>(window, "tabview")->currentIndex(), 0);

  named<QLabel>(window, "header")->ensurePolished();
  EXPECT_EQ(named<QLabel>(window, "header")->palette().color(QPalette::WindowText),
            QColor("#00ffcc"));
  EXPECT_EQ(named<QLabel>(window, "header")->font().pixelSize(), 52);
  EXPECT_TRUE(named<QLabel>(window, "header")->font().bold());
  EXPECT_EQ(window.findChild<QWidget *>("header"), named<QLabel>(window, "header"));
  EXPECT_EQ(window.findChild<QWidget *>("lang_switcher"),
            named<QComboBox>(window, "lang_switcher"));
  EXPECT_EQ(window.findChild<QWidget *>("tabview"), named<QTabWidget>(window, "tabview"));
}

// At start-up the window shows with the tab in view and builds the others
// from the event loop after its first frame. What the user does meanwhile is
// taken, not dropped: keys typed at once go to the calculator's display, where
// focus starts, and a click on a tab still empty opens it, and its tool fills
// it a moment later.
TEST(Shell, InputDuringStartUpIsTakenAndNothingIsLost) {
  struct Seen {
    bool typed = false;
    bool tabs_pending_when_typed = false;
    bool focus_in_display = false;
    QString display;
    QStringList history;
    int tab_in_view = -1;
    bool translator_built = false;
  } seen;
  QTimer user;
  user.setInterval(0);
  user.callOnTimeout([&] {
    for (QWidget *top : QApplication::topLevelWidgets()) {
      auto *window = qobject_cast<Mirvola *>(top);
      if (!window || !window->isVisible()) continue;
      if (!seen.typed) {
        // The first turn of the event loop after the window showed.
        seen.typed = true;
        seen.tabs_pending_when_typed = !every_tab_built(*window);
        QWidget *focus = window->focusWidget();
        seen.focus_in_display = focus && focus == window->calc_display;
        if (!focus) continue;
        QTest::keyClicks(focus, QStringLiteral("12*3"));
        QTest::keyClick(focus, Qt::Key_Return);
        QTabBar *bar = named<QTabWidget>(*window, "tabview")->tabBar();
        const int translator = int(window->tab_keys.indexOf(QStringLiteral("translator")));
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(translator).center());
      } else if (every_tab_built(*window)) {
        user.stop();
        seen.display = window->calc_display->text();
        seen.history = window->history_lines;
        seen.tab_in_view = named<QTabWidget>(*window, "tabview")->currentIndex();
        seen.translator_built =
            window->findChild<QWidget *>(QStringLiteral("trans_input")) != nullptr;
        window->close();
      }
    }
  });
  user.start();
  QTimer give_up;
  give_up.callOnTimeout([] { QCoreApplication::exit(1); });
  give_up.start(10000);
  const int status = mirvola::run_until_closed(offline());
  give_up.stop();
  user.stop();

  EXPECT_EQ(status, 0);
  ASSERT_TRUE(seen.typed) << "the window never showed";
  EXPECT_TRUE(seen.tabs_pending_when_typed);
  EXPECT_TRUE(seen.focus_in_display);
  EXPECT_EQ(seen.display, "36");
  EXPECT_EQ(seen.history.size(), 1);
  EXPECT_EQ(seen.tab_in_view, 9);
  EXPECT_TRUE(seen.translator_built);
}

TEST(Shell, SwitchingToGermanRebuildsEverything) {
  Mirvola window(offline());
  QPointer<QTabWidget> old_tabs = named<QTabWidget>(window, "tabview");
  choose_language(window, "Deutsch");
  EXPECT_TRUE(every_tab_built(window)) << "a switch builds every tab at once";
  finish_rebuild();
  EXPECT_TRUE(old_tabs.isNull()) << "the old screen must be gone";
  EXPECT_EQ(window.current_lang, "de");
  EXPECT_EQ(window.windowTitle(), "Mirvola");
  EXPECT_EQ(named<QLabel>(window, "header")->text(), "Mirvola");
  EXPECT_EQ(named<QLabel>(window, "lang_label")->text(), "Sprache");
  EXPECT_EQ(named<QComboBox>(window, "lang_switcher")->currentText(), "Deutsch");
  EXPECT_EQ(combo_items(named<QComboBox>(window, "lang_switcher")),
            mirvola::interface_language_names());
  EXPECT_EQ(tab_texts(window),
            QStringList({"Rechner", "Währungsrechner", "Datengrößen-Umrechner", "Gewichtsumrechner",
                         "Längenumrechner", "Volumenumrechner", "Zeitumrechner",
                         "Temperaturumrechner", "Geschwindigkeitsumrechner", "Übersetzer"}));
  EXPECT_EQ(window.tab_names.value("speed"), "Geschwindigkeitsumrechner");
}

TEST(Shell, ChoosingTheShownLanguageStillRebuilds) {
  Mirvola window(offline());
  QPointer<QTabWidget> old_tabs = named<QTabWidget>(window, "tabview");
  QPointer<QComboBox> old_switcher = named<QComboBox>(window, "lang_switcher");
  named<QTabWidget>(window, "tabview")->setCurrentIndex(4);
  choose_language(window, "English");
  finish_rebuild();
  EXPECT_TRUE(old_tabs.isNull());
  EXPECT_TRUE(old_switcher.isNull());
  EXPECT_EQ(named<QTabWidget>(window, "tabview")->currentIndex(), 0)
      << "the open tab is not restored";
  EXPECT_EQ(tab_texts(window), kEnglishTabs);
}

TEST(Shell, UnknownLanguageNameChangesNothing) {
  Mirvola window(offline());
  QPointer<QTabWidget> tabs = named<QTabWidget>(window, "tabview");
  window.change_language("Klingon");
  finish_rebuild();
  EXPECT_FALSE(tabs.isNull());
  EXPECT_EQ(window.current_lang, "en");
}

TEST(Shell, TwentySwitchesLeaveOneScreen) {
  Mirvola window(offline());
  // Every language, English last.
  QStringList names = mirvola::interface_language_names();
  names.move(0, names.size() - 1);
  int widgets_after_first_round = -1;
  for (int i = 0; i < 20; ++i) {
    choose_language(window, names[i % names.size()]);
    finish_rebuild();
    EXPECT_EQ(window.findChildren<QTabWidget *>().size(), 1);
    EXPECT_EQ(window.findChildren<QLabel *>("header").size(), 1);
    EXPECT_EQ(window.findChildren<QWidget *>("lang_frame").size(), 1);
    EXPECT_EQ(window.findChildren<QComboBox *>("lang_switcher").size(), 1);
    EXPECT_EQ(named<QTabWidget>(window, "tabview")->count(), window.tab_keys.size());
    const int widgets = window.findChildren<QWidget *>().size();
    if (i == names.size() - 1) widgets_after_first_round = widgets;
    if (i >= names.size()) {
      // Same language, same screen: the widget count must not creep up.
      if (i % names.size() == names.size() - 1) {
        EXPECT_EQ(widgets, widgets_after_first_round);
      }
    }
  }
  EXPECT_EQ(window.windowTitle(), "Mirvola");
  const auto top_levels = QApplication::topLevelWidgets();
  EXPECT_EQ(std::count_if(top_levels.begin(), top_levels.end(),
                          [](QWidget *w) { return w->objectName() == "screen"; }),
            0)
      << "no detached screen may survive";
}

TEST(Shell, ExtraRoomGoesToTheTabView) {
  Mirvola window(offline());
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  EXPECT_EQ(window.size(), QSize(1000, 750)) << "the tabs' content must not enlarge the window";
  const int header_height = named<QLabel>(window, "header")->height();
  const QRect bar = window.findChild<QWidget *>("lang_frame")->geometry();
  const int tabs_height = named<QTabWidget>(window, "tabview")->height();

  window.resize(1400, 1000);
  // The window system applies the size, then the layouts follow through posted events.
  EXPECT_TRUE(QTest::qWaitFor([&] {
    return window.size() == QSize(1400, 1000) && window.centralWidget()->size() == window.size();
  }));
  QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
  QApplication::processEvents();
  const QRect wider_bar = window.findChild<QWidget *>("lang_frame")->geometry();
  EXPECT_EQ(named<QLabel>(window, "header")->height(), header_height);
  EXPECT_EQ(wider_bar.height(), bar.height());
  EXPECT_EQ(wider_bar.width(), bar.width() + 400);
  EXPECT_EQ(named<QTabWidget>(window, "tabview")->height(), tabs_height + 250);
  // The header stays centred, the switcher at the bar's right end.
  const QRect header = named<QLabel>(window, "header")->geometry();
  EXPECT_NEAR(header.center().x(), window.centralWidget()->width() / 2, 2);
  const int frame_width = window.findChild<QFrame *>("lang_frame")->frameWidth();
  EXPECT_EQ(named<QComboBox>(window, "lang_switcher")->geometry().right(),
            wider_bar.width() - 1 - frame_width - 10);
  EXPECT_EQ(named<QComboBox>(window, "lang_switcher")->width(), 180);

  window.resize(600, 500);
  EXPECT_TRUE(QTest::qWaitFor([&] { return window.size() == QSize(600, 500); }, 2000));
  EXPECT_EQ(window.size(), QSize(600, 500)) << "no minimum size holds the window back";
}

// Runs in another working directory and returns to the previous one, also
// when a check fails.
class InDirectory {
 public:
  explicit InDirectory(const QString &path) { QDir::setCurrent(path); }
  ~InDirectory() { QDir::setCurrent(previous_); }
  InDirectory(const InDirectory &) = delete;
  InDirectory &operator=(const InDirectory &) = delete;

 private:
  QString previous_ = QDir::currentPath();
};

TEST(Shell, IconComesFromTheWorkingDirectory) {
  QTemporaryDir with_icon;
  ASSERT_TRUE(with_icon.isValid());
  QImage image(32, 32, QImage::Format_ARGB32);
  image.fill(QColor(0xd0, 0x20, 0x30));
  ASSERT_TRUE(image.save(with_icon.filePath("icon.ico"), "ICO"));
  {
    InDirectory there(with_icon.path());
    Mirvola window(offline());
    const QImage shown = window.windowIcon().pixmap(QSize(32, 32)).toImage();
    ASSERT_FALSE(shown.isNull()) << "the window shows the file's icon";
    EXPECT_EQ(shown.pixelColor(16, 16), QColor(0xd0, 0x20, 0x30));
  }
  QTemporaryDir without_icon;
  ASSERT_TRUE(without_icon.isValid());
  {
    InDirectory there(without_icon.path());
    Mirvola window(offline());  // starts normally without the file
    EXPECT_TRUE(window.windowIcon().pixmap(QSize(32, 32)).toImage().pixelColor(16, 16) !=
                QColor(0xd0, 0x20, 0x30))
        << "no icon is remembered from elsewhere";
    EXPECT_NE(named<QTabWidget>(window, "tabview"), nullptr);
  }
}

}  // namespace
