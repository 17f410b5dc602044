#include "translator/translate_client.h"

#include <QDeadlineTimer>
#include <QObject>
#include <QTimer>
#include <memory>
#include <variant>
#include <vector>

#include "net/https_client.h"
#include "translator/translate_protocol.h"

namespace mirvola {

namespace {

// The pieces of one text, asked for one after another.
class PieceChain : public PendingFetch {
 public:
  PieceChain(std::vector<TextPiece> pieces, HttpsFetcher &fetcher, QUrl base, QString source,
             QString target, QString interface_language, std::chrono::milliseconds deadline,
             TranslateClient::Done done)
      : pieces_(std::move(pieces)),
        fetcher_(fetcher),
        base_(std::move(base)),
        source_(std::move(source)),
        target_(std::move(target)),
        interface_language_(std::move(interface_language)),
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
      translation_.text += piece.leading;
      if (!piece.body.isEmpty()) {
        request(piece.body);
        return;
      }
      translation_.text += piece.trailing;
      ++next_;
    }
    end(translation_);
  }

  void request(const QString &piece) {
    if (time_left_.hasExpired()) {
      end(FetchFailure::TimedOut);
      return;
    }
    const TranslateRequest built =
        build_translate_request(base_, source_, target_, interface_language_, piece);
    FetchRequest fetch_request;
    fetch_request.url = built.url;
    fetch_request.user_agent = built.user_agent;
    // The text is in the request: it goes to the service's own address or nowhere.
    fetch_request.follow_redirects = false;
    fetch_request.deadline = std::chrono::milliseconds(time_left_.remainingTime());
    // Only a reply that holds a translation is an answer; the service limiting
    // requests is a reason of its own.
    auto judge = [](const FetchReply &reply) -> Fetched<Translation> {
      auto read = read_translate_reply(reply.http_status, reply.redirect_to, reply.body);
      if (auto *translation = std::get_if<Translation>(&read)) return std::move(*translation);
      if (std::get<TranslationFailure>(read) == TranslationFailure::RateLimited) {
        return FetchFailure::RateLimited;
      }
      return failure_of_unusable_reply(reply.http_status);
    };
    current_ = fetcher_.fetch<Translation>(fetch_request, judge, [this](Fetched<Translation> read) {
      if (!read) {
        end(read.error());
        return;
      }
      translation_.text += read->text;
      if (translation_.detected_source.isEmpty()) {
        translation_.detected_source = read->detected_source;
      }
      translation_.text += pieces_[next_].trailing;
      ++next_;
      // Not from inside this callback: the finished request goes first.
      QTimer::singleShot(0, &context_, [this] { next(); });
    });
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
  QString interface_language_;
  QDeadlineTimer time_left_;
  TranslateClient::Done done_;
  Translation translation_;
  bool over_ = false;
  std::unique_ptr<PendingFetch> current_;
  QObject context_;  // last member: it goes first, and with it every pending call
};

}  // namespace

TranslateClient::TranslateClient(QUrl base, QString source, QString target,
                                 QString interface_language)
    : base_(std::move(base)),
      source_(std::move(source)),
      target_(std::move(target)),
      interface_language_(std::move(interface_language)) {}

LanguageTable TranslateClient::supported_languages() const {
  return mirvola::supported_languages();
}

std::unique_ptr<PendingFetch> TranslateClient::translate(const QString &text, HttpsFetcher &fetcher,
                                                         std::chrono::milliseconds deadline,
                                                         Done done) const {
  // What the text may take of a URL: the rest of it is the same for every piece.
  const qsizetype url_room =
      kMaxGetUrlBytes -
      build_translate_request(base_, source_, target_, interface_language_, QString())
          .url.toEncoded()
          .size();
  return std::make_unique<PieceChain>(split_for_translation(text, kMaxTranslationPiece, url_room),
                                      fetcher, base_, source_, target_, interface_language_,
                                      deadline, std::move(done));
}

}  // namespace mirvola
