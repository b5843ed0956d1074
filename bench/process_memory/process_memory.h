#pragma once

// What this process holds, in MB: its PSS and the anonymous part of it from
// /proc/self/smaps_rollup, and what the allocator counts in use and free.
//
//   const double before = bench::pssMb();
//   const bench::HeapFigures heap = bench::heapFigures();

#include <QByteArray>
#include <QByteArrayView>
#include <QFile>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace tolvane::bench {

// A figure of /proc/self/smaps_rollup in MB: "Pss:" for the whole, or "Pss_Anon:" for the part
// that is the process's own heap and stacks, without its share of the libraries, which moves with
// what other processes map them.
inline double rollupMb(QByteArrayView field = "Pss:")
{
    QFile rollup(QStringLiteral("/proc/self/smaps_rollup"));
    if (!rollup.open(QIODevice::ReadOnly)) {
        return 0;
    }
    for (const QByteArray& line : rollup.readAll().split('\n')) {
        if (line.startsWith(field)) {
            return line.mid(field.size()).trimmed().split(' ').first().toDouble() / 1024.0;
        }
    }
    return 0;
}

inline double pssMb()
{
    return rollupMb();
}

inline double anonMb()
{
    return rollupMb("Pss_Anon:");
}

// What the allocator holds, in MB: in use (mmapped blocks included) and free in its arenas.
struct HeapFigures {
    double inUse = 0;
    double free = 0;
};

inline HeapFigures heapFigures()
{
#if defined(__GLIBC__)
    const struct mallinfo2 heap = mallinfo2();
    return {double(heap.uordblks + heap.hblkhd) / (1 << 20), double(heap.fordblks) / (1 << 20)};
#else
    return {};
#endif
}

}  // namespace tolvane::bench
