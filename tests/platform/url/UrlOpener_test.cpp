#include "platform/url/UrlOpener.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Log.h"

namespace kl {
namespace {

TEST(UrlOpener, TracesEveryLinkAndHandsOnlyRealOnesToTheBrowser) {
  std::vector<std::string> traced, opened;
  SetTraceEnabled(true);
  SetTraceSink([&](std::string_view kind, std::string_view text) {
    if (kind == "url") traced.emplace_back(text);
  });
  UrlOpener::SetBackend([&](std::string_view link) { opened.emplace_back(link); });
  UrlOpener::Open("https://example.org/privacy");
  UrlOpener::Open("");
  EXPECT_EQ(traced, (std::vector<std::string>{"https://example.org/privacy", ""}));
  EXPECT_EQ(opened, (std::vector<std::string>{"https://example.org/privacy"}));

  UrlOpener::SetBackend({});  // headless: nothing to open with, the trace remains
  UrlOpener::Open("https://example.org/games");
  EXPECT_EQ(traced.back(), "https://example.org/games");
  EXPECT_EQ(opened.size(), 1u);
  SetTraceSink({});
  SetTraceEnabled(false);
}

}  // namespace
}  // namespace kl
