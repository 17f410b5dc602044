// Renders Mirvola's tabs to PNG files: every tab in English at the start
// size, the calculator in Chinese, the weight converter in Ukrainian, the
// translator in a 700x500 window, the weight converter after a conversion in a
// 400x300 window, and the currency converter at a scale factor
// of 2 (rendered by a second run of this tool, since the factor is fixed when
// the application starts). Services point at a closed loopback port, so the
// currency tab shows its built-in list.
//
// Usage: mirvola_screenshots OUTPUT_DIR
//        mirvola_screenshots OUTPUT_DIR --every-size
// The second form renders every tab in every language at 1600x1200, 1000x750,
// 700x500 and 400x300, each after a conversion (a translation), for looking
// the layout over; the files are named <tab>_<language>_<size>.png.

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QTabWidget>
#include <QWindow>
#include <cstdio>
#include <cstring>
#include <functional>

#include "mirvola.h"
#include "shell/run_ui.h"
#include "support/offline.h"

namespace {

constexpr char kScaledRun[] = "--scaled";
constexpr char kEverySize[] = "--every-size";

// Layouts settle through posted events, a few rounds deep: a wrapped line
// that grows asks its column, its page and the page's scroll area in turn.
void settle_layouts() {
  for (int round = 0; round < 10; ++round) QCoreApplication::processEvents();
}

bool shoot(Mirvola &window, const QString &tab_key, const QString &path) {
  window.tabview->setCurrentIndex(window.tab_keys.indexOf(tab_key));
  settle_layouts();
  return window.grab().save(path);
}

// Runs the event loop until `done` holds, for at most two seconds.
bool wait_for(const std::function<bool()> &done) {
  QElapsedTimer waited;
  waited.start();
  while (!done()) {
    if (waited.elapsed() > 2000) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  }
  return true;
}

bool resize_to(Mirvola &window, QSize size) {
  window.resize(size);
  return wait_for([&] { return window.size() == size; });
}

// The same tool, once more, with every size doubled.
bool render_scaled(const QString &out_dir) {
  QProcess run;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("QT_SCALE_FACTOR"), QStringLiteral("2"));
  run.setProcessEnvironment(environment);
  run.setProcessChannelMode(QProcess::ForwardedChannels);
  run.start(QCoreApplication::applicationFilePath(), {out_dir, QString::fromLatin1(kScaledRun)});
  return run.waitForFinished(120000) && run.exitStatus() == QProcess::NormalExit &&
         run.exitCode() == 0;
}

// What a user does before looking: types a value and presses Enter
// (translates, in the translator), so the result shows where the window puts it.
void act_on_tab(Mirvola &window, const QString &tab_key) {
  if (tab_key == QLatin1String("translator")) {
    window.trans_input->setPlainText(QStringLiteral("hello"));
    window.do_translate();
    wait_for([&] { return !window.translation_wait->waiting(); });
    return;
  }
  for (QLineEdit *entry : window.tabview->currentWidget()->findChildren<QLineEdit *>()) {
    if (entry->objectName().endsWith(QLatin1String("amount")) ||
        entry->objectName() == QLatin1String("amount_entry")) {
      entry->setText(QStringLiteral("37.5"));
      emit entry->returnPressed();
    }
  }
  wait_for([&] { return !window.currency_wait || !window.currency_wait->waiting(); });
}

bool render_every_size(Mirvola &window, const QDir &out) {
  bool ok = true;
  for (const auto &[name, code] : window.language_names) {
    window.change_language(name);
    for (const QSize size :
         {QSize(1600, 1200), QSize(1000, 750), QSize(700, 500), QSize(400, 300)}) {
      ok &= resize_to(window, size);
      for (const QString &key : window.tab_keys) {
        window.tabview->setCurrentIndex(window.tab_keys.indexOf(key));
        settle_layouts();
        act_on_tab(window, key);
        ok &= shoot(window, key,
                    out.filePath(QStringLiteral("%1_%2_%3x%4.png")
                                     .arg(key, code)
                                     .arg(size.width())
                                     .arg(size.height())));
      }
    }
  }
  return ok;
}

}  // namespace

int main(int argc, char **argv) {
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const bool scaled_run = argc == 3 && std::strcmp(argv[2], kScaledRun) == 0;
  const bool every_size = argc == 3 && std::strcmp(argv[2], kEverySize) == 0;
  if (argc != 2 && !scaled_run && !every_size) {
    std::fputs("usage: mirvola_screenshots OUTPUT_DIR [--every-size]\n", stderr);
    return 2;
  }
  const QDir out(QString::fromLocal8Bit(argv[1]));
  QDir().mkpath(out.path());
  mirvola::set_up_application();

  Mirvola window(mirvola::test_support::offline_endpoints());
  window.show();
  if (!wait_for([&] { return window.windowHandle() && window.windowHandle()->isExposed(); })) {
    return 1;
  }
  if (every_size) return render_every_size(window, out) ? 0 : 1;
  if (scaled_run) {
    return shoot(window, QStringLiteral("currency"), out.filePath("currency_scale2.png")) ? 0 : 1;
  }

  bool ok = true;
  for (const QString &key : window.tab_keys) ok &= shoot(window, key, out.filePath(key + ".png"));
  window.change_language(QStringLiteral("中文"));
  ok &= shoot(window, QStringLiteral("calculator"), out.filePath("calculator_zh.png"));
  window.change_language(QStringLiteral("Українська"));
  ok &= shoot(window, QStringLiteral("weight"), out.filePath("weight_uk.png"));
  window.change_language(QStringLiteral("English"));
  ok &= resize_to(window, QSize(700, 500));
  ok &= shoot(window, QStringLiteral("translator"), out.filePath("translator_700x500.png"));
  // The smallest window: short tab names, and the result of a conversion in view.
  ok &= resize_to(window, QSize(400, 300));
  window.tabview->setCurrentIndex(window.tab_keys.indexOf(QStringLiteral("weight")));
  settle_layouts();
  act_on_tab(window, QStringLiteral("weight"));
  ok &= shoot(window, QStringLiteral("weight"), out.filePath("weight_400x300.png"));
  ok &= render_scaled(out.path());
  return ok ? 0 : 1;
}
