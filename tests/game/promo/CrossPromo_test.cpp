// The promo load end to end: a real local HTTP server, the real web client, a real
// preferences file and the data folder on disk.
#include "game/promo/CrossPromo.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "game/ads/ids/GlobalIds.h"
#include "game/promo/Apps.h"
#include "game/promo/CrossPromoSettings.h"
#include "game/promo/NewApp.h"
#include "game/promo/SavePromo.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/MainThreadQueue.h"
#include "platform/engine/Resources.h"
#include "platform/engine/RunServices.h"
#include "platform/net/ImageCodec.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/SpriteStore.h"
#include "platform/ui/Text.h"
#include "platform/url/UrlOpener.h"
#include "tests/platform/net/TestHttpServer.h"
#include "tests/platform/storage/TempDir.h"

namespace kl {
namespace {

namespace fs = std::filesystem;
using test::Reply;

// Returns the encoded bytes as a string, ready to serve as a reply body. Each channel of each
// pixel is 200, so a flat picture like 3000 by 3000 compresses to a small file although it decodes
// to 36,000,000 bytes.
std::string Png(int w, int h) {
  std::vector<std::uint8_t> px(static_cast<std::size_t>(w) * h * 4, 200);
  auto png = EncodePng(px, w, h);
  return {png.begin(), png.end()};
}

// The local catalogue: what the buttons index into.
const std::string kLocal = R"({"promoApps": [
  {"appName": "Road Rally", "storeLink": "https://store.example/rally", "imageLink": "https://unused"},
  {"appName": "Harbour Tugs", "storeLink": "https://store.example/tugs", "imageLink": "https://unused"},
  {"appName": "Never Cached", "storeLink": "https://store.example/never", "imageLink": "https://unused"}
]})";

// Each test gets its own temporary folder and server. The folder, the log lines and the server
// outlive an OpenRun call while the engine is replaced, which is how a test can check what one run
// leaves on disk for the next.
class CrossPromoTest : public ::testing::Test {
 protected:
  // Declared first, so it is constructed before the other members and destroyed after them.
  RunServices services;
  CrossPromoTest() {
    fs::create_directories(dataDir);
    // The sink keeps a pointer to the fixture; logLines is already constructed when this body
    // runs, although it is declared further down.
    SetLogSink([this](LogLevel, std::string_view text) { logLines.emplace_back(text); });
    Resources::Register(std::string(CrossPromoSettings::kResourceName), kLocal);
    OpenRun();
  }
  ~CrossPromoTest() override {
    // The engine goes while the services it ran on are still there; only then are they reset.
    engine.reset();
    RunServices::ResetAll();
  }

  // A new run of the program: a fresh engine, the stored preferences reopened.
  void OpenRun() {
    engine.reset();
    PlayerPrefs::Close();
    CrossPromoSettings::Reset();  // its in-memory copy is one run's
    // A failed assertion returns from OpenRun alone, not from the test, and engine then stays
    // null.
    ASSERT_TRUE(PlayerPrefs::Open(dataDir / "prefs.sqlite"));
    SavePromo::SetFolder(dataDir);
    engine = std::make_unique<Engine>();
    engine->RegisterScene({"Menu", [] {}});
    engine->LoadSceneImmediately("Menu");
  }

  // Advances by a sixtieth of a second whatever the real time, so 60 calls make one second for the
  // engine.
  void Frame() { engine->Tick(1.0 / 60.0); }

  // Runs frames until the load has finished, sleeping a little so the web worker runs.
  CrossPromo* Load(const std::string& url) {
    // Load does not call Initialize. A test that wants the callback must call Initialize before
    // Load, because a second call is ignored.
    GlobalIds::crossPromoUrl = url;
    CrossPromo* promo = CrossPromo::Instance();
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!promo->isLoaded() && std::chrono::steady_clock::now() < until) {
      Frame();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // EXPECT rather than ASSERT, since ASSERT cannot be used in a function that returns a value.
    // After the 20 second limit the promo is returned anyway, with the failure recorded.
    EXPECT_TRUE(promo->isLoaded());
    return promo;
  }

