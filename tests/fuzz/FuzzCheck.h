#pragma once
#include <cstdio>
#include <cstdlib>
#include <string_view>

// An oracle that does not hold is a finding: say which and stop, so the fuzzer keeps the input.
#define FUZZ_CHECK(condition, what)                                                        \
    do {                                                                                   \
        if (!(condition)) {                                                                \
            std::fprintf(stderr, "fuzz check failed: %s (%s:%d)\n", what, __FILE__, __LINE__); \
            std::abort();                                                                  \
        }                                                                                  \
    } while (0)

namespace fuzz {

// The first byte where two texts differ, for the failure message.
inline size_t FirstDifference(std::string_view a, std::string_view b) {
    size_t i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
    return i;
}

}  // namespace fuzz
