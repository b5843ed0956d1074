#include "core/utils/page_prefault.h"

#include <algorithm>
#include <system_error>
#include <thread>
#include <vector>

#include <unistd.h>

namespace tolvane {

namespace {

constexpr int kMostThreads = 8;
constexpr qsizetype kLeastBytesPerThread = qsizetype(4) << 20;

// Writes one byte of each page of pages [first, end) of the buffer, within the buffer: the first
// page's write falls on the buffer's start when it begins mid-page.
void touch(char* begin, char* finish, quintptr base, qsizetype page, qsizetype first, qsizetype end)
{
    for (qsizetype i = first; i < end; ++i) {
        char* at = std::max(begin, reinterpret_cast<char*>(base + quintptr(i) * quintptr(page)));
        if (at < finish) {
            *static_cast<volatile char*>(at) = 0;
        }
    }
}

}  // namespace

void prefaultPages(void* data, qsizetype size)
{
    if (data == nullptr || size < kPrefaultFromBytes) {
        return;
    }
    const qsizetype page = std::max<qsizetype>(sysconf(_SC_PAGESIZE), 4096);
    const int threads = int(std::min<qsizetype>({kMostThreads, size / kLeastBytesPerThread,
                                                  qsizetype(std::max(1u, std::thread::hardware_concurrency()))}));
    if (threads < 2) {
        return;
    }
    char* const begin = static_cast<char*>(data);
    char* const finish = begin + size;
    const quintptr base = reinterpret_cast<quintptr>(begin) / quintptr(page) * quintptr(page);
    const qsizetype pages = qsizetype((reinterpret_cast<quintptr>(finish) - base + quintptr(page) - 1) / quintptr(page));
    // Bands of whole pages, so that no page is touched by two threads.
    const qsizetype band = (pages + threads - 1) / threads;
    std::vector<std::thread> workers;
    workers.reserve(std::size_t(threads - 1));
    for (int t = 1; t < threads; ++t) {
        const qsizetype first = std::min(pages, band * t);
        const qsizetype end = std::min(pages, band * (t + 1));
        try {
            workers.emplace_back(touch, begin, finish, base, page, first, end);
        } catch (const std::system_error&) {
            touch(begin, finish, base, page, first, end);
        }
    }
    touch(begin, finish, base, page, 0, std::min(pages, band));
    for (std::thread& worker : workers) {
        worker.join();
    }
}

}  // namespace tolvane
