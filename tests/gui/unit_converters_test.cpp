// The seven unit converter tabs driven as a user drives them: type a value,
// pick or type the units, click the convert button, read the result label.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <memory>

#include "mirvola.h"
#include "support/loopback_server.h"
#include "support/qt_printing.h"


namespace {

// Runs what a rebuild leaves for the event loop: showing the new screen and
// deleting the old one.
void settle() {
  QCoreApplication::processEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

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
      if (window.tabview->indexOf(page) >= 0) window.tabview->setCurrentWidget(page);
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

// Each suite opens one window (fast) of its own (language switches stay inside
// the suite that makes them).
template <class Base>
class WithWindow : public Base {
 protected:
  static void SetUpTestSuite() {
    window_ = std::make_unique<Mirvola>(mirvola::ServiceEndpoints{
        mirvola::testing::refusing_url(), mirvola::testing::refusing_url()});
    window_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
  }
  static void TearDownTestSuite() { window_.reset(); }
  static Mirvola &window() { return *window_; }
  static void switch_to(const QString &language) {
    window_->change_language(language);
    settle();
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
  *out << row.converter << ' ' << row.value << ' ' << row.from << " to "
       << row.to << " shows " << row.shown;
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

const Row kEnglishRows[] = {
    // Data size: powers of 1024, results end in the Cyrillic label.
    {"gibibyte_in_bytes", "size", "1073741824", "Б", "ГБ", "Result: 1.0 ГБ"},
    {"one_byte_rounds_to_zero", "size", "1", "Б", "ГБ", "Result: 0.0 ГБ"},
    {"negative_rounding_to_zero_keeps_sign", "size", "-1", "Б", "ГБ", "Result: -0.0 ГБ"},
    {"comma_is_a_decimal_point", "size", "1,5", "ГБ", "МБ", "Result: 1536.0 МБ"},
    {"megabytes_round_to_six_places", "size", "500", "МБ", "ГБ", "Result: 0.488281 ГБ"},
    {"small_result_in_exponent_form", "size", "100", "КБ", "ГБ", "Result: 9.5e-05 ГБ"},
    {"kilobyte_in_gigabytes", "size", "1", "КБ", "ГБ", "Result: 1e-06 ГБ"},
    {"yottabyte_in_bytes", "size", "1", "ЙБ", "Б", "Result: 1.2089258196146292e+24 Б"},
    {"product_overflows_before_dividing", "size", "1e290", "ЙБ", "ЗБ", "Result: inf ЗБ"},
    {"nan_passes_through", "size", "nan", "Б", "КБ", "Result: nan КБ"},
    // Weight.
    {"kilograms_to_tons", "weight", "1500", "kg", "t", "Result: 1.5 t"},
    {"decimal_comma_kilograms", "weight", "12,5", "kg", "t", "Result: 0.0125 t"},
    {"gram_in_milligrams", "weight", "1", "g", "mg", "Result: 1000.0 mg"},
    {"megaton_in_milligrams_fixed", "weight", "1", "Mt", "mg", "Result: 1000000000000000.0 mg"},
    {"ten_megatons_in_exponent_form", "weight", "10", "Mt", "mg", "Result: 1e+16 mg"},
    {"milligram_in_megatons_is_zero", "weight", "1", "mg", "Mt", "Result: 0.0 Mt"},
    {"milligrams_to_kilograms", "weight", "1234567", "mg", "kg", "Result: 1.234567 kg"},
    {"same_unit_both_sides", "weight", "1", "kg", "kg", "Result: 1.0 kg"},
    // Length.
    {"metres_to_kilometres", "len", "1500", "m", "km", "Result: 1.5 km"},
    {"kilometre_in_millimetres", "len", "1", "km", "mm", "Result: 1000000.0 mm"},
    {"millimetre_in_kilometres", "len", "1", "mm", "km", "Result: 1e-06 km"},
    {"centimetres_rounding_hides_last_digit", "len", "7", "cm", "km", "Result: 7e-05 km"},
    {"decimetres_rounding_up_to_whole", "len", "0,7", "dm", "mm", "Result: 70.0 mm"},
    {"decimetres_rounding_down_to_whole", "len", "3", "dm", "cm", "Result: 30.0 cm"},
    // Volume.
    {"litres_to_cubic_metres", "vol", "1500", "l", "m³", "Result: 1.5 m³"},
    {"cubic_metre_in_millilitres", "vol", "1", "m³", "ml", "Result: 1000000.0 ml"},
    {"millilitres_to_litres", "vol", "250", "ml", "l", "Result: 0.25 l"},
    {"millilitres_to_hectolitres", "vol", "3", "ml", "hl", "Result: 3e-05 hl"},
    // Time.
    {"seconds_to_hour", "time", "3600", "s", "h", "Result: 1.0 h"},
    {"minutes_to_hours", "time", "90", "min", "h", "Result: 1.5 h"},
    {"minutes_to_hours_rounded", "time", "100", "min", "h", "Result: 1.666667 h"},
    {"year_is_longer_than_twelve_months", "time", "1", "year", "month", "Result: 12.000246 month"},
    {"twelve_months_short_of_a_year", "time", "12", "month", "year", "Result: 0.999979 year"},
    {"month_in_days", "time", "1", "month", "d", "Result: 30.436875 d"},
    {"year_in_days", "time", "1", "year", "d", "Result: 365.25 d"},
    {"millisecond_in_years_is_zero", "time", "1", "ms", "year", "Result: 0.0 year"},
    {"year_in_milliseconds", "time", "1", "year", "ms", "Result: 31557600000.0 ms"},
    // Temperature.
    {"boiling_point_to_fahrenheit", "temp", "100", "°C", "°F", "Result: 212.0 °F"},
    {"body_temperature_to_fahrenheit", "temp", "37", "°C", "°F", "Result: 98.6 °F"},
    {"decimal_comma_celsius", "temp", "36,6", "°C", "°F", "Result: 97.88 °F"},
    {"fahrenheit_body_temperature", "temp", "98,6", "°F", "°C", "Result: 37.0 °C"},
    {"zero_fahrenheit_rounded_to_four_places", "temp", "0", "°F", "°C", "Result: -17.7778 °C"},
    {"minus_forty_meets", "temp", "-40", "°F", "°C", "Result: -40.0 °C"},
    {"paper_burning_point", "temp", "451", "°F", "°C", "Result: 232.7778 °C"},
    {"absolute_zero_in_celsius", "temp", "0", "K", "°C", "Result: -273.15 °C"},
    {"absolute_zero_in_fahrenheit", "temp", "0", "K", "°F", "Result: -459.67 °F"},
    {"celsius_to_kelvin", "temp", "25", "°C", "K", "Result: 298.15 K"},
    {"fahrenheit_absolute_zero_to_kelvin", "temp", "-459,67", "°F", "K", "Result: 0.0 K"},
    {"below_absolute_zero_converts", "temp", "-500", "°C", "K", "Result: -226.85 K"},
    {"kelvin_round_trip_hidden_by_rounding", "temp", "1,1", "K", "K", "Result: 1.1 K"},
    {"tiny_negative_shows_negative_zero", "temp", "-0.00001", "°C", "°C", "Result: -0.0 °C"},
    {"overflow_gives_inf", "temp", "1e308", "°C", "°F", "Result: inf °F"},
    // Speed.
    {"kmh_to_metres_per_second", "speed", "36", "km/h", "m/s", "Result: 10.0 m/s"},
    {"kmh_rounded_to_four_places", "speed", "100", "km/h", "m/s", "Result: 27.7778 m/s"},
    {"decimal_comma_kmh", "speed", "3,6", "km/h", "m/s", "Result: 1.0 m/s"},
    {"mph_to_kmh", "speed", "60", "mph", "km/h", "Result: 96.5606 km/h"},
    {"hundred_mph_to_kmh", "speed", "100", "mph", "km/h", "Result: 160.9344 km/h"},
    {"kmh_to_mph", "speed", "120", "km/h", "mph", "Result: 74.5645 mph"},
    {"knot_rounds_to_1852", "speed", "1", "knots", "km/h", "Result: 1.852 km/h"},
    {"knot_factor_is_six_places", "speed", "100", "knots", "km/h", "Result: 185.1998 km/h"},
    {"many_knots_to_kmh", "speed", "1852", "knots", "km/h", "Result: 3429.901 km/h"},
    {"mph_to_knots", "speed", "1", "mph", "knots", "Result: 0.869 knots"},
    {"metre_per_second_to_knots", "speed", "1", "m/s", "knots", "Result: 1.9438 knots"},
    {"knot_to_metres_per_second", "speed", "1", "knots", "m/s", "Result: 0.5144 m/s"},
    {"tiny_speed_rounds_to_zero", "speed", "0.00001", "m/s", "km/h", "Result: 0.0 km/h"},
    {"negative_speed_converts", "speed", "-10", "m/s", "km/h", "Result: -36.0 km/h"},
    // Unreadable values show the error text alone, in every converter.
    {"empty_data_size", "size", "", "Б", "ГБ", "Error"},
    {"letters_weight", "weight", "abc", "kg", "t", "Error"},
    {"grouped_length", "len", "1.000,5", "m", "km", "Error"},
    {"empty_volume", "vol", "", "l", "m³", "Error"},
    {"grouped_time", "time", "1.000,5", "s", "h", "Error"},
    {"letters_temperature", "temp", "abc", "°C", "°F", "Error"},
    {"letters_speed", "speed", "abc", "km/h", "m/s", "Error"},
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

TEST_F(UnitConverterForms, AttributesAreTheNamedWidgets) {
  Mirvola &w = window();
  ConverterTab weight(w, "weight");
  EXPECT_EQ(weight.amount, w.weight_amount);
  EXPECT_EQ(weight.from, w.weight_from);
  EXPECT_EQ(weight.to, w.weight_to);
  EXPECT_EQ(weight.result, w.weight_result);
  EXPECT_EQ(ConverterTab(w, "size").result, w.size_result);
  EXPECT_EQ(ConverterTab(w, "len").amount, w.len_amount);
  EXPECT_EQ(ConverterTab(w, "vol").to, w.vol_to);
  EXPECT_EQ(ConverterTab(w, "time").from, w.time_from);
  EXPECT_EQ(ConverterTab(w, "temp").result, w.temp_result);
  EXPECT_EQ(ConverterTab(w, "speed").amount, w.speed_amount);

  EXPECT_EQ(w.weight_units_short, QStringList({"mg", "g", "kg", "t", "kt", "Mt"}));
  EXPECT_EQ(w.length_units_short, QStringList({"mm", "cm", "dm", "m", "km"}));
  EXPECT_EQ(w.volume_units_short, QStringList({"ml", "l", "hl", "m³"}));
  EXPECT_EQ(w.time_units_short.size(), 8);
  EXPECT_EQ(w.temp_units_short, QStringList({"°C", "°F", "K"}));
  EXPECT_EQ(w.speed_units_short, QStringList({"km/h", "m/s", "mph", "knots"}));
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

TEST_F(UnitConverterForms, ChoosingAUnitDoesNotConvert) {
  ConverterTab tab(window(), "len");
  tab.amount->setText("1500");
  tab.press();
  const QString shown = tab.result->text();
  tab.to->setCurrentIndex(0);
  tab.amount->setText("3");
  EXPECT_EQ(tab.result->text(), shown);
  // A failed conversion leaves the entry and the boxes as they were.
  tab.amount->setText("x");
  EXPECT_EQ(tab.press(), "Error");
  EXPECT_EQ(tab.amount->text(), "x");
  EXPECT_EQ(tab.to->currentIndex(), 0);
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
  if (window().lang_switcher->currentText() != language) switch_to(language);
  expect_row(window(), GetParam().row);
}

// Grouped by language, so the window switches only between groups.
const LocalisedRow kLocalisedRows[] = {
    {"russian_result_word_latin_unit",
     "Русский",
     {"", "weight", "1500", "кг", "т", "Результат: 1.5 t"}},
    {"russian_data_size_keeps_cyrillic_labels",
     "Русский",
     {"", "size", "1073741824", "Б", "ГБ", "Результат: 1.0 ГБ"}},
    {"russian_knots", "Русский", {"", "speed", "1", "узлы", "м/с", "Результат: 0.5144 m/s"}},
    {"russian_error_text", "Русский", {"", "speed", "abc", "узлы", "м/с", "Ошибка"}},
    {"russian_god_is_the_year", "Русский", {"", "time", "1", "год", "д", "Результат: 365.25 d"}},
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
