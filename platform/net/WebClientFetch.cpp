// The web build's web requests: the browser's fetch, started and finished on the main
// thread (the browser calls back between frames), so no worker is needed. The rules are
// those of the desktop client: http and https only, a total timeout and a body limit;
// the browser adds its own (CORS, mixed content), which fail like a refused connection.
#include <emscripten/fetch.h>

#include <cstring>
#include <unordered_map>

#include "platform/engine/MainThreadQueue.h"
#include "platform/net/WebClient.h"

namespace kl {
namespace {

bool AllowedScheme(const std::string& url) {
  return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
}

}  // namespace

struct WebClient::Worker {
  struct Transfer {
    std::weak_ptr<WebRequest> request;
    std::shared_ptr<std::atomic<bool>> cancelled;
    Worker* owner = nullptr;
  };

  explicit Worker(WebClientOptions opts) : options(opts) {}

  ~Worker() {
    for (auto& [fetch, t] : active) {
      if (!t->cancelled->load()) Post(t->request, 0, {}, "web client shut down before the request finished");
      emscripten_fetch_close(fetch);
    }
  }

  static void Post(std::weak_ptr<WebRequest> request, long code, std::string body, std::string error) {
    MainThreadQueue::Main().Post([request = std::move(request), code, body = std::move(body),
                                  error = std::move(error)]() mutable {
      if (auto live = request.lock()) live->Complete(code, std::move(body), std::move(error));
    });
  }

  static void Done(emscripten_fetch_t* fetch) {
    auto* t = static_cast<Transfer*>(fetch->userData);
    Worker& w = *t->owner;
    if (!t->cancelled->load()) {
      const long code = fetch->status;
      std::string error;
      std::string body;
      if (static_cast<std::size_t>(fetch->numBytes) > w.options.maxBodyBytes) {
        error = "response body is larger than " + std::to_string(w.options.maxBodyBytes) + " bytes";
      } else if (code == 0) {
        error = fetch->statusText[0] ? fetch->statusText : "the browser refused the request";
      } else {
        body.assign(fetch->data, static_cast<std::size_t>(fetch->numBytes));
        if (code < 200 || code > 299) error = "HTTP " + std::to_string(code);
      }
      // A non-2xx answer keeps its code and body, as on the desktop; a transport
      // failure has code 0.
      Post(t->request, body.empty() && !error.empty() && error.rfind("HTTP ", 0) != 0 ? 0 : code,
           std::move(body), std::move(error));
    }
    w.active.erase(fetch);
    delete t;
    emscripten_fetch_close(fetch);
  }

  // Abandoned requests stop when the next request starts or the client goes.
  void Sweep() {
    for (auto it = active.begin(); it != active.end();) {
      if (it->second->cancelled->load()) {
        emscripten_fetch_t* fetch = it->first;
        delete it->second;
        it = active.erase(it);
        emscripten_fetch_close(fetch);
      } else {
        ++it;
      }
    }
  }

  const WebClientOptions options;
  std::unordered_map<emscripten_fetch_t*, Transfer*> active;
};

WebClient::WebClient(WebClientOptions options) {
  MainThreadQueue::Main();
  worker_ = std::make_unique<Worker>(options);
}

WebClient::~WebClient() = default;

std::shared_ptr<WebRequest> WebClient::Get(std::string url, WebRequest::Completion done) {
  auto request = std::make_shared<WebRequest>(url, std::move(done));
  if (url.empty()) {
    Worker::Post(request, 0, {}, "empty URL");
    return request;
  }
  if (!AllowedScheme(url)) {
    Worker::Post(request, 0, {}, "only http and https are fetched");
    return request;
  }
  worker_->Sweep();
  emscripten_fetch_attr_t attr;
  emscripten_fetch_attr_init(&attr);
  std::strcpy(attr.requestMethod, "GET");
  attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
  attr.timeoutMSecs = static_cast<unsigned long>(worker_->options.totalTimeout.count());
  auto* t = new Worker::Transfer{request, request->cancelled_, worker_.get()};
  attr.userData = t;
  attr.onsuccess = &Worker::Done;
  attr.onerror = &Worker::Done;
  emscripten_fetch_t* fetch = emscripten_fetch(&attr, url.c_str());
  worker_->active.emplace(fetch, t);
  return request;
}

WebClient& WebClient::Shared() {
  static WebClient client;
  return client;
}

}  // namespace kl