  // Matches a part of any line logged since the fixture was built, earlier runs included.
  bool Logged(std::string_view text) const {
    for (auto& l : logLines)
      if (l.find(text) != std::string::npos) return true;
    return false;
  }

  testing::TempDir root;
  // Its initializer reads root, so root must stay declared above it.
  const fs::path dataDir = root.Path() / "data";
  std::unique_ptr<Engine> engine;
  std::vector<std::string> logLines;
  test::TestHttpServer server;
};

TEST_F(CrossPromoTest, EmptyAddressFinishesAtOnceAndReportsWhy) {
  GlobalIds::crossPromoUrl.clear();
  CrossPromo* promo = CrossPromo::Instance();
  std::string reported;
  // Starts as true so that a callback that is never called fails the check below.
  bool success = true;
  // No frame is run in this test, so the callback has to fire inside Initialize itself.
  promo->Initialize([&](bool ok, const std::string& error) {
    success = ok;
    reported = error;
  });
  EXPECT_TRUE(promo->isLoaded());
  EXPECT_FALSE(success);
  EXPECT_EQ(reported, "External file url is null or empty");
  // A second call, with any callback, does nothing.
  bool called = false;
  promo->Initialize([&](bool, const std::string&) { called = true; });
  EXPECT_FALSE(called);
  EXPECT_FALSE(promo->GetAd(0).promoApp);  // nothing was ever cached
}

