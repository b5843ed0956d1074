#pragma once

// What this process holds, in MB: its PSS and the anonymous part of it from
// /proc/self/smaps_rollup, the PSS by what holds it, and what the allocator counts in use and free.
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

// The PSS of /proc/self/smaps in MB by what holds it: the font files' pages read so far, the other
// files mapped (the libraries' code and data), the main heap, and the rest of the anonymous memory
// (the other threads' heaps, their stacks, blocks mapped on their own).
struct PssByKind {
    double fonts = 0;
    double files = 0;
    double mainHeap = 0;
    double otherAnonymous = 0;
};

inline PssByKind pssByKind()
{
    PssByKind kinds;
    QFile maps(QStringLiteral("/proc/self/smaps"));
    if (!maps.open(QIODevice::ReadOnly)) {
        return kinds;
    }
    double* current = nullptr;
    for (const QByteArray& line : maps.readAll().split('\n')) {
        if (line.isEmpty()) {
            continue;
        }
        // A mapping's first line begins with its address range ("7f…-7f… rw-p …"); its fields
        // ("Pss:   12 kB") follow.
        const qsizetype dash = line.indexOf('-');
        const qsizetype space = line.indexOf(' ');
        if (dash > 0 && space > dash) {
            const QByteArray name = line.split(' ').last().trimmed();
            const bool file = name.startsWith('/');
            const bool font = file && (name.endsWith(".ttc") || name.endsWith(".ttf") || name.endsWith(".otf"));
            current = font ? &kinds.fonts : file ? &kinds.files : name == "[heap]" ? &kinds.mainHeap : &kinds.otherAnonymous;
        } else if (current != nullptr && line.startsWith("Pss:")) {
            *current += line.mid(4).trimmed().split(' ').first().toDouble() / 1024.0;
        }
    }
    return kinds;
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
