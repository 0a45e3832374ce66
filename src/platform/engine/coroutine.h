#pragma once
// The coroutine types the sequences use, under one name. The browser build's libc++ (emscripten's,
// clang 14) still keeps them in <experimental/coroutine>, and clang 14 looks for them there when
// <coroutine> is missing.

#if __has_include(<coroutine>)
#include <coroutine>
namespace redline::co {
using std::coroutine_handle;
using std::suspend_always;
}  // namespace redline::co
#else
#include <experimental/coroutine>
namespace redline::co {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
}  // namespace redline::co
#endif
