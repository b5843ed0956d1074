#pragma once

#include <cstdint>

#include <google/protobuf/message.h>

#include "runtime/computer/driver/host/stream.h"

namespace computer::host {

// One frame: a 4-byte big-endian length N (1 to MaxFrameBytes) and N bytes of one message.
inline constexpr uint32_t MaxFrameBytes = 8'388'608;
inline constexpr uint32_t Version = 1;
inline constexpr int MaxNestingDepth = 32;

inline const Error ErrFrameLength = Error::make("驱动宿主帧长度无效");
inline const Error ErrFrameTooLarge = Error::make("驱动宿主帧超限");
inline const Error ErrDecode = Error::make("proto: cannot parse invalid wire-format data");
inline const Error ErrEncode = Error::make("proto: cannot encode message");

// Reads one frame into `message`, replacing its content; unknown fields are kept. The frame's
// bytes are zeroed once decoded, since a frame may carry the proof token.
Error readFrame(const Context& ctx, ByteStream& stream, google::protobuf::Message& message);
Error writeFrame(const Context& ctx, ByteStream& stream, const google::protobuf::Message& message);

// Decodes with the nesting limit; shared by the frame reader and the fuzz target.
bool decodeMessage(const uint8_t* data, std::size_t size, google::protobuf::Message& message);

} // namespace computer::host
