/*
 * Runs GET transfers on a worker thread and returns their results through the main-thread queue.
 * Get puts the URL in a Transfer and Submit passes it to Run, which sets up a curl handle, drives
 * it along with the others and calls Finish once it is done. The mutex covers only incoming and
 * stopping; while the worker runs, curl_multi_wakeup is the one call made on multi from outside
 * it. A Transfer holds its WebRequest weakly, so a download does not keep a dropped request alive.
 */
#include "platform/net/WebClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/engine/MainThreadQueue.h"

namespace kl {
namespace {

constexpr int kPollMilliseconds = 100;

// curl_global_init has to come before other curl use, and call_once keeps it to one run however
// many clients are built.
void InitCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

constexpr const char* kShutDown = "web client shut down before the request finished";

}  // namespace

struct WebClient::Worker {
  // One transfer as the worker sees it; the WebRequest itself is never touched here.
  struct Transfer {
    std::weak_ptr<WebRequest> request;
    // Shared separately from the request so it can still be read after the request is destroyed.
    std::shared_ptr<std::atomic<bool>> cancelled;
    std::string url;
    std::string body;
    std::size_t maxBody = 0;
    bool overLimit = false;
    char errorText[CURL_ERROR_SIZE] = {};
    CURL* easy = nullptr;
  };

  explicit Worker(WebClientOptions opts) : options(opts) {
    InitCurlOnce();
    multi = curl_multi_init();
    thread = std::thread([this] { Run(); });
  }

  // Wakes the worker out of its poll and joins it before freeing multi, which Run still uses while
  // it winds down.
  ~Worker() {
    {
      std::lock_guard lock(mutex);
      stopping = true;
    }
    curl_multi_wakeup(multi);
    thread.join();
    curl_multi_cleanup(multi);
  }

  void Submit(std::unique_ptr<Transfer> transfer) {
    {
      std::lock_guard lock(mutex);
      incoming.push_back(std::move(transfer));
    }
    curl_multi_wakeup(multi);
  }

  // With maxBody 100 and 90 bytes held, a chunk of 11 is refused whole; overLimit then lets Finish
  // name the size rather than curl's write error.
  static size_t OnBody(char* bytes, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const size_t n = size * count;
    if (t->body.size() + n > t->maxBody) {
      t->overLimit = true;
      return 0;  // makes libcurl fail the transfer with a write error
    }
    t->body.append(bytes, n);
    return n;
  }

  static int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<Transfer*>(user)->cancelled->load() ? 1 : 0;
  }

