// Serves the sample promo catalogue and three pictures on 127.0.0.1 until killed. Prints
// the catalogue's address on the first line, for --promo-url.
#include <chrono>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/net/ImageCodec.h"
#include "tests/platform/net/TestHttpServer.h"

namespace {

// A badge: a coloured tile with a lighter disc, so each app is told apart at a glance.
std::string Badge(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  const int size = 128;
  std::vector<std::uint8_t> px(size * size * 4);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const double d = std::hypot(x - size / 2.0, y - size / 2.0);
      const double light = d < size * 0.3 ? 1.6 : 1.0 - 0.3 * y / size;
      auto* p = &px[(y * size + x) * 4];
      p[0] = static_cast<std::uint8_t>(std::min(255.0, r * light));
      p[1] = static_cast<std::uint8_t>(std::min(255.0, g * light));
      p[2] = static_cast<std::uint8_t>(std::min(255.0, b * light));
      p[3] = 255;
    }
  auto png = kl::EncodePng(px, size, size);
  return {png.begin(), png.end()};
}

}  // namespace

int main() {
  std::ifstream in(KERBLINE_DEMO_CATALOGUE);
  std::stringstream text;
  text << in.rdbuf();
  kl::test::TestHttpServer server;
  std::string catalogue = text.str();
  const std::string base = server.Url("");
  for (auto at = catalogue.find("{BASE}"); at != std::string::npos; at = catalogue.find("{BASE}"))
    catalogue.replace(at, 6, base);
  server.Route("/catalogue.json", kl::test::Reply(200, catalogue));
  server.Route("/harbour-tugs.png", kl::test::Reply(200, Badge(30, 110, 170)));
  server.Route("/snowline-rally.png", kl::test::Reply(200, Badge(150, 160, 175)));
  server.Route("/night-cab.png", kl::test::Reply(200, Badge(140, 100, 20)));
  std::cout << server.Url("/catalogue.json") << std::endl;
  for (;;) std::this_thread::sleep_for(std::chrono::hours(1));
}
