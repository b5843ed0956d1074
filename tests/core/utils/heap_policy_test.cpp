// Blocks of a picture's size are mapped on their own for the life of the process, whatever was
// freed before them, so that freeing one gives it back whole.

#include "core/utils/heap_give_back.h"

#include "testing/peak_memory/peak_memory.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include <malloc.h>

namespace tolvane {
namespace {

// Held where the compiler cannot see it unused, so that each block is really made.
void* volatile held = nullptr;

std::size_t mappedBytes()
{
    return mallinfo2().hblkhd;
}

void* filled(std::size_t size)
{
    void* block = std::malloc(size);
    std::memset(block, 1, size);
    held = block;
    return block;
}

// A photo of three megapixels decoded whole and let go.
void aPhotoDecodedWhole()
{
    std::free(filled(std::size_t(12) << 20));
}

TEST(HeapPolicy, PictureSizedBlocksAreMappedOnTheirOwnAndFreedSpaceIsTrimmedWhateverWasFreedBefore)
{
    if (test::kPeakMemoryUnderAddressSanitizer) {
        GTEST_SKIP() << "the sanitizer has an allocator of its own";
    }
    // Once before the policy is set (as the process's start may do) and once after.
    aPhotoDecodedWhole();
    keepLargeBlocksApart();
    aPhotoDecodedWhole();
    // A tile's copy, a list's preview copy, a frame shown large.
    for (const std::size_t size : {std::size_t(160) << 10, std::size_t(700) << 10, std::size_t(4) << 20}) {
        const std::size_t before = mappedBytes();
        void* block = filled(size);
        EXPECT_GE(mappedBytes() - before, size) << size << " bytes came from the heap";
        std::free(block);
        EXPECT_EQ(mappedBytes(), before) << size << " bytes";
    }
    // Small pictures come from the heap: once they are all freed, the heap shrinks back.
    const std::size_t heapBefore = mallinfo2().arena;
    std::vector<void*> thumbnails;
    for (int n = 0; n < 64; ++n) {
        thumbnails.push_back(filled(std::size_t(64) << 10));
    }
    for (void* thumbnail : thumbnails) {
        std::free(thumbnail);
    }
    EXPECT_LE(mallinfo2().arena, heapBefore + (std::size_t(256) << 10));
}

}  // namespace
}  // namespace tolvane