  bool Configure(Transfer& t) {
    t.easy = curl_easy_init();
    if (!t.easy) return false;
    CURL* e = t.easy;
    curl_easy_setopt(e, CURLOPT_URL, t.url.c_str());
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, options.maxRedirects);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(options.connectTimeout.count()));
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(options.totalTimeout.count()));
    // Rejects a declared oversized body before it downloads; OnBody catches the rest.
    curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(t.maxBody));
    // Keeps curl from using signals for timeouts, which do not mix with a multi-threaded process.
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_USERAGENT, "Kerbline/0.1");
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t.errorText);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Worker::OnBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(e, CURLOPT_XFERINFOFUNCTION, &Worker::OnProgress);
    curl_easy_setopt(e, CURLOPT_XFERINFODATA, &t);
    curl_easy_setopt(e, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(e, CURLOPT_PRIVATE, &t);
    return true;
  }

  // Hands a result to the main thread; a request that is gone by then is skipped.
  static void Post(std::weak_ptr<WebRequest> request, long code, std::string body,
                   std::string error) {
    MainThreadQueue::Main().Post(
        [request = std::move(request), code, body = std::move(body),
         error = std::move(error)]() mutable {
          if (auto live = request.lock()) live->Complete(code, std::move(body), std::move(error));
        });
  }

  // Turns curl's outcome into a result. A 404 arrives as CURLE_OK, so it keeps its code and body
  // and gets the error "HTTP 404"; a transport failure resets the code to 0 and drops even a
  // partial body.
  void Finish(Transfer& t, CURLcode result) {
    if (t.cancelled->load()) return;
    long code = 0;
    if (t.easy) curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &code);
    std::string error;
    if (result == CURLE_OK) {
      if (code < 200 || code > 299) error = "HTTP " + std::to_string(code);
    } else {
      code = 0;
      t.body.clear();
      if (t.overLimit || result == CURLE_FILESIZE_EXCEEDED) {
        error = "response body is larger than " + std::to_string(t.maxBody) + " bytes";
      } else if (t.errorText[0] != '\0') {
        error = t.errorText;
      } else {
        error = curl_easy_strerror(result);
      }
    }
    Post(t.request, code, std::move(t.body), std::move(error));
  }

  // The handle must leave multi before it is freed. t is left null, so the active list keeps its
  // length while Run loops over it.
  void Remove(std::unique_ptr<Transfer>& t) {
    curl_multi_remove_handle(multi, t->easy);
    curl_easy_cleanup(t->easy);
    t.reset();
  }

  void Run() {
    // Held by pointer because curl keeps each Transfer's address for its callbacks and error
    // buffer, and that must survive the vector growing.
    std::vector<std::unique_ptr<Transfer>> active;
    for (;;) {
      std::vector<std::unique_ptr<Transfer>> fresh;
      {
        std::lock_guard lock(mutex);
        if (stopping) break;
        // Taken out in one swap so that Submit does not wait on curl work.
        fresh.swap(incoming);
      }
      for (auto& t : fresh) {
        if (!Configure(*t) || curl_multi_add_handle(multi, t->easy) != CURLM_OK) {
          Finish(*t, CURLE_FAILED_INIT);
          // easy is null here when curl gave no handle at all.
          if (t->easy) curl_easy_cleanup(t->easy);
          continue;
        }
        active.push_back(std::move(t));
      }
      // Abandoned requests stop at once rather than at their next progress call.
      for (auto& t : active) {
        if (t->cancelled->load()) Remove(t);
      }
      int running = 0;
      curl_multi_perform(multi, &running);
      int left = 0;
      while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
        if (msg->msg != CURLMSG_DONE) continue;
        for (auto& t : active) {
          if (t && t->easy == msg->easy_handle) {
            // msg belongs to curl and is invalid once its handle is removed, so the result is read
            // first.
            Finish(*t, msg->data.result);
            Remove(t);
            break;
          }
        }
      }
      // Removed entries are null until here; the cancel check at the top of the loop relies on
      // their being gone.
      std::erase(active, nullptr);
      // Sleeps until socket activity, a wakeup or the timeout. Cancelling a request sends no
      // wakeup, so the timeout bounds how long an idle cancelled transfer lingers.
      curl_multi_poll(multi, nullptr, 0, kPollMilliseconds, nullptr);
    }
    for (auto& t : active) {
      if (!t->cancelled->load()) Post(t->request, 0, {}, kShutDown);
      Remove(t);
    }
    std::lock_guard lock(mutex);
    for (auto& t : incoming) Post(t->request, 0, {}, kShutDown);
    incoming.clear();
  }

  const WebClientOptions options;
  CURLM* multi = nullptr;
  std::mutex mutex;
  bool stopping = false;
  std::vector<std::unique_ptr<Transfer>> incoming;
  std::thread thread;
};

WebClient::WebClient(WebClientOptions options) {
  // Touch the queue first so it is built before, and destroyed after, the shared client.
  MainThreadQueue::Main();
  worker_ = std::make_unique<Worker>(options);
}

// Defined here, where Worker is complete, as unique_ptr needs in order to delete it.
WebClient::~WebClient() = default;

std::shared_ptr<WebRequest> WebClient::Get(std::string url, WebRequest::Completion done) {
  auto request = std::make_shared<WebRequest>(url, std::move(done));
  if (url.empty()) {
    Worker::Post(request, 0, {}, "empty URL");
    return request;
  }
  auto transfer = std::make_unique<Worker::Transfer>();
  transfer->request = request;
  transfer->cancelled = request->cancelled_;
  transfer->url = std::move(url);
  transfer->maxBody = worker_->options.maxBodyBytes;
  worker_->Submit(std::move(transfer));
  return request;
}

WebClient& WebClient::Shared() {
  static WebClient client;
  return client;
}

}  // namespace kl
