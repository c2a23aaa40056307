#pragma once
// Resumable routines: a coroutine that returns `Routine` and waits with
//   co_await NextFrame{};        // resume in the next frame's routine phase
//   co_await Seconds{0.5f};      // resume once 0.5 s of scaled time has passed
//   co_await RealSeconds{1.0f};  // resume once 1 s of real time has passed
//   co_await OtherRoutine();     // run another routine to its end first
// A routine is started through Component::StartRoutine and runs at once up to
// its first wait. Frames come from FramePool, so play does not hit the heap.
#include <cstddef>
#include <utility>

#include "platform/routine/coroutine_compat.h"
#include "platform/routine/frame_pool.h"

namespace platform {

// What the innermost running routine is waiting for; the scheduler reads it.
struct RoutineWait {
  enum Kind { None, Frame, Scaled, Real } kind = None;
  long frame = 0;    ///< resume when the frame counter is past this
  float until = 0;   ///< resume when the clock reaches this, s
};

class Routine {
 public:
  struct promise_type {
    coro::coroutine_handle<> continuation{};
    RoutineWait* wait = nullptr;                 ///< the scheduler slot of the root routine
    coro::coroutine_handle<>* leaf = nullptr;    ///< where the innermost handle is published

    Routine get_return_object() { return Routine(coro::coroutine_handle<promise_type>::from_promise(*this)); }
    coro::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
#if PLATFORM_CORO_TAIL_CALLS
      coro::coroutine_handle<> await_suspend(coro::coroutine_handle<promise_type> h) noexcept {
        auto& p = h.promise();
        if (p.continuation) {
          if (p.leaf) *p.leaf = p.continuation;
          return p.continuation;
        }
        return coro::coroutine_handle<>{noopHandle()};
      }
#else
      // The parent may finish and destroy this frame before resume() returns: nothing is touched after it.
      void await_suspend(coro::coroutine_handle<promise_type> h) noexcept {
        auto& p = h.promise();
        if (!p.continuation) return;
        if (p.leaf) *p.leaf = p.continuation;
        p.continuation.resume();
      }
#endif
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() {}
    static void* operator new(std::size_t n) { return FramePool::Allocate(n); }
    static void operator delete(void* p, std::size_t n) { FramePool::Release(p, n); }
  };
  using Handle = coro::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : h_(h) {}
  Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) { Destroy(); h_ = std::exchange(o.h_, {}); }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Destroy(); }

  bool valid() const { return static_cast<bool>(h_); }
  bool done() const { return !h_ || h_.done(); }
  Handle handle() const { return h_; }
  Handle Release() { return std::exchange(h_, {}); }

  // Awaiting a routine runs it as a child of the current one.
  bool await_ready() const noexcept { return !h_ || h_.done(); }
  template <class P>
#if PLATFORM_CORO_TAIL_CALLS
  coro::coroutine_handle<> await_suspend(coro::coroutine_handle<P> parent) noexcept {
#else
  void await_suspend(coro::coroutine_handle<P> parent) noexcept {
#endif
    auto& cp = h_.promise();
    cp.continuation = parent;
    cp.wait = parent.promise().wait;
    cp.leaf = parent.promise().leaf;
    if (cp.leaf) *cp.leaf = h_;
#if PLATFORM_CORO_TAIL_CALLS
    return h_;
#else
    h_.resume();  // the child's end resumes the parent from inside (see FinalAwaiter)
#endif
  }
  void await_resume() const noexcept {}

  static coro::coroutine_handle<> noopHandle();

 private:
  void Destroy() {
    if (h_) { h_.destroy(); h_ = {}; }
  }
  Handle h_{};
};

struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

struct Seconds {
  float seconds = 0.0f;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

struct RealSeconds {
  float seconds = 0.0f;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

}  // namespace platform
