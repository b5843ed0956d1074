#include "core/image_codec/encoding/row_bands.h"

#include <algorithm>
#include <system_error>
#include <thread>
#include <vector>

namespace tolvane {

namespace {

constexpr int kMostBandThreads = 8;
// A band of at least this many bytes: fewer threads for a picture just past the bound.
constexpr qint64 kLeastBandBytes = qint64(1) << 20;

}  // namespace

void forEachRowBand(int height, qint64 bytes, const std::function<void(int first, int end)>& work)
{
    if (height <= 0) {
        return;
    }
    const int available = int(std::thread::hardware_concurrency());
    const int bands = bytes < kRowBandsFromBytes
                          ? 1
                          : std::clamp(int(bytes / kLeastBandBytes), 1, std::min({kMostBandThreads, std::max(available, 1), height}));
    if (bands == 1) {
        work(0, height);
        return;
    }
    const int rowsPerBand = (height + bands - 1) / bands;
    std::vector<std::thread> threads;
    threads.reserve(std::size_t(bands - 1));
    for (int first = rowsPerBand; first < height; first += rowsPerBand) {
        const int end = std::min(height, first + rowsPerBand);
        try {
            threads.emplace_back(work, first, end);
        } catch (const std::system_error&) {
            work(first, end);  // no thread to be had: this band here
        }
    }
    work(0, std::min(height, rowsPerBand));
    for (std::thread& thread : threads) {
        thread.join();
    }
}

}  // namespace tolvane
