#pragma once
// Routines are C++20 coroutines run by the engine, one resume per frame at most:
//
//   Routine Blink() {
//     co_await NextFrame{};          // resume next frame
//     co_await WaitForSeconds{0.5f}; // scaled game time: stops at time scale 0
//     co_await WaitUntil{[&] { return request->isDone(); }};
//   }
//   StartCoroutine(Blink());
//
// A started routine runs at once up to its first wait. The engine resumes waiting
// routines after the frame's delayed calls; every routine sees the same "now".
// A routine stops for good when its object is deactivated or its component destroyed.
#include <coroutine>
#include <exception>
#include <functional>
#include <type_traits>
#include <utility>

namespace kl {

struct NextFrame {};
struct WaitForSeconds {
  float seconds = 0;
};
struct WaitUntil {
  // The condition may capture only what copies trivially (this, pointers, numbers): GCC 12
  // destroys the temporaries of a co_await operand twice, so a capture that owns something
  // (a shared_ptr, a string) would be released twice. Keep what it owns in the routine's
  // own locals and capture a pointer to them.
  template <class F>
  WaitUntil(F test) : condition(std::move(test)) {
    static_assert(std::is_trivially_copyable_v<F>,
                  "WaitUntil's condition must capture only pointers and plain values");
  }
  std::function<bool()> condition;
};

class Routine {
 public:
  enum class WaitKind { None, Frame, Seconds, Until };

  struct promise_type {
    WaitKind wait = WaitKind::None;
    float seconds = 0;        // requested, turned into a wake time by the scheduler
    std::function<bool()> condition;
    std::exception_ptr error;

    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }

    std::suspend_always await_transform(NextFrame) {
      wait = WaitKind::Frame;
      return {};
    }
    std::suspend_always await_transform(WaitForSeconds w) {
      wait = WaitKind::Seconds;
      seconds = w.seconds;
      return {};
    }
    std::suspend_always await_transform(WaitUntil&& w) {
      wait = WaitKind::Until;
      condition = std::move(w.condition);
      return {};
    }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      Reset();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  ~Routine() { Reset(); }

  // The scheduler takes ownership of the coroutine frame.
  Handle Release() { return std::exchange(handle_, {}); }

 private:
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

// Identifies one started routine so it can be stopped; 0 means none.
using RoutineId = unsigned long long;

}  // namespace kl
