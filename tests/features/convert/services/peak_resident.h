#pragma once

// The most this program has held resident so far, in kilobytes: what a decode may add to it
// is bounded by reading it before and after.

#include <QtGlobal>

#include <sys/resource.h>

namespace tolvane::test {

inline qint64 peakResidentKb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

} // namespace tolvane::test
