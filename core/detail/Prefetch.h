// Asks the processor to fetch a line of memory that a look-up soon after
// will read; private to core.
#pragma once

namespace halvorn::detail {

inline void Prefetch(const void* line) {
#if defined(__x86_64__) || defined(__i386__)
    // The builtin is at times dropped as dead code.
    asm volatile("prefetcht0 %0" : : "m"(*static_cast<const char*>(line)));
#elif defined(__GNUC__)
    __builtin_prefetch(line);
#else
    static_cast<void>(line);
#endif
}

} // namespace halvorn::detail
