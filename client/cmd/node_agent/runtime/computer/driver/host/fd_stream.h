#pragma once

#include "runtime/computer/driver/host/stream.h"
#include "runtime/computer/support/event_loop.h"

namespace computer::host {

// A stream over two descriptors (standard input and output in the program), switched to
// non-blocking mode and waited on with the loop's poll(), so that a context bounds every read
// and write and posted tasks keep running while the loop waits.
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

private:
    int in_;
    int out_;
    EventLoop& loop_;
};

} // namespace computer::host
