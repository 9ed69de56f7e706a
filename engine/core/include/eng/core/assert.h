// Debug-only checks for programmer errors (never for bad input, which logs and returns a safe value).
#pragma once

namespace eng::detail {
[[noreturn]] void AssertFailed(const char* expr, const char* message, const char* file, int line);
}

#ifndef NDEBUG
#define ENG_ASSERT(cond, message)                                                 \
  do {                                                                            \
    if (!(cond)) ::eng::detail::AssertFailed(#cond, message, __FILE__, __LINE__); \
  } while (0)
#else
#define ENG_ASSERT(cond, message) \
  do {                            \
  } while (0)
#endif
