/*
 * Traces a requested link, checks its characters and scheme, then passes it to the single handler
 * shared by the whole process. The handler starts out empty, and a piece registered with the run
 * services empties it again.
 */
#include "platform/url/UrlOpener.h"

#include <cctype>
#include <string>
#include <utility>

#include "platform/engine/Log.h"
#include "platform/engine/RunServices.h"

namespace kl {
namespace {

UrlOpener::Handler& CurrentHandler() {
  static UrlOpener::Handler handler;
  return handler;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  return true;
}

}  // namespace

bool UrlOpener::IsWebLink(std::string_view link) {
  // The unsigned cast lets bytes from 0x80 up pass where char is signed; they would otherwise
  // compare as negative and be refused as control characters.
  for (char c : link)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f || c == ' ') return false;
  for (std::string_view scheme : {std::string_view("http://"), std::string_view("https://")})
    if (StartsWithNoCase(link, scheme) && link.size() > scheme.size()) return true;
  return false;
}

bool UrlOpener::Open(std::string_view link) {
  // Every request is traced, an empty one too, so a script sees that a press asked.
  TraceLine("url", link);
  if (link.empty()) return false;
  if (!IsWebLink(link)) {
    std::string shown(link.substr(0, 200));
    for (char& c : shown)
      if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';  // one log line per link
    LogWarning("Not opening a link that is not http or https: " + shown);
    return false;
  }
  if (auto& handler = CurrentHandler()) handler(link);
  return true;
}

void UrlOpener::SetHandler(Handler handler) { CurrentHandler() = std::move(handler); }

const RunServices::Piece kUrlPiece("url opener", [] { UrlOpener::SetHandler({}); });

}  // namespace kl
