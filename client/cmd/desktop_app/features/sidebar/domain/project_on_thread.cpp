#include "features/sidebar/domain/project_on_thread.h"

#include "core/services/wire_timestamp.h"

namespace tolvane {

namespace {

QDateTime localTimeOf(const google::protobuf::Timestamp& stamp)
{
    return wireTimestampUtc(stamp).toLocalTime();
}

} // namespace

ChatProject projectOnThread(const ChatProject& project, const brivanta::facade::llm::Thread& thread,
    const QDateTime& now)
{
    ChatProjectChanges changes{.threadId = QString::fromStdString(thread.thread_id()),
        .updatedAt = thread.has_updated_at() ? localTimeOf(thread.updated_at()) : now,
        .messageCount = thread.message_count(),
        .totalTokens = thread.total_tokens()};
    if (thread.has_last_message_at())
        changes.lastMessageAt = localTimeOf(thread.last_message_at());
    return project.copyWith(changes);
}

} // namespace tolvane
