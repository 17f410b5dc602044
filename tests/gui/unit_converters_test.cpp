// The unit converter tabs driven as a user drives them: type a value,
// pick or type the units, click the convert button, read the result label.

#include <gtest/gtest.h>

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTest>
#include <memory>
#include <string>

#include "converters/unit_tables.h"
#include "mirvola.h"
#include "numbers/number_text.h"
#include "shell/accessibility_ui.h"
#include "support/loopback_server.h"
#include "support/offline.h"
#include "support/qt_printing.h"
#include "support/window_support.h"

using mirvola::test_support::named;

namespace {

using mirvola::test_support::finish_rebuild;

// One converter tab, reached only through the names its widgets carry.
struct ConverterTab {
  QLineEdit *amount;
  QComboBox *from;
  QComboBox *to;
  QLabel *result;
  QPushButton *button;

  ConverterTab(Mirvola &window, const QString &name) {
    QWidget *screen = window.centralWidget();
    amount = screen->findChild<QLineEdit *>(name + "_amount");
    from = screen->findChild<QComboBox *>(name + "_from");
    to = screen->findChild<QComboBox *>(name + "_to");
    result = screen->findChild<QLabel *>(name + "_result");
    button = amount ? amount->parentWidget()->findChild<QPushButton *>() : nullptr;
    EXPECT_TRUE(amount && from && to && result && button) << name.toStdString();
    // Bring the tab to the front, as the user would before typing.
    for (QWidget *page = amount; page; page = page->parentWidget()) {
      if (named<QTabWidget>(window, "tabview")->indexOf(page) >= 0)
        named<QTabWidget>(window, "tabview")->setCurrentWidget(page);
    }
  }

  // The list entry for a short unit ("kg" -> "kg (Kilogram)"), or the entry
  // itself when the list holds short texts (data size).
  static QString label_for(const QComboBox *box, const QString &unit) {
    for (int i = 0; i < box->count(); ++i) {
      const QString label = box->itemText(i);
      if (label == unit || label.startsWith(unit + " (")) return label;
    }
    ADD_FAILURE() << "no unit " << unit.toStdString();
    return unit;
  }

  QString convert(const QString &value, const QString &from_unit, const QString &to_unit) {
    amount->setText(value);
    from->setCurrentText(label_for(from, from_unit));
    to->setCurrentText(label_for(to, to_unit));
    return press();
  }

  QString press() {
    QTest::mouseClick(button, Qt::LeftButton);
    return result->text();
  }
};

// Each suite opens one window of its own (fast), and each test starts from a
// fresh English screen on it, so the tests pass in any order.
template <class Base>
class WithWindow : public Base {
 protected:
  void SetUp() override { switch_to(QStringLiteral("English")); }
  static void SetUpTestSuite() {
    window_ = std::make_unique<Mirvola>(mirvola::test_support::offline_endpoints());
    window_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
  }
  static void TearDownTestSuite() { window_.reset(); }
  static Mirvola &window() { return *window_; }
  static void switch_to(const QString &language) {
    window_->change_language(language);
    finish_rebuild();
  }

