#pragma once
// What a synchronous request means for the window. It keeps painting under a
// busy cursor; the button that started the request is disabled; every click,
// key press or wheel turn made meanwhile is discarded, never replayed after
// the wait. Closing the window during a wait ends the request at once, and
// no request is sent after that.

#include <QEventLoop>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include "net/https_client.h"

namespace mirvola {

class NetworkWait : public QObject {
 public:
  explicit NetworkWait(QWidget *window);
  ~NetworkWait() override;
  NetworkWait(const NetworkWait &) = delete;
  NetworkWait &operator=(const NetworkWait &) = delete;

  // Held around everything one action (or one screen build) may wait for, so
  // that a press stays one wait however many requests it makes. Scopes nest.
  class Scope {
   public:
    explicit Scope(NetworkWait &wait, QWidget *busy = nullptr);
    ~Scope();
    Scope(const Scope &) = delete;
    Scope &operator=(const Scope &) = delete;

   private:
    NetworkWait &wait_;
    QPointer<QWidget> busy_;
    bool disabled_ = false;
    bool had_focus_ = false;
  };

  // The window's start-up: shows it and returns once its first frame is
  // painted; until the object goes, input is discarded as during a request
  // (without the busy cursor), so what the window builds after its first frame
  // is complete before anything typed or clicked reaches it.
  class FirstShow {
   public:
    explicit FirstShow(NetworkWait &wait) : wait_(wait) { wait_.begin(false); }
    ~FirstShow() { wait_.end(false); }
    FirstShow(const FirstShow &) = delete;
    FirstShow &operator=(const FirstShow &) = delete;

   private:
    NetworkWait &wait_;
  };

  // The one fetcher of the window's life; only use it inside a Scope.
  HttpsFetcher &fetcher() { return fetcher_; }

  // True once the window was closed, or the application told to quit, while a
  // request was waiting: from then on every fetch fails without a request.
  bool ended() const { return fetcher_.stopped(); }

 protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

 private:
  void begin(bool busy_cursor);
  void end(bool busy_cursor);
  void show_first_frame();

  QWidget *window_;
  HttpsFetcher fetcher_;
  int depth_ = 0;
  int busy_depth_ = 0;                 // the scopes among them that wait for a request
  QEventLoop *first_frame_ = nullptr;  // running while the first frame is awaited
};

}  // namespace mirvola
