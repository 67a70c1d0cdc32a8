#pragma once
// A multicast event on an advert: handlers run in subscription order, on the main
// thread. A handler may subscribe further handlers or drop the advert that fired;
// the list is copied before the call so both are safe.
#include <functional>
#include <utility>
#include <vector>

namespace kl::ads {

template <typename... Args>
class AdEvent {
 public:
  using Handler = std::function<void(const Args&...)>;

  void Subscribe(Handler handler) { handlers_.push_back(std::move(handler)); }
  void Clear() { handlers_.clear(); }
  bool Empty() const { return handlers_.empty(); }

  void Invoke(const Args&... args) const {
    const auto handlers = handlers_;
    for (const auto& handler : handlers) handler(args...);
  }

 private:
  std::vector<Handler> handlers_;
};

}  // namespace kl::ads
