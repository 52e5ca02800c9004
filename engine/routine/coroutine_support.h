#pragma once
// The coroutine library types routines are built on, under names of our own. Standard libraries
// from before C++20 was finished (clang 14's libc++, which the browser build compiles with) have
// no <coroutine>: they ship the same types in <experimental/coroutine>, and the compiler then
// looks the promise machinery up there, so the handles must come from there as well.

#if __has_include(<coroutine>)
#include <coroutine>
namespace engine::coro {
using std::coroutine_handle;
using std::noop_coroutine;
using std::suspend_always;
using std::suspend_never;
}  // namespace engine::coro
#else
#include <experimental/coroutine>
namespace engine::coro {
using std::experimental::coroutine_handle;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace engine::coro
#endif
