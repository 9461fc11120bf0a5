#pragma once

// Whether this build runs under the address sanitizer, whose shadow memory no address-space or
// cgroup limit of a test can hold (g++ and clang tell it in different ways).

namespace zentrel::testing {

#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kAddressSanitizer = true;
#else
inline constexpr bool kAddressSanitizer = false;
#endif
#else
inline constexpr bool kAddressSanitizer = false;
#endif

}  // namespace zentrel::testing
