#pragma once

// Requests can carry secrets (API keys, skill and MCP settings, passwords). A call keeps its own
// copy of the request until the call state is freed; that copy is overwritten first, so the values
// do not linger in freed memory. The serialized bytes inside gRPC are gRPC's and out of reach.
//
//   ~UnaryCallState() { wipeIfMessage(request_); }

#include <google/protobuf/message.h>

#include <type_traits>

namespace tolvane {

// Overwrites every string and bytes value of `message` with zero bytes in place, keeping the
// lengths: nested messages, repeated fields and the set member of a oneof included. Map fields
// are left as they are (protobuf gives no in-place access to their values).
void overwriteMessageStrings(google::protobuf::Message& message);

// overwriteMessageStrings, then Clear().
void wipeMessage(google::protobuf::Message& message);

// wipeMessage for protobuf messages; nothing for other payload types (raw byte buffers).
template <class T>
void wipeIfMessage(T& value)
{
    if constexpr (std::is_base_of_v<google::protobuf::Message, T>) {
        wipeMessage(value);
    }
}

} // namespace tolvane
