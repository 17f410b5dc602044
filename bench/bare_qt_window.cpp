// The floor Mirvola's start-up is compared with: a bare Qt Widgets window of the
// same size, Fusion style, ten tabs of twenty buttons each, nothing else.

#include <QApplication>
#include <QGridLayout>
#include <QMainWindow>
#include <QPushButton>
#include <QStyleFactory>
#include <QTabWidget>

#include "first_frame.h"

int main(int argc, char *argv[]) {
  QApplication app(argc, argv);
  mirvola::bench::FirstFrameReporter reporter(app.arguments());
  app.installEventFilter(&reporter);
  QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));

  QMainWindow window;
  window.setWindowTitle(QStringLiteral("Bare"));
  window.resize(1000, 750);
  auto *tabs = new QTabWidget;
  for (int tab = 0; tab < 10; ++tab) {
    auto *page = new QWidget;
    auto *grid = new QGridLayout(page);
    for (int button = 0; button < 20; ++button) {
      grid->addWidget(new QPushButton(QStringLiteral("Button %1").arg(button + 1)), button / 4,
                      button % 4);
    }
    tabs->addTab(page, QStringLiteral("Tab %1").arg(tab + 1));
  }
  window.setCentralWidget(tabs);
  window.show();
  return app.exec();
}
