#include "mirvola.h"

#include <QFile>
#include <QFontDatabase>
#include <QIcon>
#include <stdexcept>

#include "shell/interface_languages.h"

namespace {

// Stand-ins when "Segoe UI" or "Arial" is missing, then a face with CJK
// glyphs so Chinese never shows as empty boxes.
const QStringList kUiFamilies{"Segoe UI", "Noto Sans", "DejaVu Sans", "Liberation Sans",
                              "Noto Sans CJK SC"};
const QStringList kKeyFamilies{"Arial", "Liberation Sans", "DejaVu Sans", "Noto Sans CJK SC"};

// The wish list without the families this system lacks. The faces chosen stay
// the same, but a missing name costs the font database an alias search for
// every font and script, which shows in start-up time.
QStringList installed_families(const QStringList &wished, const QStringList &available) {
  QStringList installed;
  for (const QString &family : wished) {
    if (available.contains(family, Qt::CaseInsensitive)) installed << family;
  }
  return installed.isEmpty() ? wished : installed;
}

QFont make_font(const QStringList &families, int pixel_size, bool bold) {
  QFont font;
  font.setFamilies(families);
  font.setPixelSize(pixel_size);
  font.setBold(bold);
  return font;
}

}  // namespace

Mirvola::Mirvola(mirvola::ServiceEndpoints endpoints, mirvola::ServiceDeadlines deadlines,
                 mirvola::FirstBuild first_build)
    : endpoints_(std::move(endpoints)), deadlines_(deadlines) {
  setWindowTitle(QStringLiteral("Mirvola"));
  // Looked up in the working directory only; a start without it is the common case.
  if (QFile::exists(QStringLiteral("icon.ico"))) {
    setWindowIcon(QIcon(QStringLiteral("icon.ico")));
  }
  resize(1000, 750);

  const QStringList available = QFontDatabase::families();
  const QStringList ui_families = installed_families(kUiFamilies, available);
  const QStringList key_families = installed_families(kKeyFamilies, available);
  font_title = make_font(ui_families, 52, true);
  font_main = make_font(ui_families, 18, false);
  font_label = make_font(ui_families, 16, false);
  font_big = make_font(ui_families, 24, false);
  font_result = make_font(ui_families, 26, false);
  font_calc_display = make_font(ui_families, 28, false);
  font_calc_btn = make_font(key_families, 24, true);

  translations = mirvola::build_text_table();
  language_names = mirvola::build_language_names();

  current_lang = QStringLiteral("en");
  current.clear();
  history_lines.clear();

  hidden_tabs_pending_ = first_build == mirvola::FirstBuild::TabInView;
  rebuild_ui();
}

// The same texts as `translations` holds, read from the language files.
QString Mirvola::text(QAnyStringView key) const { return mirvola::ui_text(current_lang, key); }

QWidget *Mirvola::tab_page(const QString &tab_key) const {
  // A tab's content sits in a scroll area, so it can scroll in a small window.
  auto *page = tabview->findChild<QWidget *>(tab_key + QStringLiteral("_tab"));
  if (!page) throw std::out_of_range("no tab " + tab_key.toStdString());
  return page;
}
