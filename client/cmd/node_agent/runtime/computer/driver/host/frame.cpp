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
    // Header and body in one buffer, the body written with the size just measured: an answer is
    // measured once, and one write wakes the reader once.
    std::string frame(4 + size, '\0');
    auto* out = reinterpret_cast<uint8_t*>(frame.data());
    const auto n = static_cast<uint32_t>(size);
    out[0] = static_cast<uint8_t>(n >> 24);
    out[1] = static_cast<uint8_t>(n >> 16);
    out[2] = static_cast<uint8_t>(n >> 8);
    out[3] = static_cast<uint8_t>(n);
    if (message.SerializeWithCachedSizesToArray(out + 4) != out + frame.size())
        return ErrEncode;
    std::array<std::span<const std::byte>, 1> parts{std::as_bytes(std::span(frame.data(), frame.size()))};
    return writeAll(ctx, stream, parts);
}

} // namespace computer::host
