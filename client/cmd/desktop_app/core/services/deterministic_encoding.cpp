/*
 * Serializes a message with deterministic map order into a string, and compares two messages by
 * these strings.
 */
#include "core/services/deterministic_encoding.h"

#include <google/protobuf/io/coded_stream.h>
#include <google/protobuf/io/zero_copy_stream_impl_lite.h>

namespace tolvane {

std::string deterministicEncoding(const google::protobuf::Message& message)
{
    std::string bytes;
    {
        // The streams hand back the unused buffer when they close.
        google::protobuf::io::StringOutputStream stream(&bytes);
        // Declared after `stream`, so destroyed before it; both must be gone before `bytes` is
        // returned, or unused buffer space could remain at its end.
        google::protobuf::io::CodedOutputStream coded(&stream);
        coded.SetSerializationDeterministic(true);
        message.SerializeToCodedStream(&coded);
    }
    return bytes;
}

bool sameDeterministicEncoding(const google::protobuf::Message& a, const google::protobuf::Message& b)
{
    return deterministicEncoding(a) == deterministicEncoding(b);
}

} // namespace tolvane
