/*
 * Reads the kernel's defrag setting and, if it allows, passes the 2 MB pages lying wholly inside a
 * buffer to madvise.
 */
#include "core/utils/huge_pages.h"

#include <QFile>

#include <cstdint>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace tolvane {

bool hugePagesWithoutStalls(QByteArrayView defragSetting)
{
    const qsizetype open = defragSetting.indexOf('[');
    const qsizetype close = defragSetting.indexOf(']');
    if (open < 0 || close <= open) {
        return false;
    }
    // The text "always defer [madvise] never" yields "madvise", which is refused; without a
    // bracketed word the answer is false too.
    const QByteArrayView chosen = defragSetting.sliced(open + 1, close - open - 1);
    return chosen == "defer" || chosen == "never";
}

void adviseHugePages(void* data, qsizetype size)
{
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    if (data == nullptr || size < kHugePagesFromBytes) {
        return;
    }
    // Read once, at the first buffer large enough, and kept for the life of the process; a file
    // that cannot be opened counts as no.
    static const bool withoutStalls = [] {
        QFile defrag(QStringLiteral("/sys/kernel/mm/transparent_hugepage/defrag"));
        return defrag.open(QIODevice::ReadOnly) && hugePagesWithoutStalls(defrag.readAll());
    }();
    if (!withoutStalls) {
        return;
    }
    constexpr std::uintptr_t kHugePage = std::uintptr_t(2) << 20;
    const auto start = reinterpret_cast<std::uintptr_t>(data);
    // The start rounds up and the end down: a buffer from 3 MB to 13 MB is advised from 4 MB to 12
    // MB.
    const std::uintptr_t from = (start + kHugePage - 1) & ~(kHugePage - 1);
    const std::uintptr_t to = (start + std::uintptr_t(size)) & ~(kHugePage - 1);
    if (to > from) {
        // Advice only: where the kernel has no huge pages to give, the buffer stays as it was.
        madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE);
    }
#else
    Q_UNUSED(data);
    Q_UNUSED(size);
#endif
}

}  // namespace tolvane
