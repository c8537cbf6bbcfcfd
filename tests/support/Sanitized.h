#pragma once
// WG_SANITIZED is defined in sanitizer builds, where the slow whole-set tests
// sample their inputs instead of running them all.
#if defined(__SANITIZE_ADDRESS__)
#define WG_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define WG_SANITIZED 1
#endif
#endif
