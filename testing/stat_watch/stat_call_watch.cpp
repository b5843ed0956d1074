/*
 * Defines the C library's status calls again inside the program, so that calls bound to these
 * definitions run through here first. Each one looks up the next definition of its own name, hands
 * the path to a shared counter, then forwards its arguments and returns the result unchanged.
 * Watch objects hold no state: constructing one resets and arms a single static record, and
 * destroying it disarms that record.
 */
#include "testing/stat_watch/stat_call_watch.h"

// No header that declares the status calls is included: the stand-ins below take their buffers
// as plain pointers, which the C calling convention passes alike.
#include <dlfcn.h>
#include <pthread.h>

#include <algorithm>
#include <atomic>
#include <cstring>

namespace tolvane::test {

namespace {

// Fixed storage, written only while no watch is armed: the stand-ins read it from any thread.
struct Watched {
    char marker[1024] = {};
    pthread_t startingThread{};
    std::atomic<int> onStarting{0};
    std::atomic<int> onOthers{0};
    // The release store that sets this pairs with the acquire load in count(): a thread that reads
    // true also sees the marker and thread id written before it.
    std::atomic<bool> armed{false};
};

Watched watched;

void count(const char* path)
{
    if (!watched.armed.load(std::memory_order_acquire) || path == nullptr || std::strstr(path, watched.marker) == nullptr) {
        return;
    }
    if (pthread_equal(pthread_self(), watched.startingThread)) {
        ++watched.onStarting;
    } else {
        ++watched.onOthers;
    }
}

// The C library's definition behind ours.
template <class Function>
Function next(const char* name)
{
    // RTLD_NEXT searches past the object holding this code; a lookup that found our own definition
    // would recurse without end.
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

}  // namespace

StatCallWatch::StatCallWatch(std::string marker)
{
    watched.armed.store(false, std::memory_order_release);
    // One byte stays free for the terminator: a marker of 2000 bytes is matched by its first 1023.
    const size_t length = std::min(marker.size(), sizeof(watched.marker) - 1);
    std::memcpy(watched.marker, marker.data(), length);
    watched.marker[length] = '\0';
    watched.startingThread = pthread_self();
    watched.onStarting = 0;
    watched.onOthers = 0;
    watched.armed.store(true, std::memory_order_release);
}

StatCallWatch::~StatCallWatch()
{
    watched.armed.store(false, std::memory_order_release);
}

int StatCallWatch::onStartingThread() const
{
    return watched.onStarting.load();
}

int StatCallWatch::onOtherThreads() const
{
    return watched.onOthers.load();
}

}  // namespace tolvane::test

using PathStat = int (*)(const char*, void*);
using PathStatAt = int (*)(int, const char*, void*, int);
using PathStatx = int (*)(int, const char*, int, unsigned int, void*);

extern "C" {

int stat(const char* path, void* buffer)
{
    static const auto real = tolvane::test::next<PathStat>("stat");
    // Counting comes before the real call, so failed lookups count too and the errno of the real
    // call reaches the caller untouched.
    tolvane::test::count(path);
    return real(path, buffer);
}

int stat64(const char* path, void* buffer)
{
    static const auto real = tolvane::test::next<PathStat>("stat64");
    tolvane::test::count(path);
    return real(path, buffer);
}

int lstat(const char* path, void* buffer)
{
    static const auto real = tolvane::test::next<PathStat>("lstat");
    tolvane::test::count(path);
    return real(path, buffer);
}

int lstat64(const char* path, void* buffer)
{
    static const auto real = tolvane::test::next<PathStat>("lstat64");
    tolvane::test::count(path);
    return real(path, buffer);
}

int fstatat(int folder, const char* path, void* buffer, int flags)
{
    static const auto real = tolvane::test::next<PathStatAt>("fstatat");
    // The path is matched as passed, not joined to `folder`: a relative path counts only if it
    // holds the marker itself.
    tolvane::test::count(path);
    return real(folder, path, buffer, flags);
}

int fstatat64(int folder, const char* path, void* buffer, int flags)
{
    static const auto real = tolvane::test::next<PathStatAt>("fstatat64");
    tolvane::test::count(path);
    return real(folder, path, buffer, flags);
}

int statx(int folder, const char* path, int flags, unsigned int mask, void* buffer)
{
    static const auto real = tolvane::test::next<PathStatx>("statx");
    tolvane::test::count(path);
    return real(folder, path, flags, mask, buffer);
}

}  // extern "C"
