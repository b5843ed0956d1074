#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <zlib.h>

#include "runtime/computer/driver/sim/png.h"

namespace computer::sim {
namespace {

uint32_t get32(const std::string& s, std::size_t at)
{
    return (uint32_t(uint8_t(s[at])) << 24) | (uint32_t(uint8_t(s[at + 1])) << 16)
        | (uint32_t(uint8_t(s[at + 2])) << 8) | uint32_t(uint8_t(s[at + 3]));
}

struct Chunk {
    std::string type;
    std::string data;
};

// The chunks after the signature; a chunk whose CRC does not match fails the test.
std::vector<Chunk> chunksOf(const std::string& png)
{
    std::vector<Chunk> chunks;
    for (std::size_t at = 8; at + 12 <= png.size();) {
        const uint32_t size = get32(png, at);
        const std::string typed = png.substr(at + 4, 4 + size);
        const auto crc = static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(typed.data()), typed.size()));
        EXPECT_EQ(get32(png, at + 8 + size), crc) << typed.substr(0, 4);
        chunks.push_back({typed.substr(0, 4), typed.substr(4)});
        at += 12 + size;
    }
    return chunks;
}

// Pictures from one pixel up to larger than the largest deflate window decode to their pixels:
// the window follows the picture's size, and the stream must stay whole at every size.
TEST(ComputerPngTest, PicturesOfEverySizeDecodeToTheirPixels)
{
    const struct {
        int width;
        int height;
    } sizes[] = {{1, 1}, {32, 24}, {100, 40}, {200, 150}};
    for (const auto& size : sizes) {
        SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
        std::vector<uint8_t> rgb(static_cast<std::size_t>(size.width) * size.height * 3);
        for (std::size_t i = 0; i < rgb.size(); ++i)
            rgb[i] = static_cast<uint8_t>(i * 7 + i / 97);
        const std::string png = encodePng(size.width, size.height, rgb);
        ASSERT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
        const std::vector<Chunk> chunks = chunksOf(png);
        ASSERT_EQ(chunks.size(), 3u);
        EXPECT_EQ(chunks[0].type, "IHDR");
        EXPECT_EQ(chunks[0].data, std::string("\0\0\0", 3) + char(size.width) + std::string("\0\0\0", 3)
                + char(size.height) + std::string("\x08\x02\0\0\0", 5));
        EXPECT_EQ(chunks[1].type, "IDAT");
        EXPECT_EQ(chunks[2].type, "IEND");

        std::string rows;
        for (int y = 0; y < size.height; ++y) {
            rows += '\0';
            rows.append(reinterpret_cast<const char*>(rgb.data()) + std::size_t(y) * size.width * 3,
                std::size_t(size.width) * 3);
        }
        std::string inflated(rows.size() + 1, '\0');
        uLongf inflatedSize = inflated.size();
        ASSERT_EQ(uncompress(reinterpret_cast<Bytef*>(inflated.data()), &inflatedSize,
                      reinterpret_cast<const Bytef*>(chunks[1].data.data()), chunks[1].data.size()),
            Z_OK);
        inflated.resize(inflatedSize);
        EXPECT_EQ(inflated, rows);
    }
}

} // namespace
} // namespace computer::sim
