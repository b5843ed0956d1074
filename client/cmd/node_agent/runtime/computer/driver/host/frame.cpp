#include "runtime/computer/driver/host/frame.h"

#include <algorithm>
#include <array>
#include <vector>

#include <google/protobuf/io/coded_stream.h>

#include "runtime/computer/support/secret_bytes.h"

namespace computer::host {
namespace {

// Reads exactly buffer.size() bytes; an end before the first byte is ErrEndOfStream when
// `cleanEnd` allows it, else ErrUnexpectedEnd.
Error readFull(const Context& ctx, ByteStream& stream, std::span<std::byte> buffer, bool cleanEnd)
{
    std::size_t done = 0;
    while (done < buffer.size()) {
        IoResult r = stream.read(ctx, buffer.subspan(done));
        done += r.n;
        if (r.err) {
            if (r.err.is(ErrEndOfStream) && done < buffer.size())
                return done == 0 && cleanEnd ? ErrEndOfStream : ErrUnexpectedEnd;
            if (done == buffer.size())
                break;
            return r.err;
        }
    }
    return {};
}

// Writes the parts in order, carrying on after partial writes.
Error writeAll(const Context& ctx, ByteStream& stream, std::span<std::span<const std::byte>> parts)
{
    for (;;) {
        while (!parts.empty() && parts.front().empty())
            parts = parts.subspan(1);
        if (parts.empty())
            return {};
        std::size_t total = 0;
        for (std::span<const std::byte> part : parts)
            total += part.size();
        IoResult r = stream.writeParts(ctx, parts);
        if (r.err)
            return r.err;
        if (r.n == 0 || r.n > total)
            return ErrShortWrite;
        for (std::size_t left = r.n; left > 0;) {
            const std::size_t step = std::min(left, parts.front().size());
            parts.front() = parts.front().subspan(step);
            left -= step;
            if (parts.front().empty())
                parts = parts.subspan(1);
        }
    }
}

// A frame body that is zeroed before it is freed.
struct FrameBuffer {
    explicit FrameBuffer(std::size_t n) : bytes(n) {}
    ~FrameBuffer() { zeroize(bytes.data(), bytes.size()); }
    std::vector<std::byte> bytes;
};

} // namespace

bool decodeMessage(const uint8_t* data, std::size_t size, google::protobuf::Message& message)
{
    google::protobuf::io::CodedInputStream in(data, static_cast<int>(size));
    in.SetRecursionLimit(MaxNestingDepth);
    return message.ParseFromCodedStream(&in) && in.ConsumedEntireMessage();
}

Error readFrame(const Context& ctx, ByteStream& stream, google::protobuf::Message& message)
{
    std::array<std::byte, 4> header{};
    if (Error err = readFull(ctx, stream, header, true))
        return err;
    const uint32_t n = (static_cast<uint32_t>(header[0]) << 24) | (static_cast<uint32_t>(header[1]) << 16)
        | (static_cast<uint32_t>(header[2]) << 8) | static_cast<uint32_t>(header[3]);
    if (n == 0 || n > MaxFrameBytes)
        return ErrFrameLength;
    FrameBuffer body(n);
    if (Error err = readFull(ctx, stream, body.bytes, false))
        return err;
    if (!decodeMessage(reinterpret_cast<const uint8_t*>(body.bytes.data()), n, message))
        return ErrDecode;
    return {};
}

Error writeFrame(const Context& ctx, ByteStream& stream, const google::protobuf::Message& message)
{
    const std::size_t size = message.ByteSizeLong();
    if (size == 0 || size > MaxFrameBytes)
        return ErrFrameTooLarge;
    std::string body;
    if (!message.SerializeToString(&body) || body.size() != size)
        return ErrEncode;
    const auto n = static_cast<uint32_t>(body.size());
    const std::array<std::byte, 4> header{std::byte(n >> 24), std::byte(n >> 16), std::byte(n >> 8), std::byte(n)};
    // One write for header and body: each answer wakes the reader once.
    std::array<std::span<const std::byte>, 2> parts{std::span<const std::byte>(header),
        std::as_bytes(std::span(body.data(), body.size()))};
    return writeAll(ctx, stream, parts);
}

} // namespace computer::host
