#pragma once
// The main window: one object that owns every piece of state and a reference
// to every widget an operation needs after the screen was built.

#include <QAnyStringView>
#include <QFont>
#include <QMainWindow>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <chrono>
#include <memory>
#include <optional>

#include "converters/converter_form_ui.h"
#include "net/service_endpoints.h"
#include "shell/network_wait_ui.h"
#include "shell/text_table.h"
#include "translator/languages.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

namespace mirvola {

struct UnitConverter;
struct KeyEffect;

// How long a press may wait for its service, all of its requests together.
// The program always uses the defaults; tests shorten them.
struct ServiceDeadlines {
  // The currency list, or the rates of one conversion, both hosts together.
  std::chrono::milliseconds rates = kDefaultDeadline;
  // How long the rate service's CDN may keep its answer back before its
  // mirror is asked too.
  std::chrono::milliseconds rate_mirror_head_start = kDefaultHeadStart;
  // All the pieces of one text together: a translation of a few lines comes
  // within a second or two, and a wait can be cancelled before this.
  std::chrono::milliseconds translation{std::chrono::seconds(20)};
};

// What the window's constructor builds: every tab, or only the tab in view,
// so that a start-up can show the window sooner and have the rest built after
// its first frame (Mirvola::build_hidden_tabs).
enum class FirstBuild { Whole, TabInView };

}  // namespace mirvola

class Mirvola : public QMainWindow {
  Q_OBJECT

 public:
  explicit Mirvola(mirvola::ServiceEndpoints endpoints = {},
                   mirvola::ServiceDeadlines deadlines = {},
                   mirvola::FirstBuild first_build = mirvola::FirstBuild::Whole);

  void rebuild_ui();
  // Builds what a FirstBuild::TabInView construction left out: the other tabs,
  // then the currency tab with its list request. Nothing once they are built
  // (a language switch meanwhile builds everything).
  void build_hidden_tabs();
  void change_language(const QString &display_name);

  void build_calculator();
  void calc_button(const QString &value);
  // Text typed on the keyboard, as calculator keys (type_text in the core).
  void calc_type(const QString &text);
  // Puts the result of history line `line` (0 is the oldest) in the display.
  void calc_recall(int line);

  void build_currency();
  void convert_currency();

  // The unit converters: every one is built by build_unit_converter from its
  // row of the core's converter table. Each action does what its tab's
  // convert button does.
  void build_unit_converter(const QString &converter_id);
  void convert_unit(const QString &converter_id);
  void convert_data_size();
  void convert_weight();
  void convert_length();
  void convert_volume();
  void convert_time();
  void convert_temperature();
  void convert_speed();

  void build_translator();
  void do_translate();

  // Set by the constructor.
  QFont font_title;
  QFont font_main;
  QFont font_label;
  QFont font_big;
  QFont font_result;
  QFont font_calc_display;
  QFont font_calc_btn;
  mirvola::TextTable translations;
  mirvola::LanguageNames language_names;
  QString current_lang;
  QString current;
  QStringList history_lines;
  // Where in `current` stand typed characters the keypad has no key for; "="
  // computes nothing while there is one (calculator_session.h).
  QList<qsizetype> calc_refused;

  // Screen frame, replaced at every rebuild.
  QLabel *header = nullptr;
  QLabel *lang_label = nullptr;
  QComboBox *lang_switcher = nullptr;
  QStringList tab_keys;
  QTabWidget *tabview = nullptr;
  QMap<QString, QString> tab_names;

  // Calculator.
  QLineEdit *calc_display = nullptr;
  QPlainTextEdit *history_text = nullptr;
  QLabel *calc_cue = nullptr;  // why the last key or text was not taken

  // Currency.
  QStringList curr_list;
  // The last list the service gave in this run: a rebuild whose own request
  // fails keeps it.
  std::optional<QStringList> service_curr_list;
  QLineEdit *amount_entry = nullptr;
  QComboBox *from_combo = nullptr;
  QComboBox *to_combo = nullptr;
  QLabel *result_label = nullptr;
  QLabel *rates_date_label = nullptr;          // which day's rates the last result used
  QLabel *currency_reason = nullptr;           // why the last conversion failed
  QLabel *currency_list_note = nullptr;        // why the list is the built-in one
  mirvola::ToolWait *currency_wait = nullptr;  // a conversion's
  // The list's own request, from a screen build until its answer has been
  // shown; no conversion waits for it.
  std::unique_ptr<mirvola::PendingFetch> currency_list_request;

  // Unit converters: the form of each, by converter id ("weight"). Its
  // widgets are named "weight_amount", "weight_from", "weight_to" and
  // "weight_result" ("size_", "len_", "vol_" and "temp_" for data size,
  // length, volume and temperature).
  QMap<QString, mirvola::ConverterForm> unit_forms;

  // Translator.
  mirvola::LanguageTable lang_dict;
  QPlainTextEdit *trans_input = nullptr;
  QComboBox *from_lang = nullptr;
  QComboBox *to_lang = nullptr;
  QPlainTextEdit *trans_output = nullptr;
  QLabel *trans_reason = nullptr;    // why the last translation failed
  QLabel *trans_detected = nullptr;  // the language the service found, when asked to
  // The name of that language as the lists show it, for a swap while the
  // source is "Detect language"; empty until a translation found one.
  QString trans_detected_language;
  QPushButton *trans_swap = nullptr;
  mirvola::ToolWait *translation_wait = nullptr;

  const mirvola::ServiceEndpoints &endpoints() const { return endpoints_; }
  const mirvola::ServiceDeadlines &deadlines() const { return deadlines_; }
  // Every request of the window goes through it.
  mirvola::HttpsFetcher &fetcher() { return fetcher_; }

 private:
  // `t` for the keys whose entry is a text, and every other text of the
  // current language by its key in the language files ("rates_date").
  QString text(QAnyStringView key) const;
  // The page of a tab, the widget named "<tab_key>_tab".
  QWidget *tab_page(const QString &tab_key) const;

  // Start-up and rebuilds
  enum class TabPart { All, InView, Hidden };
  // Builds the tools of `part` of the tabs, all but the currency converter:
  // every tab, the tab in view, or every tab still empty.
  void build_tools(TabPart part);
  // The currency tab comes last: it asks the rate service for its list.
  void build_currency_tab(bool quietly);
  // Set while a FirstBuild::TabInView construction's other tabs are to come.
  bool hidden_tabs_pending_ = false;

  // Calculator
  // Shows the calculator's state after keys: buffer, history, display and cue line.
  // A result that is announced whole is not told as the display's edit too.
  void calc_show(const mirvola::KeyEffect &effect, bool told_as_result = false);

  // Converters
  // A unit converter's labels in the current language, by position.
  const QStringList &unit_labels(const mirvola::UnitConverter &converter) const;

  // Currency
  void request_currency_list();
  void show_currency_list(const QStringList &list);

  // Translator

  mirvola::ServiceEndpoints endpoints_;
  mirvola::ServiceDeadlines deadlines_;
  // One for the window's life: later requests reuse the open connection.
  mirvola::HttpsFetcher fetcher_;
};
