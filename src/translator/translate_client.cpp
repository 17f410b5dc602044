#include "translator/translate_client.h"

#include <QDeadlineTimer>
#include <QObject>
#include <QTimer>
#include <vector>

#include "net/https_client.h"
#include "translator/translate_protocol.h"

namespace mirvola {

namespace {

// The pieces of one text, asked for one after another.
class PieceChain : public PendingFetch {
 public:
  PieceChain(std::vector<TextPiece> pieces, HttpsFetcher &fetcher, QUrl base, QString source,
             QString target, std::chrono::milliseconds deadline, TranslateClient::Done done)
      : pieces_(std::move(pieces)),
        fetcher_(fetcher),
        base_(std::move(base)),
        source_(std::move(source)),
        target_(std::move(target)),
        time_left_(deadline, Qt::PreciseTimer),
        done_(std::move(done)) {
    // From the event loop, as every later piece.
    QTimer::singleShot(0, &context_, [this] { next(); });
  }

  bool finished() const override { return over_; }

 private:
  void next() {
    while (next_ < pieces_.size()) {
      const TextPiece &piece = pieces_[next_];
      translation_ += piece.leading;
      if (!piece.body.isEmpty()) {
        request(piece.body);
        return;
      }
      translation_ += piece.trailing;
      ++next_;
    }
    end({.translation = translation_});
  }

  void request(const QString &piece) {
    if (time_left_.hasExpired()) {
      end({.failure = FetchFailure::TimedOut});
      return;
    }
    const TranslateRequest built = build_translate_request(base_, source_, target_, piece);
    FetchRequest fetch_request;
    fetch_request.url = built.url;
    fetch_request.post_body = built.body;
    fetch_request.content_type = built.content_type;
    fetch_request.deadline = std::chrono::milliseconds(time_left_.remainingTime());
    // A reply whose body holds no translation is no answer.
    auto judge = [](const FetchReply &reply) -> std::optional<FetchFailure> {
      if (translation_in_reply(reply.http_status, reply.body)) return std::nullopt;
      return failure_of_unusable_reply(reply.http_status);
    };
    current_ = fetcher_.fetch(
        fetch_request,
        [this](FetchOutcome outcome) {
          if (!outcome) {
            end({.failure = outcome.failure, .http_status = outcome.http_status});
            return;
          }
          translation_ += *translation_in_reply(outcome.reply->http_status, outcome.reply->body);
          translation_ += pieces_[next_].trailing;
          ++next_;
          // Not from inside this callback: the finished request goes first.
          QTimer::singleShot(0, &context_, [this] { next(); });
        },
        judge);
  }

  void end(TranslateOutcome outcome) {
    over_ = true;
    // The caller may drop this chain from its callback: nothing of it is used after.
    const TranslateClient::Done done = std::move(done_);
    done_ = {};
    if (done) done(std::move(outcome));
  }

  std::vector<TextPiece> pieces_;
  std::size_t next_ = 0;
  HttpsFetcher &fetcher_;
  QUrl base_;
  QString source_;
  QString target_;
  QDeadlineTimer time_left_;
  TranslateClient::Done done_;
  QString translation_;
  bool over_ = false;
  std::unique_ptr<PendingFetch> current_;
  QObject context_;  // last member: it goes first, and with it every pending call
};

}  // namespace

TranslateClient::TranslateClient(QUrl base, QString source, QString target)
    : base_(std::move(base)), source_(std::move(source)), target_(std::move(target)) {}

LanguageTable TranslateClient::supported_languages() const {
  return mirvola::supported_languages();
}

std::unique_ptr<PendingFetch> TranslateClient::translate(const QString &text, HttpsFetcher &fetcher,
                                                         std::chrono::milliseconds deadline,
                                                         Done done) const {
  return std::make_unique<PieceChain>(split_for_translation(text), fetcher, base_, source_, target_,
                                      deadline, std::move(done));
}

}  // namespace mirvola