TEST_F(CrossPromoTest, GoodAppsAreCachedAndHostileOnesSkipped) {
  const std::string good = Png(64, 32);
  std::string bomb = Png(2, 2);  // claims 65536 pixels wide
  // Bytes 16 to 19 of a PNG hold the width, high byte first: 0, 1, 0, 0 reads as 65536. The
  // picture data is still that of a 2 by 2 image.
  bomb[16] = 0, bomb[17] = 1, bomb[18] = 0, bomb[19] = 0;
  const std::string huge = Png(3000, 3000);  // small file, 9 MP decoded
  std::string truncated = good.substr(0, good.size() / 2);
  const std::string longName(101, 'x');
  server.Route("/good.png", Reply(200, good));
  server.Route("/bomb.png", Reply(200, bomb));
  server.Route("/huge.png", Reply(200, huge));
  server.Route("/text.png", Reply(200, "<html>not a picture</html>"));
  server.Route("/half.png", Reply(200, truncated));
  // Sends 40 bytes while the header promises 100000, so the transfer itself ends short. The half
  // picture above arrives complete but is cut inside the image.
  server.Route("/cut.png", Reply(200, good.substr(0, 40), "Content-Length: 100000\r\n", 0, false));
  // The default store link ends in the length of the name, so "Road Rally" gets ".../10", which
  // the preference check below expects. Texts are pasted in unescaped, so they must not contain
  // quotes or backslashes.
  auto app = [&](const std::string& name, const std::string& image, std::string store = "") {
    if (store.empty()) store = "https://store.example/" + std::to_string(name.size());
    return R"({"appName": ")" + name + R"(", "storeLink": ")" + store + R"(", "imageLink": ")" + image + R"("})";
  };
  // Good apps stand first and last, so the test also shows that a refused entry does not stop the
  // ones after it.
  const std::string catalogue = "{\"promoApps\": [" +
      app("Road Rally", server.Url("/good.png")) + "," +
      app("../../escape", server.Url("/good.png")) + "," +
      app("sub/dir", server.Url("/good.png")) + "," +
      app(longName, server.Url("/good.png")) + "," +
      app("Cash", server.Url("/good.png")) + "," +
      app("File Link", "file:///etc/passwd") + "," +
      app("Ftp Link", "ftp://example.com/a.png") + "," +
      app("Bad Store", server.Url("/good.png"), "javascript:alert(1)") + "," +
      app("Not Image", server.Url("/text.png")) + "," +
      app("Half Image", server.Url("/half.png")) + "," +
      app("Cut Image", server.Url("/cut.png")) + "," +
      app("Bomb", server.Url("/bomb.png")) + "," +
      app("Huge", server.Url("/huge.png")) + "," +
      app("Missing", server.Url("/nowhere.png")) + "," +
      app("Harbour Tugs", server.Url("/good.png")) + "]}";
  server.Route("/promo.json", Reply(200, catalogue));
  // A preference that is already there under the same key as an app's name; the load must neither
  // overwrite it nor add an ID key beside it.
  PlayerPrefs::SetInt("Cash", 500);

  std::string reported = "unset";
  CrossPromo* promo = CrossPromo::Instance();
  GlobalIds::crossPromoUrl = server.Url("/promo.json");
  promo->Initialize([&](bool ok, const std::string& error) { reported = ok ? "ok" : error; });
  Load(server.Url("/promo.json"));
  EXPECT_EQ(reported, "ok");

  // Only the good, safe apps reached the cache; nothing was written outside the folder.
  std::vector<std::string> files;
  for (auto& e : fs::directory_iterator(dataDir))
    if (e.path().extension() == ".jpg") files.push_back(e.path().filename().string());
  // Directory iteration has no fixed order, so the names are sorted before they are compared.
  std::sort(files.begin(), files.end());
  EXPECT_EQ(files, (std::vector<std::string>{"Harbour Tugs.jpg", "Road Rally.jpg"}));
  EXPECT_EQ(root.Entries(), std::vector<std::string>{"data"});
  EXPECT_EQ(PlayerPrefs::GetInt("Cash"), 500);
  EXPECT_FALSE(PlayerPrefs::HasKey("CashID"));
  EXPECT_EQ(PlayerPrefs::GetString("Road RallyStore Link"), "https://store.example/10");
  // A skipped app must leave its name in the log.
  for (const char* why : {"../../escape", "sub/dir", "Cash", "File Link", "Ftp Link", "Bad Store",
                          "Not Image", "Half Image", "Cut Image", "Bomb", "Huge", "Missing"})
    EXPECT_TRUE(Logged(why)) << why;

  // The local list decides what shows; its own store link is the one opened.
  const CrossPromoAd ad = promo->GetAd(0);
  ASSERT_TRUE(ad.promoApp);
  // The downloaded catalogue gave ".../10" for this app, so this link can only come from the local
  // list, while the 64 pixel wide picture checked next is the downloaded one.
  EXPECT_EQ(ad.promoApp->storeLink, "https://store.example/rally");
  auto pixels = SpriteStore::Find(ad.sprite);
  ASSERT_TRUE(pixels);
  EXPECT_EQ(pixels->width, 64);
  EXPECT_TRUE(promo->GetAd(1).promoApp);
  EXPECT_FALSE(promo->GetAd(2).promoApp);                                // never cached
  EXPECT_EQ(promo->GetAd(7).promoApp->appName, "Road Rally");            // out of range: first

  // The next run cannot reach the server and still shows what was cached.
  OpenRun();
  // Nothing listens on this port, so the download fails, yet isLoaded must still become true for
  // Load to pass.
  CrossPromo* next = Load("http://127.0.0.1:" + std::to_string(test::TestHttpServer::UnusedPort()) + "/x");
  EXPECT_TRUE(next->GetAd(1).promoApp);
  EXPECT_FALSE(next->GetAd(2).promoApp);
}

