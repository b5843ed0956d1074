/*
 * Collects a paged message listing into one mapped list and afterwards fills in why stopped
 * answers were stopped. loadPersistedMessages passes the token of each response to the next fetch,
 * and a failure on any page discards what earlier pages gave. awaitsCancellationReason and
 * takeCancellationsFromRuns then work on such a list without fetching: the first tells whether the
 * runs are needed, the second matches them and prunes.
 */
#include "features/chat/state/message_history_loader.h"

#include "core/log/tagged_logger.h"
#include "core/services/common_public_failure.h"
#include "core/services/deterministic_encoding.h"
#include "features/chat/domain/run_event_mapping.h"
#include "features/chat/state/project_message_mapping.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <stdexcept>

namespace tolvane {

namespace {

// 100 messages a page: far beyond any thread, and a pager that never ends still stops.
constexpr int kMaxPages = 10'000;

const TaggedLogger& messageHistoryLoaderLogger()
{
    static const TaggedLogger messageHistoryLoaderLogger(QStringLiteral("LLM-Stream"));
    return messageHistoryLoaderLogger;
}

} // namespace

QCoro::Task<QList<ChatMessage>> loadPersistedMessages(MessagePageFetcher fetchPage, VisibleContentFilter visibleContent)
{
    try {
        QList<ChatMessage> result;
        QHash<QString, std::string> seenMessages;
        QSet<QString> seenTokens;
        std::optional<std::string> token;
        for (int page = 0; page < kMaxPages; ++page) {
            // The token is unset on the first call; later calls pass the trimmed token of the
            // response before.
            const auto response = co_await fetchPage(token);
            if (!response.success())
                throw commonPublicFailureFromError(response.has_error() ? &response.error() : nullptr);
            for (const auto& message : response.messages()) {
                const QString id = QString::fromStdString(message.message_id());
                // Map order makes plain serialisation unstable; compare deterministic bytes.
                std::string bytes = deterministicEncoding(message);
                const auto seen = seenMessages.constFind(id);
                if (seen != seenMessages.constEnd()) {
                    if (*seen != bytes)
                        throw std::runtime_error("listMessages returned conflicting snapshots for one message");
                    continue;
                }
                // Recorded before mapping, so a message that maps to nothing still takes part in
                // the duplicate check on later pages.
                seenMessages.insert(id, std::move(bytes));
                if (auto mapped = mapProjectMessage(message, visibleContent))
                    result.append(*mapped);
            }
            const QString next = QString::fromStdString(response.next_page_token()).trimmed();
            if (next.isEmpty())
                co_return result;
            // Tokens A, B, A throw after the third response instead of going round until the page
            // limit.
            if (seenTokens.contains(next))
                throw std::runtime_error("listMessages returned a repeated page token");
            seenTokens.insert(next);
            token = next.toStdString();
        }
        throw std::runtime_error("listMessages did not end its paging");
    } catch (...) {
        // The partial list is lost with the exception: a caller gets the whole history or the
        // error.
        messageHistoryLoaderLogger().e(QStringLiteral("加载会话消息失败"), {.error = std::current_exception()});
        throw;
    }
}

namespace {

bool stoppedAnswer(const ChatMessage& message)
{
    return message.role == MessageRole::assistant && message.status == MessageStatus::cancelled;
}

} // namespace

bool awaitsCancellationReason(const QList<ChatMessage>& messages)
{
    return std::any_of(messages.begin(), messages.end(),
        [](const ChatMessage& message) { return stoppedAnswer(message) && !message.cancellation; });
}

void takeCancellationsFromRuns(QList<ChatMessage>& messages, const std::vector<brivanta::facade::llm::Run>& runs)
{
    for (ChatMessage& message : messages) {
        if (!stoppedAnswer(message) || message.cancellation)
            continue;
        for (const auto& run : runs) {
            // A matching run without a recorded cancellation is passed over, and the answer stays
            // without a reason.
            if (QString::fromStdString(run.assistant_message_id()) == message.id && run.termination().has_cancellation()) {
                message.cancellation = mapRunCancellation(run.termination().cancellation());
                break;
            }
        }
    }
    // Runs after the matching, so an empty answer that has just received its reason stays in the
    // list.
    messages.removeIf([](const ChatMessage& message) {
        return stoppedAnswer(message) && !message.cancellation && !message.nativeAudio
            && message.content.trimmed().isEmpty() && !message.hasReferences() && !message.hasArtifacts();
    });
}

} // namespace tolvane
