#pragma once

#include <array>
#include <cstddef>

#include "runtime/computer/driver/host/stream.h"
#include "runtime/computer/support/event_loop.h"

namespace computer::host {

// A stream over two descriptors (standard input and output in the program), switched to
// non-blocking mode and waited on with the loop's poll(), so that a context bounds every read
// and write and posted tasks keep running while the loop waits. Small reads (a frame's header) take
// whatever the pipe holds up to a read-ahead buffer, so that a request costs one read(2) rather
// than two; bytes are wiped from the buffer as they are handed out, since requests carry the token.
class FdStream : public ByteStream {
public:
    FdStream(int in, int out, EventLoop& loop);
    ~FdStream() override;

    IoResult read(const Context& ctx, std::span<std::byte> buffer) override;
    IoResult write(const Context& ctx, std::span<const std::byte> bytes) override;
    // One writev(2) of up to MaxWriteParts parts per attempt.
    IoResult writeParts(const Context& ctx, std::span<const std::span<const std::byte>> parts) override;

    static constexpr std::size_t MaxWriteParts = 8;
    // Closes the input and then the output; the result is that of closing the output.
    Error close() override;

    static constexpr std::size_t ReadAheadBytes = 4096;

private:
    // Hands out buffered bytes, wiping them.
    std::size_t takeAhead(std::span<std::byte> buffer);

    int in_;
    int out_;
    EventLoop& loop_;
    std::array<std::byte, ReadAheadBytes> ahead_{};
    std::size_t aheadStart_ = 0;
    std::size_t aheadEnd_ = 0;
};

} // namespace computer::host
