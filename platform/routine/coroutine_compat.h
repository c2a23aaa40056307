#pragma once
// The one place that reaches the compiler's coroutine support: newer standard
// libraries have <coroutine>, older ones (as used for browser builds) only
// <experimental/coroutine>.
#if __has_include(<coroutine>)
#include <coroutine>
namespace platform::coro {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
}  // namespace platform::coro
#else
#include <experimental/coroutine>
namespace platform::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace platform::coro
#endif

// Handing control from one coroutine straight to another (an await_suspend
// that returns a handle) needs tail calls, which WebAssembly lacks without
// its tail-call extension: there the hand-over resumes the other coroutine
// from inside await_suspend instead, one stack frame deeper per nested routine.
#if defined(__wasm__) && !defined(__wasm_tail_call__)
#define PLATFORM_CORO_TAIL_CALLS 0
#else
#define PLATFORM_CORO_TAIL_CALLS 1
#endif