TEST_F(CrossPromoTest, FailedCataloguesReportTheirReason) {
  server.Route("/404.json", Reply(404, "gone"));
  server.Route("/junk.json", Reply(200, "this is not json"));
  server.Route("/array.json", Reply(200, "[1, 2]"));
  // Valid JSON with a number where the name belongs; it must give the same error as text that is
  // not JSON.
  server.Route("/types.json", Reply(200, R"({"promoApps": [{"appName": 7}]})"));
  struct Case {
    std::string path;
    std::string error;
  } cases[] = {
      {"/404.json", "Could not download cross promo file HTTP 404"},
      {"/junk.json", "Could not parse config file"},
      {"/array.json", "Could not parse config file"},
      {"/types.json", "Could not parse config file"},
  };
  for (const auto& c : cases) {
    // Initialize works once per instance, so each case needs a fresh run.
    OpenRun();
    std::string reported;
    GlobalIds::crossPromoUrl = server.Url(c.path);
    CrossPromo::Instance()->Initialize([&](bool, const std::string& error) { reported = error; });
    // Waits for the load to end while reported, which the callback refers to, is still in scope.
    Load(server.Url(c.path));
    EXPECT_EQ(reported, c.error) << c.path;
  }
}

TEST_F(CrossPromoTest, AStalledServerNeverHoldsAFrame) {
  server.Route("/slow.json", Reply(200, R"({"promoApps": []})", "", 1500));
  GlobalIds::crossPromoUrl = server.Url("/slow.json");
  CrossPromo* promo = CrossPromo::Instance();
  promo->Initialize({});
  int frames = 0;
  // The loop does not sleep, so its frames pass long before the delayed reply. If a frame waited
  // for the server, the load would finish first and the count would stop below 100.
  while (!promo->isLoaded() && frames < 100) {
    Frame();
    ++frames;
  }
  // A hundred frames ran while the server sat on its answer.
  EXPECT_EQ(frames, 100);
  EXPECT_FALSE(promo->isLoaded());
}

TEST_F(CrossPromoTest, PromoButtonShowsItsAppAndNameAfterThreeSecondsAndOpensItOncePerClick) {
  server.Route("/good.png", Reply(200, Png(16, 16)));
  server.Route("/promo.json", Reply(200, R"({"promoApps": [{"appName": "Road Rally", "storeLink": "https://x.example/a", "imageLink": ")" +
                                                 server.Url("/good.png") + R"("}]})"));
  Load(server.Url("/promo.json"));

  std::vector<std::string> opened;
  // The handler refers to the local opened, so it is replaced at the end of the test before that
  // vector goes away.
  UrlOpener::SetHandler([&](std::string_view link) { opened.emplace_back(link); });
  auto* object = GameObject::Create("Promo Button");
  auto* button = object->AddComponent<Button>();
  button->setInteractable(false);  // as the menus build it: out of reach until a picture arrives
  auto* image = object->AddComponent<Image>("placeholder");
  auto* promoButton = object->AddComponent<NewApp>();
  // The local list has three apps, so index 5 falls back to index 0, "Road Rally".
  promoButton->adNumber = 5;  // past the end: the first app
  promoButton->button = button;
  auto* name = GameObject::Create("Name", object)->AddComponent<Text>();
  promoButton->nameText = name;
  // 170 frames are about 2.83 seconds, just short of three; the 20 more below bring the total to
  // 190, about 3.17 seconds.
  for (int i = 0; i < 170; ++i) Frame();
  EXPECT_EQ(image->sprite(), "placeholder");  // inert for three seconds
  EXPECT_EQ(name->text(), "");
  button->Click();
  EXPECT_TRUE(opened.empty());
  for (int i = 0; i < 20; ++i) Frame();
  EXPECT_TRUE(SpriteStore::Find(image->sprite()));
  EXPECT_TRUE(button->interactable());
  EXPECT_EQ(name->text(), "Road Rally");
  promoButton->ShowApp();  // a refresh must not add a second listener
  button->Click();
  EXPECT_EQ(opened, std::vector<std::string>{"https://store.example/rally"});
  UrlOpener::SetHandler({});
}

}  // namespace
}  // namespace kl
