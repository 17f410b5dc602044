// Starts Mirvola as the real entry point does and reports on stdout, through
// first_frame.h: "painted <ms>" once the first frame has been painted (measured
// from process start), "cpu <ms>", and "rss_kib <n>" one second later. The
// rate and translation services point at a closed loopback port, as on a
// machine without network, at the service URL given as an argument (a service
// that hangs), or, with "--real-services", at the program's own addresses (run
// it in an empty network namespace, where every lookup fails at once).
// "--stay" and "--painted-only" as in first_frame.h.

#include <QApplication>

#include "first_frame.h"
#include "shell/run_ui.h"
#include "support/offline.h"

int main(int argc, char *argv[]) {
  QApplication app(argc, argv);
  mirvola::bench::FirstFrameReporter first_frame(app.arguments());
  app.installEventFilter(&first_frame);
  mirvola::set_up_application();
  mirvola::ServiceEndpoints endpoints;
  if (!app.arguments().contains(QStringLiteral("--real-services"))) {
    const QStringList urls = app.arguments().mid(1).filter(QStringLiteral("://"));
    const QUrl service(urls.value(0));  // none given: every host refuses
    endpoints = mirvola::test_support::offline_endpoints(
        {.rate_service = service, .rate_mirror = service, .translation_service = service});
  }
  return mirvola::run_until_closed(endpoints);
}
