// What long input costs the window: a key press on the calculator when its
// expression is already long, a pasted run of text without spaces in the
// translator and a huge paste into a converter's value field. All should stay
// about as cheap as with short text.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "mirvola.h"
#include "support/offline.h"

namespace {

mirvola::ServiceEndpoints offline() { return mirvola::test_support::offline_endpoints(); }

// One press of "9" with the expression already `range(0)` characters long.
void BM_CalculatorKeyPressAtLength(benchmark::State &state) {
  Mirvola window(offline());
  window.show();
  window.current = QString(state.range(0), u'9');
  window.calc_button(QStringLiteral("+"));
  for (auto _ : state) {
    window.calc_button(QStringLiteral("9"));
    QCoreApplication::processEvents();
  }
}
BENCHMARK(BM_CalculatorKeyPressAtLength)
    ->Arg(10)
    ->Arg(10'000)
    ->Arg(100'000)
    ->Unit(benchmark::kMillisecond);

// A paste of `range(0)` characters without a space into the translator's text
// box, laid out and drawn as the window shows it.
void BM_TranslatorPasteWithoutSpaces(benchmark::State &state) {
  Mirvola window(offline());
  window.resize(1000, 750);
  window.show();
  window.tabview->setCurrentIndex(window.tabview->count() - 1);
  QGuiApplication::clipboard()->setText(QString(state.range(0), u'x'));
  for (auto _ : state) {
    window.trans_input->clear();
    window.trans_input->paste();
    window.trans_input->viewport()->repaint();
    QCoreApplication::processEvents();
  }
}
BENCHMARK(BM_TranslatorPasteWithoutSpaces)
    ->Arg(250'000)
    ->Arg(1'000'000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);

// A paste of `range(0)` characters into a converter's value field, which holds
// no more than a number's length and shows the error text at once.
void BM_ConverterValuePaste(benchmark::State &state) {
  Mirvola window(offline());
  window.resize(1000, 750);
  window.show();
  window.tabview->setCurrentIndex(window.tab_keys.indexOf(QStringLiteral("weight")));
  QGuiApplication::clipboard()->setText(QString(state.range(0), u'7'));
  auto *value = window.findChild<QLineEdit *>(QStringLiteral("weight_amount"));
  for (auto _ : state) {
    value->clear();
    value->paste();
    value->repaint();
    QCoreApplication::processEvents();
  }
}
BENCHMARK(BM_ConverterValuePaste)
    ->Arg(1'000)
    ->Arg(10 * 1024 * 1024)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

}  // namespace

int main(int argc, char **argv) {
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
