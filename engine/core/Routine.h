#pragma once
// Routines: C++20 coroutines that wait on game time. A behaviour starts one with
// startRoutine(); it runs at once up to its first co_await, then the world resumes it.
//
//   vx::Routine blink(Player* p) {
//     co_await vx::waitSeconds(0.5f);   // game time: frozen while the time scale is 0
//     co_await vx::nextFrame();         // the next frame, whatever the time scale
//   }
//
// A routine dies with the object of the behaviour that started it (destroyed or deactivated).
#include <array>
#include <coroutine>
#include <cstddef>
#include <exception>
#include <new>
#include <utility>

namespace vx {

// Routine frames are kept for reuse once they end, by size class, so starting a routine in a
// steady frame allocates nothing. Main thread only, like every routine.
class RoutineFrames {
 public:
  static void* take(std::size_t size) {
    const std::size_t k = classOf(size);
    if (k >= kClasses) return ::operator new(size);
    if (Free* f = free()[k]) {
      free()[k] = f->next;
      return f;
    }
    return ::operator new((k + 1) * kGrain);
  }
  static void give(void* p, std::size_t size) noexcept {
    const std::size_t k = classOf(size);
    if (k >= kClasses) {
      ::operator delete(p);
      return;
    }
    auto* f = static_cast<Free*>(p);
    f->next = free()[k];
    free()[k] = f;
  }

 private:
  struct Free {
    Free* next;
  };
  static constexpr std::size_t kGrain = 64;
  static constexpr std::size_t kClasses = 16;  // frames up to 1 KiB
  static std::size_t classOf(std::size_t size) { return size == 0 ? 0 : (size - 1) / kGrain; }
  static std::array<Free*, kClasses>& free() {
    static std::array<Free*, kClasses> lists{};
    return lists;
  }
};

enum class WaitKind { None, GameSeconds, RealSeconds, Frames };

class Routine {
 public:
  struct promise_type {
    static void* operator new(std::size_t size) { return RoutineFrames::take(size); }
    static void operator delete(void* p, std::size_t size) noexcept { RoutineFrames::give(p, size); }

    WaitKind wait = WaitKind::None;
    double amount = 0;  // seconds or frames, as the world records it when it adopts the wait

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_never initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
    std::exception_ptr error;
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() {
    if (handle_) handle_.destroy();
  }

  bool done() const { return !handle_ || handle_.done(); }
  Handle handle() const { return handle_; }
  Handle release() { return std::exchange(handle_, {}); }

 private:
  Handle handle_;
};

struct WaitAwaiter {
  WaitKind kind;
  double amount;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept {
    h.promise().wait = kind;
    h.promise().amount = amount;
  }
  void await_resume() const noexcept {}
};

// Waits this many seconds of game time (scaled by the time scale).
inline WaitAwaiter waitSeconds(float seconds) { return {WaitKind::GameSeconds, seconds}; }
// Waits this many seconds of wall-clock frame time (not scaled).
inline WaitAwaiter waitRealSeconds(float seconds) { return {WaitKind::RealSeconds, seconds}; }
// Waits until the next frame's timer pass (or n frames).
inline WaitAwaiter nextFrame(int frames = 1) { return {WaitKind::Frames, static_cast<double>(frames)}; }

}  // namespace vx
