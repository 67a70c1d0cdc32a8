/*
 * Sends links to UrlOpener::Open while a recording handler and trace sink listen, and checks which
 * links get through and what is traced.
 */
#include "platform/url/UrlOpener.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Log.h"

namespace kl {
namespace {

TEST(UrlOpener, EveryRequestIsTracedAndOnlyWebLinksReachTheHandler) {
  std::vector<std::string> opened, traced;
  UrlOpener::SetHandler([&](std::string_view link) { opened.emplace_back(link); });
  SetTraceEnabled(true);
  SetTraceSink([&](std::string_view kind, std::string_view text) {
    if (kind == "url") traced.emplace_back(text);
  });
  struct Case {
    const char* link;
    bool opens;
  } cases[] = {
      {"https://example.com/app", true},
      {"HTTP://example.com", true},
      {"", false},
      {"file:///etc/passwd", false},
      {"ftp://example.com/x", false},
      {"javascript:alert(1)", false},
      {"https://", false},
      {"https://exa mple.com", false},
      {"https://example.com/\n--flag", false},
  };
  for (const auto& c : cases) {
    opened.clear();
    traced.clear();
    EXPECT_EQ(UrlOpener::Open(c.link), c.opens) << c.link;
    EXPECT_EQ(opened.size(), c.opens ? 1u : 0u) << c.link;
    // Refused links leave a trace too, with their text unchanged: the empty link still gives one
    // entry, and the line break is kept.
    EXPECT_EQ(traced, std::vector<std::string>{c.link}) << c.link;
  }
  // The sink and the handler refer to this test's locals, so both must be cleared before it
  // returns.
  SetTraceSink({});
  SetTraceEnabled(false);
  UrlOpener::SetHandler({});
}

}  // namespace
}  // namespace kl
