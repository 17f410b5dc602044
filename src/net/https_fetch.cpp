#include "net/https_fetch.h"

namespace mirvola {

std::optional<FetchReply> fetch(const FetchRequest &) { return std::nullopt; }

}  // namespace mirvola
