/*
 * Serves reads from a fixed input string and collects writes in output, so framing code can be
 * tested without descriptors. The chunk limit forces short reads and writes, and consumed tells
 * how far a reader got.
 */
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

#include "runtime/computer/driver/host/stream.h"

namespace computer::testing {

// An in-memory stream that hands out at most `chunk` bytes per call.
class MemoryStream : public host::ByteStream {
public:
    explicit MemoryStream(std::string input = {}, std::size_t chunk = SIZE_MAX)
        : input_(std::move(input))
        , chunk_(chunk)
    {
    }

    host::IoResult read(const Context& ctx, std::span<std::byte> buffer) override
    {
        if (ctx.done())
            return {0, ctx.err()};
        if (offset_ == input_.size())
            return {0, host::ErrEndOfStream};
        // With 10 bytes of input and a chunk of 4, large reads give 4, 4 and 2 bytes, and the next
        // one reports the end of the stream.
        const std::size_t n = std::min({buffer.size(), chunk_, input_.size() - offset_});
        std::memcpy(buffer.data(), input_.data() + offset_, n);
        offset_ += n;
        return {n, {}};
    }
    host::IoResult write(const Context&, std::span<const std::byte> bytes) override
    {
        const std::size_t n = std::min(bytes.size(), chunk_);
        output.append(reinterpret_cast<const char*>(bytes.data()), n);
        return {n, {}};
    }
    Error close() override { return {}; }

    std::size_t consumed() const { return offset_; }
    std::string output;

private:
    std::string input_;
    std::size_t offset_ = 0;
    std::size_t chunk_;
};

} // namespace computer::testing
