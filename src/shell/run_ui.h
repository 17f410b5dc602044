#pragma once
// Builds the window and runs the event loop until the window is closed or the
// application told to quit, also while the first build still waits for the
// rate service.

#include <QObject>

#include "mirvola.h"

class QEventLoop;

namespace mirvola {

// The window's start-up: shows it and returns once its first frame is
// painted; until the object goes, input is discarded, so that what the window
// builds after its first frame (a few milliseconds of work, no request) is
// complete before anything typed or clicked reaches it.
class FirstShow : public QObject {
 public:
  explicit FirstShow(QWidget *window);
  ~FirstShow() override;
  FirstShow(const FirstShow &) = delete;
  FirstShow &operator=(const FirstShow &) = delete;

 protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

 private:
  QWidget *window_;
  QEventLoop *first_frame_ = nullptr;  // running while the first frame is awaited
};

// Everything the program sets on the QApplication before its window exists:
// the desktop entry's name, the dark appearance and the blue accent. Every
// entry point calls it (program, start-up probe, screenshots, window tests),
// so what is measured and tested is what users run.
void set_up_application();

// Needs a QApplication. Returns the event loop's exit status.
int run_until_closed(ServiceEndpoints endpoints = {}, ServiceDeadlines deadlines = {});

}  // namespace mirvola
