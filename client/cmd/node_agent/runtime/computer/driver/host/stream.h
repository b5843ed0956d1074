#pragma once

#include <cstddef>
#include <span>

#include "runtime/computer/support/context.h"

namespace computer::host {

inline const Error ErrEndOfStream = Error::make("EOF");
inline const Error ErrUnexpectedEnd = Error::make("unexpected EOF");
inline const Error ErrShortWrite = Error::make("short write");
inline const Error ErrStreamClosed = Error::make("file already closed");

struct IoResult {
    std::size_t n = 0;
    Error err;
};

// The pipes as one read-write-close stream. Reads and writes return early with the context's
// error when it ends; a read of 0 bytes reports ErrEndOfStream.
class ByteStream {
public:
    virtual ~ByteStream() = default;
    virtual IoResult read(const Context& ctx, std::span<std::byte> buffer) = 0;
    virtual IoResult write(const Context& ctx, std::span<const std::byte> bytes) = 0;
    // Writes the parts as one run of bytes, as far as the stream takes them at once; the count
    // may end inside any part. A stream over a descriptor hands them over in one call, so the
    // reader wakes once for all of them.
    virtual IoResult writeParts(const Context& ctx, std::span<const std::span<const std::byte>> parts)
    {
        for (std::span<const std::byte> part : parts) {
            if (!part.empty())
                return write(ctx, part);
        }
        return {0, {}};
    }
    // Closing more than once is allowed; later closes return errors that callers ignore.
    virtual Error close() = 0;
};

// Closes a stream when the scope ends, on every path.
struct CloseOnExit {
    ByteStream* stream;
    ~CloseOnExit() { stream->close(); }
};

} // namespace computer::host
