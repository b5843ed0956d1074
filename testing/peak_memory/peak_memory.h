#pragma once

// The most memory a test program came to hold while a piece of work ran, above what it held when
// the watch began: the peak resident size (VmHWM) is reset to the current one first, through
// Linux's clear_refs. For tests that bound the largest intermediate of the work, which its result
// alone does not show: a thumbnail cut from a picture enlarged to gigabytes is as small as any.
// Work on worker threads counts too: they share the program's memory.
//
//   const test::PeakMemoryWatch watch;
//   ... the work, waited for ...
//   EXPECT_TRUE(watch.grewLessThanMb(64));
//
// Under AddressSanitizer the figure is reported and not bounded: its allocator keeps freed blocks
// resident in a quarantine and pads each block, so the peak measures the sanitizer rather than the
// work. The ordinary build holds the bound.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace tolvane::test {

#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kPeakMemoryUnderAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kPeakMemoryUnderAddressSanitizer = true;
#else
inline constexpr bool kPeakMemoryUnderAddressSanitizer = false;
#endif
#else
inline constexpr bool kPeakMemoryUnderAddressSanitizer = false;
#endif

class PeakMemoryWatch {
public:
    PeakMemoryWatch()
    {
        std::ofstream clear("/proc/self/clear_refs");
        clear << "5";
        clear.close();
        startKb_ = clear.fail() ? -1 : statusKb("VmRSS:");
    }

    // Megabytes of peak resident memory above the start; -1 when the system does not tell.
    long grownMb() const
    {
        const long peakKb = statusKb("VmHWM:");
        return peakKb < 0 || startKb_ < 0 ? -1 : (peakKb - startKb_) / 1024;
    }

    ::testing::AssertionResult grewLessThanMb(long limit) const
    {
        const long grown = grownMb();
        if (grown < 0) {
            return ::testing::AssertionFailure() << "the system does not tell the peak memory";
        }
        if (grown >= limit && !kPeakMemoryUnderAddressSanitizer) {
            return ::testing::AssertionFailure() << "the peak grew by " << grown << " MB";
        }
        return ::testing::AssertionSuccess() << "grew by " << grown << " MB"
                                             << (kPeakMemoryUnderAddressSanitizer ? " (not bounded under AddressSanitizer)" : "");
    }

private:
    static long statusKb(const std::string& field)
    {
        std::ifstream status("/proc/self/status");
        std::string line;
        while (std::getline(status, line)) {
            if (line.rfind(field, 0) == 0) {
                long kb = -1;
                std::istringstream(line.substr(field.size())) >> kb;
                return kb;
            }
        }
        return -1;
    }

    long startKb_ = -1;
};

}  // namespace tolvane::test
