/*
 * Converts a protobuf timestamp to local time; `present` is needed because an unset message field
 * reads as a default timestamp, not as null.
 */
#include "features/llm/data/common/wire_time.h"

#include "features/llm/data/chat/chat_message_reading.h"

namespace tolvane {

std::optional<QDateTime> localTimeOf(bool present, const google::protobuf::Timestamp& time)
{
    if (!present)
        return std::nullopt;
    return ChatMessageReading::toDateTime(time).toLocalTime();
}

} // namespace tolvane
