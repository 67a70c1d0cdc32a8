/*
 * Drives the real web client against a local server. Transfers run in the background and their
 * completions wait in MainThreadQueue::Main() until the test's own thread drains it, so the
 * waiting helpers drain as they wait. The tests cover replies and redirects, failures, size and
 * time limits, dropped and cancelled requests, and the order in which client, request and owner
 * may go away.
 */
#include "platform/net/WebClient.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/engine/MainThreadQueue.h"
#include "platform/net/ImageCodec.h"
#include "tests/platform/net/TestHttpServer.h"

namespace kl {
namespace {

using namespace std::chrono_literals;
using test::Reply;
using test::TestHttpServer;

// This is 65536 bytes, the number the error texts below quote.
constexpr std::size_t kLimit = 64 * 1024;

WebClientOptions TestOptions() {
  WebClientOptions o;
  o.connectTimeout = 1000ms;
  // Short enough for the 3000 ms routes to time out quickly, but longer than the 150 ms ones, so a
  // dropped or cancelled request would really have been answered.
  o.totalTimeout = 300ms;
  o.maxBodyBytes = kLimit;
  return o;
}

// Drains the main queue like the engine's frames do, for at most a few seconds.
bool DrainUntil(const std::function<bool()>& done) {
  // A request that never completes then fails the test instead of hanging it.
  const auto deadline = std::chrono::steady_clock::now() + 5s;
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    // Completions run inside this call, on the calling thread, which is why callbacks see the
    // test's own thread id.
    MainThreadQueue::Main().Drain();
    std::this_thread::sleep_for(2ms);
  }
  return true;
}

bool WaitDone(const std::shared_ptr<WebRequest>& r) {
  return DrainUntil([&] { return r->isDone(); });
}

class WebClientTest : public ::testing::Test {
 protected:
  // Runs what is still queued while the client and server exist, so that no completion spills over
  // into the next test.
  void TearDown() override { MainThreadQueue::Main().Drain(); }
  // Declared before the client so that it is destroyed after it, when no transfer needs it any
  // more.
  TestHttpServer server;
  WebClient client{TestOptions()};
};

TEST_F(WebClientTest, TextResponseCompletesOnTheMainThread) {
  server.Route("/hello", Reply(200, "hello kerbline"));
  int calls = 0;
  std::thread::id where;
  auto r = client.Get(server.Url("/hello"), [&](WebRequest& done) {
    ++calls;
    where = std::this_thread::get_id();
    // The request is already marked done, with its result in place, when the callback runs.
    EXPECT_TRUE(done.isDone());
  });
  ASSERT_TRUE(WaitDone(r));
  EXPECT_EQ(r->error(), "");
  EXPECT_EQ(r->responseCode(), 200);
  EXPECT_EQ(r->text(), "hello kerbline");
  EXPECT_EQ(r->data().size(), r->text().size());
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(where, std::this_thread::get_id());
}

TEST_F(WebClientTest, IsDoneFlipsOnlyWhenTheQueueIsDrained) {
  server.Route("/a", Reply(200, "x"));
  auto r = client.Get(server.Url("/a"));
  const auto deadline = std::chrono::steady_clock::now() + 5s;
  // Waits without draining, so the transfer is over but its completion has not been applied. This
  // is why isDone() must still be false below.
  while (MainThreadQueue::Main().Pending() == 0 && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(1ms);
  }
  ASSERT_EQ(MainThreadQueue::Main().Pending(), 1u);
  EXPECT_FALSE(r->isDone());
  MainThreadQueue::Main().Drain();
  EXPECT_TRUE(r->isDone());
}

TEST_F(WebClientTest, StatusOutcomes) {
  server.Route("/missing", Reply(404, "not here"));
  server.Route("/broken", Reply(500, "oops"));
  // The target has no host, so the client has to resolve it against the URL it asked for.
  // Following it counts as one request: a single callback, with the final 200 instead of the 302.
  server.Route("/moved", Reply(302, "", "Location: /target\r\n"));
  server.Route("/target", Reply(200, "arrived"));
  // A 404 or 500 sets an error but keeps the status and the body, unlike the transport failures in
  // the next test.
  struct Case {
    const char* path;
    long code;
    const char* error;
    const char* body;
  };
  const Case cases[] = {
      {"/missing", 404, "HTTP 404", "not here"},
      {"/broken", 500, "HTTP 500", "oops"},
      {"/moved", 200, "", "arrived"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    int calls = 0;
    auto r = client.Get(server.Url(c.path), [&](WebRequest&) { ++calls; });
    ASSERT_TRUE(WaitDone(r));
    EXPECT_EQ(r->responseCode(), c.code);
    EXPECT_EQ(r->error(), c.error);
    EXPECT_EQ(r->text(), c.body);
    EXPECT_EQ(calls, 1);
  }
}

TEST_F(WebClientTest, TransportFailuresArriveAsErrorTexts) {
  server.Route("/big", Reply(200, std::string(kLimit + 1, 'b')));
  // With no Content-Length, nothing announces the size, so the limit has to be applied to the
  // bytes as they arrive. The route above does announce its 65537 bytes.
  server.Route("/big-unsized", Reply(200, std::string(kLimit * 2, 'u'), "", 0, false));
  server.Route("/slow", Reply(200, "late", "", 3000));
  server.Route("/fits", Reply(200, std::string(kLimit, 'f')));
  struct Case {
    std::string url;
    std::string errorPart;
  };
  // The ftp case points at the live server's port, so its failure comes from the scheme and not
  // from a refused connection.
  const Case cases[] = {
      {"http://127.0.0.1:" + std::to_string(TestHttpServer::UnusedPort()) + "/", "Couldn't connect"},
      {"", "empty URL"},
      {"http://exa mple.test/", "URL"},
      {"http://", "URL"},
      {"file:///etc/hostname", "not supported"},
      {"ftp://127.0.0.1:" + std::to_string(server.port()) + "/", "not supported"},
      {server.Url("/big"), "larger than 65536 bytes"},
      {server.Url("/big-unsized"), "larger than 65536 bytes"},
      {server.Url("/slow"), "timed out"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    int calls = 0;
    auto r = client.Get(c.url, [&](WebRequest&) { ++calls; });
    ASSERT_TRUE(WaitDone(r));
    EXPECT_NE(r->error().find(c.errorPart), std::string::npos) << r->error();
    // The status stays 0 and the text empty even if a 200 and part of the body had already
    // arrived, so callers never see half a reply.
    EXPECT_EQ(r->responseCode(), 0);
    EXPECT_EQ(r->text(), "");
    EXPECT_EQ(calls, 1);
  }
  // A body exactly at the limit is still fine.
  auto r = client.Get(server.Url("/fits"));
  ASSERT_TRUE(WaitDone(r));
  EXPECT_EQ(r->error(), "");
  EXPECT_EQ(r->text().size(), kLimit);
}

TEST_F(WebClientTest, PngBodyDecodesToItsPixels) {
  // Six pixels of four bytes. Blue with alpha 0 would lose its colour if the pixels were
  // premultiplied by alpha on the way.
  const std::vector<std::uint8_t> pixels = {255, 0, 0, 255, 0, 255, 0, 128, 0, 0, 255, 0,
                                            10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110, 120};
  const auto png = EncodePng(pixels, 3, 2);
  // Built from a range because PNG data contains zero bytes, at which a C string would stop.
  server.Route("/promo.png", Reply(200, std::string(png.begin(), png.end()),
                              "Content-Type: image/png\r\n"));
  auto r = client.Get(server.Url("/promo.png"));
  ASSERT_TRUE(WaitDone(r));
  ASSERT_EQ(r->error(), "");
  const auto decoded = DecodeImage(r->data());
  ASSERT_EQ(decoded.error, "");
  EXPECT_EQ(decoded.image.width, 3);
  EXPECT_EQ(decoded.image.height, 2);
  EXPECT_EQ(decoded.image.pixels, pixels);
}

TEST_F(WebClientTest, ManyRequestsShareTheWorkerWithoutWaitingOnASlowOne) {
  server.Route("/slow", Reply(200, "late", "", 3000));
  server.Route("/quick", Reply(200, "q"));
  // Room for twenty quick answers on a loaded machine, still well short of the slow one.
  WebClientOptions options = TestOptions();
  options.totalTimeout = 1500ms;
  WebClient patient(options);
  auto slow = patient.Get(server.Url("/slow"));
  std::vector<std::shared_ptr<WebRequest>> quick;
  // Asked for after the slow request, so a client working through them one at a time would finish
  // none before the slow one's timeout.
  for (int i = 0; i < 20; ++i) quick.push_back(patient.Get(server.Url("/quick")));
  ASSERT_TRUE(DrainUntil([&] {
    for (auto& q : quick) {
      if (!q->isDone()) return false;
    }
    return true;
  }));
  for (auto& q : quick) EXPECT_EQ(q->text(), "q") << q->error();
  // The slow one only ends at its timeout, after the quick ones.
  ASSERT_TRUE(WaitDone(slow));
  EXPECT_NE(slow->error().find("timed out"), std::string::npos);
}

TEST_F(WebClientTest, DroppedRequestNeverCallsBack) {
  server.Route("/wait", Reply(200, "late", "", 150));
  bool called = false;
  auto r = client.Get(server.Url("/wait"), [&](WebRequest&) { called = true; });
  // This was the caller's only reference. Letting go of it abandons the request, so a caller that
  // still wants the callback has to keep the pointer.
  r.reset();
  // Long enough for the server to have answered if the transfer had gone on.
  std::this_thread::sleep_for(400ms);
  MainThreadQueue::Main().Drain();
  EXPECT_FALSE(called);
}

TEST_F(WebClientTest, CancelEndsTheRequestAtOnceWithoutCallback) {
  server.Route("/wait", Reply(200, "late", "", 150));
  bool called = false;
  auto r = client.Get(server.Url("/wait"), [&](WebRequest&) { called = true; });
  // Unlike a normal completion, this takes effect on the spot and needs no drain.
  r->Cancel();
  EXPECT_TRUE(r->isDone());
  EXPECT_EQ(r->error(), "cancelled");
  std::this_thread::sleep_for(400ms);
  MainThreadQueue::Main().Drain();
  EXPECT_FALSE(called);
  // Checked again once the server has had time to answer: a late result must not overwrite the
  // cancellation.
  EXPECT_EQ(r->error(), "cancelled");
  EXPECT_EQ(r->text(), "");
}

TEST(WebClientShutdown, InFlightRequestsFailWhenTheClientGoes) {
  TestHttpServer server;
  server.Route("/wait", Reply(200, "late", "", 3000));
  std::shared_ptr<WebRequest> r;
  {
    WebClientOptions o;
    // Well beyond the server's 3 seconds, so a timeout cannot be what ends the request.
    o.totalTimeout = 10s;
    WebClient client(o);
    r = client.Get(server.Url("/wait"));
    std::this_thread::sleep_for(50ms);  // let the transfer start
  }
  // The client is gone by now, yet its failure report still has to come through the main queue, so
  // waiting means draining as usual.
  ASSERT_TRUE(WaitDone(r));
  EXPECT_EQ(r->error(), "web client shut down before the request finished");
}

TEST(WebClientShutdown, CompletionMayDropTheLastOwner) {
  TestHttpServer server;
  server.Route("/x", Reply(200, "x"));
  WebClient client(TestOptions());
  // The callback has to release a request that Get() has not returned yet, so it captures a box
  // that is filled afterwards. It runs only when the queue is drained, by which time the box is
  // full.
  auto holder = std::make_shared<std::shared_ptr<WebRequest>>();
  bool called = false;
  *holder = client.Get(server.Url("/x"), [holder, &called](WebRequest& r) {
    called = true;
    EXPECT_EQ(r.text(), "x");
    holder->reset();  // the request's owner lets go from inside the callback
  });
  // Watches without owning, so expired() shows that nothing keeps the request alive once its owner
  // has let go.
  std::weak_ptr<WebRequest> watch = *holder;
  ASSERT_TRUE(DrainUntil([&] { return called; }));
  EXPECT_TRUE(watch.expired());
}

// The process-wide client is left running here; it must shut down cleanly at exit.
TEST(SharedWebClient, ServesWebRequestGet) {
  TestHttpServer server;
  server.Route("/shared", Reply(200, "from the shared client"));
  auto r = WebRequest::Get(server.Url("/shared"));
  // The request has to finish first, because the server ends with this test while the shared
  // client lives on.
  ASSERT_TRUE(WaitDone(r));
  EXPECT_EQ(r->text(), "from the shared client");
}

}  // namespace
}  // namespace kl
