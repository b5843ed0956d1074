/*
 * Judges messages from the viewpoint of one thread and keeps the position up to which its activity
 * was taken in. The predicates hold no state and compare ids exactly. The cursor only grows: an
 * event is judged against it first and moves it only when delivered.
 */
#include "features/llm/data/threads/thread_collaboration_reading.h"

#include <algorithm>

namespace tolvane {

bool ThreadCollaborationReading::isOutgoing(const llm::AgentMessage& message, const std::string& threadId)
{
    // Without this check an empty thread id would match a message whose source is unset, since
    // unset protobuf strings read as empty.
    return !threadId.empty() && message.source_thread_id() == threadId;
}

bool ThreadCollaborationReading::isIncoming(const llm::AgentMessage& message, const std::string& threadId)
{
    return !threadId.empty() && message.target_thread_id() == threadId;
}

bool ThreadCollaborationReading::offersMarkRead(const llm::AgentMessage& message, const std::string& threadId)
{
    return isIncoming(message, threadId) && message.read_status() == llm::AGENT_MESSAGE_READ_STATUS_UNREAD;
}

bool ThreadCollaborationReading::runGoingOn(const llm::AgentMessage& message)
{
    return message.execution_status() == llm::AGENT_MESSAGE_EXECUTION_STATUS_PENDING
        || message.execution_status() == llm::AGENT_MESSAGE_EXECUTION_STATUS_RUNNING;
}

std::int64_t ThreadCollaborationReading::highestActivity(
    const google::protobuf::RepeatedPtrField<llm::AgentMessage>& messages, std::int64_t floor)
{
    // A negative floor counts as 0, so an empty list gives 0.
    std::int64_t highest = std::max<std::int64_t>(floor, 0);
    for (const auto& message : messages)
        highest = std::max(highest, message.activity_sequence());
    return highest;
}

CollaborationEventStep ThreadCollaborationCursor::apply(const llm::ThreadCollaborationEvent& event)
{
    if (event.has_error())
        return CollaborationEventStep::fail;
    // With the cursor at 7, sequences 7 and 5 are skipped, while 9 is delivered and makes it 9.
    if (!event.has_message() || event.message().activity_sequence() <= after_)
        return CollaborationEventStep::skip;
    after_ = event.message().activity_sequence();
    return CollaborationEventStep::deliver;
}

void ThreadCollaborationCursor::advanceTo(std::int64_t position)
{
    after_ = std::max(after_, position);
}

} // namespace tolvane
