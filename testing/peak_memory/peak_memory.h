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

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace tolvane::test {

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
        if (grown >= limit) {
            return ::testing::AssertionFailure() << "the peak grew by " << grown << " MB";
        }
        return ::testing::AssertionSuccess() << "grew by " << grown << " MB";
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
