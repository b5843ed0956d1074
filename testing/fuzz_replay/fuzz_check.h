#pragma once

// A violated property ends the run as a crash does, so libFuzzer keeps the input and the replay
// test fails with the message. Every fuzz target has this folder on its include path.
#include <cstdio>
#include <cstdlib>

#define TOLVANE_FUZZ_CHECK(condition, what)                                                         \
    do {                                                                                            \
        if (!(condition)) {                                                                         \
            std::fprintf(stderr, "fuzz property violated: %s (%s:%d)\n", what, __FILE__, __LINE__); \
            std::abort();                                                                           \
        }                                                                                           \
    } while (0)
