#include "core/utils/freed_memory.h"

#include <QCoreApplication>
#include <QTimer>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace tolvane {

namespace {

// Long enough for the deletions queued with what asked for it to have run.
constexpr int kSettleMs = 200;

}  // namespace

void giveBackFreedMemory()
{
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

void giveBackFreedMemorySoon()
{
    static bool asked = false;
    if (asked || QCoreApplication::instance() == nullptr) {
        return;
    }
    asked = true;
    QTimer::singleShot(kSettleMs, QCoreApplication::instance(), [] {
        asked = false;
        giveBackFreedMemory();
    });
}

}  // namespace tolvane
