/*
 * Records what a routine waits for and supplies the idle coroutine that ends a chain. A child
 * routine shares its parent's wait slot, so a wait inside it lands where the scheduler looks;
 * without a slot nothing is recorded.
 */
#include "platform/routine/routine.h"

#include "platform/time/time.h"

namespace platform {

namespace {
// A do-nothing coroutine that the last routine of a chain hands control to.
struct NoopRoutine {
  struct promise_type {
    NoopRoutine get_return_object() { return {coro::coroutine_handle<promise_type>::from_promise(*this)}; }
    coro::suspend_always initial_suspend() noexcept { return {}; }
    coro::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() {}
  };
  coro::coroutine_handle<promise_type> h;
};
NoopRoutine MakeNoop() {
  // Never finishes, so the handle can be resumed any number of times; each resume suspends again
  // and returns control to the resumer.
  for (;;) co_await coro::suspend_always{};
}
}  // namespace

coro::coroutine_handle<> Routine::noopHandle() {
  static NoopRoutine noop = MakeNoop();
  return noop.h;
}

void NextFrame::await_suspend(Routine::Handle h) const noexcept {
  if (auto* w = h.promise().wait) {
    w->kind = RoutineWait::Frame;
    w->frame = Time::frameCount();
  }
}

void Seconds::await_suspend(Routine::Handle h) const noexcept {
  if (auto* w = h.promise().wait) {
    w->kind = RoutineWait::Scaled;
    // Stores a deadline, not a duration: 0.5 s asked at time 12 gives 12.5.
    w->until = Time::time() + seconds;
  }
}

void RealSeconds::await_suspend(Routine::Handle h) const noexcept {
  if (auto* w = h.promise().wait) {
    w->kind = RoutineWait::Real;
    w->until = Time::unscaledTime() + seconds;
  }
}

}  // namespace platform
