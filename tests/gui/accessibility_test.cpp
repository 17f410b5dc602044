// What a screen reader finds in the window: a name on every control in the
// interface language, named pages, and focus kept across a language switch.

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <memory>

#include "mirvola.h"
#include "shell/accessible_names.h"
#include "shell/interface_languages.h"
#include "support/loopback_server.h"
#include "support/offline.h"
#include "support/window_support.h"

using mirvola::test_support::named;

namespace {

mirvola::ServiceEndpoints offline() { return mirvola::test_support::offline_endpoints(); }

const QStringList kDisplayNames = mirvola::interface_language_names();
const QStringList kCodes = mirvola::interface_language_codes();

void choose_language(Mirvola &window, const QString &name) {
  ASSERT_TRUE(
      mirvola::test_support::choose_from_list(named<QComboBox>(window, "lang_switcher"), name))
      << name.toStdString();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

bool reachable(QAccessibleInterface *node) {
  const QAccessible::State state = node->state();
  if (state.invisible || state.offscreen) return false;
  // A widget that hands its focus on (the tab view to its tab bar) is never focused itself.
  if (auto *widget = qobject_cast<QWidget *>(node->object()); widget && widget->focusProxy()) {
    return false;
  }
  if (state.focusable) return true;
  QAccessibleActionInterface *actions = node->actionInterface();
  return actions && actions->actionNames().contains(QAccessibleActionInterface::pressAction());
}

QString describe(QAccessibleInterface *node) {
  QObject *object = node->object();
  return QStringLiteral("%1 (%2, role %3)")
      .arg(object ? QString::fromLatin1(object->metaObject()->className()) : QStringLiteral("?"),
           object ? object->objectName() : QString(), QString::number(node->role(), 16));
}

// Every visible control a user can focus or press, as the accessible tree shows it.
void collect_unnamed(QAccessibleInterface *node, QStringList &unnamed, int &reached) {
  if (!node || node->state().invisible) return;
  if (reachable(node)) {
    ++reached;
    if (node->text(QAccessible::Name).trimmed().isEmpty()) unnamed << describe(node);
  }
  for (int i = 0; i < node->childCount(); ++i) collect_unnamed(node->child(i), unnamed, reached);
}

QStringList key_names(const Mirvola &window) {
  QStringList names;
  for (const QPushButton *key : window.findChildren<QPushButton *>()) {
    if (!key->objectName().startsWith("calc_key_")) continue;
    names << QAccessible::queryAccessibleInterface(const_cast<QPushButton *>(key))
                 ->text(QAccessible::Name);
  }
  return names;
}

TEST(Accessibility, EveryControlIsNamedInEachLanguage) {
  Mirvola window(offline());
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  QAccessibleInterface *root = QAccessible::queryAccessibleInterface(&window);
  ASSERT_NE(root, nullptr);

  QList<QStringList> keys_by_language;
  for (qsizetype lang = 0; lang < kCodes.size(); ++lang) {
    SCOPED_TRACE(kCodes[lang].toStdString());
    choose_language(window, kDisplayNames[lang]);
    ASSERT_EQ(window.current_lang, kCodes[lang]);

    // Only the open tab's page is visible: walk the window once per tab.
    for (int tab = 0; tab < named<QTabWidget>(window, "tabview")->count(); ++tab) {
      named<QTabWidget>(window, "tabview")->setCurrentIndex(tab);
      QStringList unnamed;
      int reached = 0;
      collect_unnamed(root, unnamed, reached);
      EXPECT_GT(reached, 10) << "tab " << tab;
      EXPECT_TRUE(unnamed.isEmpty()) << "tab " << tab << ": " << unnamed.join(", ").toStdString();

      // The page says which tool it is.
      QWidget *content = named<QTabWidget>(window, "tabview")->widget(tab);
      if (auto *scroll = qobject_cast<QScrollArea *>(content)) content = scroll->widget();
      QAccessibleInterface *page = QAccessible::queryAccessibleInterface(content);
      EXPECT_EQ(page->role(), QAccessible::Pane);
      EXPECT_EQ(page->text(QAccessible::Name), named<QTabWidget>(window, "tabview")->tabText(tab));
    }

    // The language box is labelled by its caption in the current language.
    QAccessibleInterface *box =
        QAccessible::queryAccessibleInterface(named<QComboBox>(window, "lang_switcher"));
    const auto labels = box->relations(QAccessible::Label);
    ASSERT_EQ(labels.size(), 1);
    EXPECT_EQ(labels.first().first->object(), named<QLabel>(window, "lang_label"));
    EXPECT_EQ(labels.first().first->text(QAccessible::Name),
              named<QLabel>(window, "lang_label")->text());
    EXPECT_EQ(box->text(QAccessible::Description), kDisplayNames[lang]);

    // Boxes without a caption carry the current language's name for them.
    for (QWidget *named : {static_cast<QWidget *>(named<QLineEdit>(window, "calc_display")),
                           static_cast<QWidget *>(named<QPlainTextEdit>(window, "history_text")),
                           static_cast<QWidget *>(named<QPlainTextEdit>(window, "trans_output"))}) {
      EXPECT_EQ(QAccessible::queryAccessibleInterface(named)->text(QAccessible::Name),
                mirvola::accessible_name(kCodes[lang], named->objectName()));
    }

    const QStringList keys = key_names(window);
    ASSERT_EQ(keys.size(), 19);
    EXPECT_TRUE(keys.contains(mirvola::accessible_name(kCodes[lang], "divide")));
    EXPECT_TRUE(keys.contains("7"));
    for (const QStringList &earlier : keys_by_language) EXPECT_NE(keys, earlier);
    keys_by_language << keys;
  }
}

TEST(Accessibility, FocusReturnsToTheLanguageBoxAfterASwitch) {
  Mirvola window(offline());
  window.show();
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  named<QComboBox>(window, "lang_switcher")->setFocus();
  for (const QString &name : {QStringLiteral("Deutsch"), QStringLiteral("Deutsch"),
                              QStringLiteral("中文"), QStringLiteral("English")}) {
    choose_language(window, name);
    ASSERT_EQ(named<QComboBox>(window, "lang_switcher")->currentText(), name);
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    EXPECT_TRUE(QTest::qWaitFor([&] {
      return QApplication::focusWidget() == named<QComboBox>(window, "lang_switcher");
    })) << name.toStdString();
    EXPECT_EQ(window.focusWidget(), named<QComboBox>(window, "lang_switcher"));
  }
}

// Screen readers take the language of what they speak from the program's
// locale, which follows the interface language at every switch.
TEST(Accessibility, TheDefaultLocaleFollowsTheInterfaceLanguage) {
  Mirvola window(offline());
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  EXPECT_EQ(QLocale().language(), QLocale::English);
  const std::pair<QString, QLocale::Language> switches[] = {
      {"Русский", QLocale::Russian},      {"中文", QLocale::Chinese},
      {"Deutsch", QLocale::German},       {"Français", QLocale::French},
      {"Українська", QLocale::Ukrainian}, {"English", QLocale::English}};
  for (const auto &[name, language] : switches) {
    choose_language(window, name);
    EXPECT_EQ(QLocale().language(), language) << name.toStdString();
  }
}

// The texts of a field's context menu, as Qt builds it when it opens.
QStringList context_menu_texts(QLineEdit *field) {
  std::unique_ptr<QMenu> menu(field->createStandardContextMenu());
  QStringList texts;
  for (const QAction *action : menu->actions()) {
    if (!action->isSeparator()) texts << action->text().remove(u'&').section(u'\t', 0, 0);
  }
  return texts;
}

// Qt's own texts follow the interface language: its translations are loaded
// at every rebuild, and English needs none.
TEST(Accessibility, QtsOwnTextsFollowTheInterfaceLanguage) {
  const QString translations = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
  if (!QFile::exists(translations + QStringLiteral("/qtbase_ru.qm"))) {
    GTEST_SKIP() << "Qt's translations are not installed (Debian: qt6-translations-l10n) in "
                 << translations.toStdString();
  }
  Mirvola window(offline());
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  const QStringList english{"Undo", "Redo", "Cut", "Copy", "Paste", "Delete", "Select All"};
  EXPECT_EQ(context_menu_texts(named<QLineEdit>(window, "weight_amount")), english);
  const std::pair<QString, QStringList> menus[] = {
      {"Русский",
       {"Отменить действие", "Повторить действие", "Вырезать", "Копировать", "Вставить", "Удалить",
        "Выделить всё"}},
      {"中文", {"撤消(U)", "重做(R)", "剪切(T)", "复制(C)", "粘贴(P)", "删除", "全选"}},
      {"English", english},
  };
  for (const auto &[language, texts] : menus) {
    choose_language(window, language);
    EXPECT_EQ(context_menu_texts(named<QLineEdit>(window, "weight_amount")), texts)
        << language.toStdString();
  }
}

// The tab list's scroll buttons, which show in a short window, are named in
// the interface language and for the direction they scroll.
TEST(Accessibility, TheTabListsScrollButtonsAreNamedInEachLanguage) {
  Mirvola window(offline());
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  for (qsizetype lang = 0; lang < kCodes.size(); ++lang) {
    choose_language(window, kDisplayNames[lang]);
    const QList<QToolButton *> buttons =
        named<QTabWidget>(window, "tabview")
            ->tabBar()
            ->findChildren<QToolButton *>(Qt::FindDirectChildrenOnly);
    ASSERT_EQ(buttons.size(), 2);
    for (QToolButton *button : buttons) {
      EXPECT_EQ(QAccessible::queryAccessibleInterface(button)->text(QAccessible::Name),
                mirvola::accessible_name(kCodes[lang], button->objectName()))
          << kCodes[lang].toStdString() << " " << button->objectName().toStdString();
    }
  }
}

}  // namespace
