#include "runtime/computer/driver/host/frame.h"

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

Error writeAll(const Context& ctx, ByteStream& stream, std::span<const std::byte> bytes)
{
    while (!bytes.empty()) {
        IoResult r = stream.write(ctx, bytes);
        if (r.err)
            return r.err;
        if (r.n == 0 || r.n > bytes.size())
            return ErrShortWrite;
        bytes = bytes.subspan(r.n);
    }
    return {};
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
    if (Error err = writeAll(ctx, stream, header))
        return err;
    return writeAll(ctx, stream, std::as_bytes(std::span(body.data(), body.size())));
}

} // namespace computer::host
