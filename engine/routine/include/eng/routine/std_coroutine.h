// The standard coroutine support: <coroutine>, or the Coroutines TS header on standard libraries that
// ship only that one (the browser build's), whose names are brought into std.
#pragma once

#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
}  // namespace std
#endif
