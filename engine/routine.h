#pragma once
// Routines: C++20 coroutines that a component starts and owns.
//   Routine Blink() { while (true) { co_await Seconds(0.5f); Toggle(); } }
// Waits: NextFrame() (the next frame), Seconds(t) (game time, stands still while the time scale is 0),
// RealSeconds(t) (unscaled time). Every wait, even Seconds(0), resumes on a later frame, never at once.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

namespace engine {

using RoutineId = uint64_t;

struct NextFrame {};
struct Seconds {
  float seconds;
};
struct RealSeconds {
  float seconds;
};

enum class WaitKind { NextFrame, GameSeconds, RealSeconds };

class Routine {
 public:
  struct promise_type {
    WaitKind wait = WaitKind::NextFrame;
    double waitSeconds = 0.0;
    std::exception_ptr error;

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }

    struct Awaiter {
      promise_type& promise;
      WaitKind kind;
      double seconds;
      bool await_ready() const noexcept { return false; }
      void await_suspend(std::coroutine_handle<>) const noexcept {
        promise.wait = kind;
        promise.waitSeconds = seconds;
      }
      void await_resume() const noexcept {}
    };
    Awaiter await_transform(NextFrame) { return {*this, WaitKind::NextFrame, 0.0}; }
    Awaiter await_transform(Seconds s) { return {*this, WaitKind::GameSeconds, s.seconds}; }
    Awaiter await_transform(RealSeconds s) { return {*this, WaitKind::RealSeconds, s.seconds}; }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  ~Routine() {
    if (handle_) handle_.destroy();
  }
  // Hands the coroutine to the scheduler.
  Handle Release() { return std::exchange(handle_, {}); }

 private:
  explicit Routine(Handle h) : handle_(h) {}
  Handle handle_;
};

}  // namespace engine