 private:
  static inline std::unique_ptr<Mirvola> window_;
};

struct Row {
  const char *name;
  const char *converter;  // object name prefix of the tab's widgets
  const char *value;
  const char *from;
  const char *to;
  const char *shown;
};

// A failing row names itself and what was typed and chosen.
void PrintTo(const Row &row, std::ostream *out) {
  if (*row.name) *out << row.name << ": ";
  *out << row.converter << ' ' << row.value << ' ' << row.from << " to " << row.to << " shows "
       << row.shown;
}

// Converts on the row's tab and compares the result label.
void expect_row(Mirvola &window, const Row &row) {
  ConverterTab tab(window, row.converter);
  EXPECT_EQ(tab.convert(QString::fromUtf8(row.value), QString::fromUtf8(row.from),
                        QString::fromUtf8(row.to)),
            QString::fromUtf8(row.shown));
}

class EnglishConversion : public WithWindow<::testing::TestWithParam<Row>> {};

TEST_P(EnglishConversion, ShowsTheResultLine) { expect_row(window(), GetParam()); }

// One row per tab shows that its value entry, unit boxes, button and result
// label are wired to its converter; the conversions themselves are tested in
// the core, row by row.
const Row kEnglishRows[] = {
    {"gibibyte_in_bytes", "size", "1073741824", "Б", "ГБ", "Result: 1.0 ГБ"},
    {"decimal_comma_kilograms", "weight", "12,5", "kg", "t", "Result: 0.0125 t"},
    {"metres_to_kilometres", "len", "1500", "m", "km", "Result: 1.5 km"},
    {"litres_to_cubic_metres", "vol", "1500", "l", "m³", "Result: 1.5 m³"},
    {"minutes_to_hours", "time", "90", "min", "h", "Result: 1.5 h"},
    {"decimal_comma_celsius", "temp", "36,6", "°C", "°F", "Result: 97.88 °F"},
    {"mph_to_kmh", "speed", "60", "mph", "km/h", "Result: 96.5606 km/h"},
    {"letters_weight", "weight", "abc", "kg", "t", "Error"},
    // A small result keeps four significant digits, one already short stays.
    {"thousand_bytes_keep_four_digits", "size", "1000", "Б", "ГБ", "Result: 9.313e-07 ГБ"},
    {"milligram_in_megatons", "weight", "1", "mg", "Mt", "Result: 1e-15 Mt"},
    {"short_small_result", "weight", "5", "kg", "t", "Result: 0.005 t"},
    // A numeral beyond the doubles is no amount; the word "inf" is one.
    {"numeral_beyond_the_doubles", "weight", "1e400", "kg", "t", "Error"},
    {"typed_infinity", "weight", "inf", "kg", "t", "Result: inf t"},
};

INSTANTIATE_TEST_SUITE_P(Rows, EnglishConversion, ::testing::ValuesIn(kEnglishRows),
                         [](const auto &info) { return std::string(info.param.name); });

// The form as built, before anything is pressed.
class UnitConverterForms : public WithWindow<::testing::Test> {};

TEST_F(UnitConverterForms, StartEmptyWithDefaultUnitsAndABareResult) {
  struct Start {
    const char *converter;
    const char *from;
    const char *to;
  };
  const Start starts[] = {
      {"size", "Б", "ГБ"},
      {"weight", "kg (Kilogram)", "t (Ton)"},
      {"len", "m (Meter)", "km (Kilometer)"},
      {"vol", "l (Liter)", "m³ (Cubic meter)"},
      {"time", "s (Second)", "h (Hour)"},
      {"temp", "°C (Celsius)", "°F (Fahrenheit)"},
      {"speed", "km/h (Kilometers per hour)", "m/s (Meters per second)"},
  };
  for (const Start &start : starts) {
    SCOPED_TRACE(start.converter);
    ConverterTab tab(window(), start.converter);
    EXPECT_EQ(tab.amount->text(), "");
    EXPECT_EQ(tab.from->currentText(), QString::fromUtf8(start.from));
    EXPECT_EQ(tab.to->currentText(), QString::fromUtf8(start.to));
    // The popup list opens on the shown choice.
    EXPECT_EQ(tab.from->itemText(tab.from->currentIndex()), tab.from->currentText());
    EXPECT_EQ(tab.result->text(), "Result: ");
    EXPECT_EQ(tab.button->text(), "Convert");
  }
}

// A result line is read-only text a user can take away: dragged across and
// copied with Ctrl+C, selected from the keyboard, or copied from its menu.
TEST_F(UnitConverterForms, AResultLineCanBeSelectedAndCopied) {
  ConverterTab tab(window(), "temp");
  const QString line = tab.convert("100", "°C", "°F");
  ASSERT_EQ(line, "Result: 212.0 °F");
  QLabel *result = tab.result;
  QClipboard *clipboard = QGuiApplication::clipboard();
  const int middle = result->height() / 2;

  clipboard->setText(QStringLiteral("old"));
  QTest::mousePress(result, Qt::LeftButton, {}, QPoint(1, middle));
  QTest::mouseMove(result, QPoint(result->width() / 2, middle));
  QTest::mouseMove(result, QPoint(result->width() - 2, middle));
  QTest::mouseRelease(result, Qt::LeftButton, {}, QPoint(result->width() - 2, middle));
  EXPECT_EQ(result->selectedText(), line);
  QTest::keyClick(result, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(clipboard->text(), line);

  // The keyboard reaches the line with Tab and selects it.
  EXPECT_TRUE(result->focusPolicy() & Qt::TabFocus);
  result->setSelection(0, 0);
  clipboard->setText(QStringLiteral("old"));
  result->setFocus(Qt::TabFocusReason);
  QTest::keyClick(result, Qt::Key_End, Qt::ShiftModifier);
  QTest::keyClick(result, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(clipboard->text(), line);
  result->setSelection(0, 0);
  clipboard->setText(QStringLiteral("old"));
  QTest::keyClick(result, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(result, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(clipboard->text(), line) << "after Ctrl+A";

  // Nothing selected: the menu's Copy takes the whole line.
  result->setSelection(0, 0);
  clipboard->setText(QStringLiteral("old"));
  const QPoint inside(result->width() / 2, middle);
  QContextMenuEvent open_menu(QContextMenuEvent::Mouse, inside, result->mapToGlobal(inside));
  QApplication::sendEvent(result, &open_menu);
  QMenu *menu = nullptr;
  EXPECT_TRUE(QTest::qWaitFor(
      [&] { return (menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())); }, 2000));
  ASSERT_NE(menu, nullptr) << "no context menu";
  QAction *copy = nullptr;
  for (QAction *action : menu->actions()) {
    if (action->text().remove(u'&').startsWith(u"Copy")) copy = action;
  }
  ASSERT_NE(copy, nullptr);
  EXPECT_TRUE(copy->isEnabled());
  copy->trigger();
  menu->close();
  EXPECT_EQ(clipboard->text(), line);
  // Results are shown as typed text, never as markup.
  EXPECT_EQ(result->textFormat(), Qt::PlainText);
}

// Each converter's four widgets carry their attribute names and live on their
// own tab's page.
TEST_F(UnitConverterForms, EachTabHoldsItsNamedWidgets) {
  Mirvola &w = window();
  const std::pair<const char *, const char *> kTabs[] = {
      {"data_size", "size"}, {"weight", "weight"},    {"length", "len"},  {"volume", "vol"},
      {"time", "time"},      {"temperature", "temp"}, {"speed", "speed"},
  };
  auto *tabs = named<QTabWidget>(w, "tabview");
  for (const auto &[key, prefix] : kTabs) {
    SCOPED_TRACE(key);
    const std::string start = std::string(prefix) + "_";
    QWidget *page = tabs->widget(int(w.tab_keys.indexOf(QString::fromLatin1(key))));
    ASSERT_NE(page, nullptr);
    for (const QWidget *part :
         std::initializer_list<const QWidget *>{named<QLineEdit>(w, (start + "amount").c_str()),
                                                named<QComboBox>(w, (start + "from").c_str()),
                                                named<QComboBox>(w, (start + "to").c_str()),
                                                named<QLabel>(w, (start + "result").c_str())}) {
      EXPECT_TRUE(page->isAncestorOf(part)) << part->objectName().toStdString();
    }
  }
}

TEST_F(UnitConverterForms, FormUsesTheWindowFontsAndNamesEachField) {
  ConverterTab tab(window(), "temp");
  EXPECT_EQ(tab.amount->font().pixelSize(), 18);
  EXPECT_EQ(tab.from->font().pixelSize(), 18);
  EXPECT_EQ(tab.button->font().pixelSize(), 18);
  EXPECT_EQ(tab.button->height(), 50);
  EXPECT_EQ(tab.result->font().pixelSize(), 24);

  // Each caption announces the field it stands before.
  QStringList captions;
  for (QLabel *label : tab.amount->parentWidget()->findChildren<QLabel *>()) {
    if (label->buddy()) captions << label->text() + "->" + label->buddy()->objectName();
  }
  captions.sort();
  EXPECT_EQ(captions, QStringList({"From:->temp_from", "To:->temp_to", "Value:->temp_amount"}));
}

// The combo boxes are editable; a typed text must equal a list entry exactly.
TEST_F(UnitConverterForms, TypedUnitsMustMatchAListEntryExactly) {
  ConverterTab tab(window(), "weight");
  tab.amount->setText("1500");
  tab.to->setCurrentText("t (Ton)");
  const int listed = tab.from->count();

  struct Typed {
    const char *text;
    const char *shown;
  };
  const Typed typed[] = {
      {"kg (Kilogram)", "Result: 1.5 t"},
      {"kg", "Error"},
      {"KG (KILOGRAM)", "Error"},
      {"kg (Kilogram) ", "Error"},
  };
  for (const Typed &t : typed) {
    SCOPED_TRACE(t.text);
    tab.from->clearEditText();
    QTest::keyClicks(tab.from, t.text);
    QTest::keyClick(tab.from, Qt::Key_Return);
    EXPECT_EQ(tab.from->currentText(), t.text);
    EXPECT_EQ(tab.press(), t.shown);
  }
  // Return took nothing into the list.
  EXPECT_EQ(tab.from->count(), listed);
}

// What the window gave screen readers to speak unasked, in order.
QStringList spoken;

void record_announcements(QAccessibleEvent *event) {
  if (event->type() != QAccessible::ObjectShow || !event->object()) return;
  QAccessibleInterface *node = QAccessible::queryAccessibleInterface(event->object());
  if (node && node->role() == QAccessible::Notification) spoken << node->text(QAccessible::Name);
}

// The result line follows what is typed, pasted and picked, with no press.
// A value that cannot be read yet leaves the bare result word, never an
// earlier result; Enter still shows the error. A live result is spoken once
// the typing rests, not at every key.
TEST_F(UnitConverterForms, TheResultFollowsTypingPastingAndPicking) {
  Mirvola &w = window();
  w.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
  const mirvola::ToldEventWatcher previous = mirvola::watch_told_events(&record_announcements);
  spoken.clear();
  ConverterTab tab(w, "weight");
  tab.amount->setFocus(Qt::TabFocusReason);

  QTest::keyClicks(tab.amount, "1500");
  EXPECT_EQ(tab.result->text(), "Result: 1.5 t");
  EXPECT_EQ(spoken, QStringList()) << "spoken while typing";
  EXPECT_TRUE(QTest::qWaitFor([] { return !spoken.isEmpty(); }, 3000));
  EXPECT_EQ(spoken, QStringList({"Result: 1.5 t"}));

  // Half-typed, then whole again.
  QTest::keyClicks(tab.amount, "e");
  EXPECT_EQ(tab.result->text(), "Result: ");
  QTest::keyClicks(tab.amount, "-3");
  EXPECT_EQ(tab.result->text(), "Result: 0.0015 t");
  QTest::keyClick(tab.amount, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(tab.amount, "abc");
  EXPECT_EQ(tab.result->text(), "Result: ");
  QTest::keyClick(tab.amount, Qt::Key_Return);
  EXPECT_EQ(tab.result->text(), "Error");

  // Pasted over the selection.
  QGuiApplication::clipboard()->setText(QStringLiteral("2500"));
  QTest::keyClick(tab.amount, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(tab.amount, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(tab.result->text(), "Result: 2.5 t");

  // Picked from the open list, and typed into a box.
  ASSERT_TRUE(mirvola::test_support::choose_from_list(tab.to, "kg (Kilogram)"));
  EXPECT_EQ(tab.result->text(), "Result: 2500.0 kg");
  tab.from->setFocus(Qt::TabFocusReason);
  tab.from->clearEditText();
  QTest::keyClicks(tab.from, "g (Gr");
  EXPECT_EQ(tab.result->text(), "Result: ");
  QTest::keyClicks(tab.from, "am)");
  EXPECT_EQ(tab.result->text(), "Result: 2.5 kg");

  // The swap follows too; the press speaks its own result, once.
  named<QPushButton>(w, "weight_swap")->setFocus(Qt::TabFocusReason);
  QTest::keyClick(named<QPushButton>(w, "weight_swap"), Qt::Key_Space);
  EXPECT_EQ(tab.result->text(), "Result: 2500000.0 g");
  spoken.clear();
  tab.amount->setFocus(Qt::TabFocusReason);
  QTest::keyClick(tab.amount, Qt::Key_Return);
  QTest::qWait(1500);
  EXPECT_EQ(spoken, QStringList({"Result: 2500000.0 g"}));
  mirvola::watch_told_events(previous);
  QGuiApplication::clipboard()->clear();
}

// On every unit converter a half-typed exponent and letters leave the bare
// result word, and Convert shows the error text.
TEST_F(UnitConverterForms, AnUnreadableValueLeavesTheBareResultUntilConvert) {
  Mirvola &w = window();
  w.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
  for (const mirvola::UnitConverter &converter : mirvola::unit_converters()) {
    SCOPED_TRACE(converter.key.toStdString());
    QWidget *page = named<QTabWidget>(w, "tabview")->widget(int(w.tab_keys.indexOf(converter.key)));
    named<QTabWidget>(w, "tabview")->setCurrentWidget(page);
    const QList<QLineEdit *> entries =
        page->findChildren<QLineEdit *>(QRegularExpression(QStringLiteral("_amount$")));
    ASSERT_EQ(entries.size(), 1);
    QLineEdit *amount = entries.front();
    auto *result = page->findChild<QLabel *>(
        amount->objectName().replace(QStringLiteral("_amount"), QStringLiteral("_result")));
    ASSERT_NE(result, nullptr);
    amount->setFocus(Qt::TabFocusReason);
    for (const char *typed : {"1e", "abc"}) {
      QTest::keyClicks(amount, "12");
      EXPECT_NE(result->text(), "Result: ") << "no result for 12";
      QTest::keyClick(amount, Qt::Key_A, Qt::ControlModifier);
      QTest::keyClicks(amount, typed);
      EXPECT_EQ(result->text(), "Result: ") << typed;
      QTest::keyClick(amount, Qt::Key_Return);
      EXPECT_EQ(result->text(), "Error") << typed;
      QTest::keyClick(amount, Qt::Key_A, Qt::ControlModifier);
      QTest::keyClick(amount, Qt::Key_Delete);
    }
  }
}

// A unit box whose text is none of its entries (a bare symbol typed) says
// which box, on the reason line; a listed unit converts and clears it.
TEST_F(UnitConverterForms, AnUnlistedUnitNamesItsBox) {
  ConverterTab tab(window(), "speed");
  auto *reason = tab.result->parentWidget()->findChild<QLabel *>("converter_reason");
  ASSERT_TRUE(reason);
  tab.amount->setText("36");
  tab.from->setEditText("km/h");
  EXPECT_EQ(tab.press(), "Error");
  EXPECT_EQ(reason->text(), "The “From” box holds no unit from its list.");
  EXPECT_FALSE(reason->isHidden());
  tab.from->setCurrentIndex(0);
  tab.to->setEditText("m/s");
  EXPECT_EQ(tab.press(), "Error");
  EXPECT_EQ(reason->text(), "The “To” box holds no unit from its list.");
  tab.to->setCurrentIndex(1);
  EXPECT_EQ(tab.press(), "Result: 10.0 m/s");
  EXPECT_TRUE(reason->isHidden());
}

// A paste longer than any number is refused whole (never cut into another
// number) and says why at once; the bound holds exactly, and the field takes a
// number again afterwards.
TEST_F(UnitConverterForms, AValueLongerThanANumberIsRefusedWithItsReason) {
  Mirvola &w = window();
  w.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
  QGuiApplication::clipboard()->setText(QString(10 * 1024 * 1024, u'7'));
  struct Field {
    QLineEdit *entry;
    QLabel *result;
    const char *error;
  };
  ConverterTab weight(w, "weight");
  for (const Field &field : {Field{weight.amount, weight.result, "Error"},
                             Field{named<QLineEdit>(w, "amount_entry"),
                                   named<QLabel>(w, "result_label"), "Conversion error"}}) {
    SCOPED_TRACE(field.error);
    for (QWidget *page = field.entry; page; page = page->parentWidget()) {
      if (named<QTabWidget>(w, "tabview")->indexOf(page) >= 0)
        named<QTabWidget>(w, "tabview")->setCurrentWidget(page);
    }
    field.entry->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(field.entry, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(field.entry->text(), "");
    EXPECT_EQ(field.result->text(), QString::fromUtf8(field.error)) << "before any press";
    auto *reason = field.result->parentWidget()->findChild<QLabel *>(
        field.error == std::string("Error") ? "converter_reason" : "currency_reason");
    ASSERT_TRUE(reason);
    EXPECT_EQ(reason->text(), "A value holds at most 1,100 characters.");
    EXPECT_FALSE(reason->isHidden());
    // Exactly the bound is taken, one more key is not.
    field.entry->setText(QString(mirvola::kAmountMaxLength - 1, u'1'));
    QTest::keyClicks(field.entry, "2");
    EXPECT_EQ(field.entry->text().size(), mirvola::kAmountMaxLength);
    QTest::keyClicks(field.entry, "3");
    EXPECT_EQ(field.entry->text().size(), mirvola::kAmountMaxLength);
    QTest::keyClick(field.entry, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(field.entry, "2");
    EXPECT_EQ(field.entry->text(), "2");
  }
  QGuiApplication::clipboard()->clear();
  EXPECT_EQ(weight.press(), "Result: 0.002 t");
}

struct LocalisedRow {
  const char *name;
  const char *language;
  Row row;
};

void PrintTo(const LocalisedRow &row, std::ostream *out) {
  *out << row.language << ": ";
  PrintTo(row.row, out);
}

class LocalisedConversion : public WithWindow<::testing::TestWithParam<LocalisedRow>> {};

TEST_P(LocalisedConversion, TranslatesTheWordsButNotUnitsOrNumbers) {
  const QString language = QString::fromUtf8(GetParam().language);
  if (named<QComboBox>(window(), "lang_switcher")->currentText() != language) switch_to(language);
  expect_row(window(), GetParam().row);
}

const LocalisedRow kLocalisedRows[] = {
    {"russian_result_word_latin_unit",
     "Русский",
     {"", "weight", "1500", "кг", "т", "Результат: 1.5 t"}},
    {"russian_data_size_keeps_cyrillic_labels",
     "Русский",
     {"", "size", "1073741824", "Б", "ГБ", "Результат: 1.0 ГБ"}},
    {"russian_knots", "Русский", {"", "speed", "1", "узлы", "м/с", "Результат: 0.5144 m/s"}},
    {"russian_error_text", "Русский", {"", "speed", "abc", "узлы", "м/с", "Ошибка"}},
    {"russian_god_is_the_year", "Русский", {"", "time", "1", "год", "д", "Результат: 365.2425 d"}},
    {"ukrainian_god_is_the_hour",
     "Українська",
     {"", "time", "2", "год", "хв", "Результат: 120.0 min"}},
    {"german_result_word", "Deutsch", {"", "temp", "100", "°C", "°F", "Ergebnis: 212.0 °F"}},
    {"german_error_text", "Deutsch", {"", "weight", "", "kg", "t", "Fehler"}},
};

INSTANTIATE_TEST_SUITE_P(Rows, LocalisedConversion, ::testing::ValuesIn(kLocalisedRows),
                         [](const auto &info) { return std::string(info.param.name); });

class LocalisedUnitConverters : public WithWindow<::testing::Test> {};

TEST_F(LocalisedUnitConverters, ResultStartsAsTheLanguagesResultWord) {
  switch_to("Русский");
  EXPECT_EQ(ConverterTab(window(), "weight").result->text(), "Результат: ");
  switch_to("Deutsch");
  EXPECT_EQ(ConverterTab(window(), "temp").result->text(), "Ergebnis: ");
}

TEST_F(LocalisedUnitConverters, EnglishLabelIsNotInTheRussianList) {
  switch_to("Русский");
  ConverterTab weight(window(), "weight");
  weight.amount->setText("1");
  weight.from->setCurrentText("kg (Kilogram)");
  EXPECT_EQ(weight.press(), "Ошибка");
}

TEST_F(LocalisedUnitConverters, SwitchResetsTypedValueUnitsAndResult) {
  switch_to("English");
  ConverterTab before(window(), "weight");
  EXPECT_EQ(before.convert("12,5", "g", "mg"), "Result: 12500.0 mg");

  switch_to("Deutsch");
  ConverterTab after(window(), "weight");
  EXPECT_EQ(after.amount->text(), "");
  EXPECT_EQ(after.from->currentText(), "kg (Kilogramm)");
  EXPECT_EQ(after.to->currentText(), "t (Tonne)");
  EXPECT_EQ(after.result->text(), "Ergebnis: ");
  EXPECT_EQ(after.from->itemText(0), "mg (Milligramm)");

  // Even a switch to the language in use starts the form afresh.
  after.convert("1", "g", "mg");
  switch_to("Deutsch");
  ConverterTab again(window(), "weight");
  EXPECT_EQ(again.amount->text(), "");
  EXPECT_EQ(again.from->currentText(), "kg (Kilogramm)");
  EXPECT_EQ(again.result->text(), "Ergebnis: ");
}

}  // namespace
