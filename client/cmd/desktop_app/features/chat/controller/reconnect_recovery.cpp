/*
 * A listener on the connection notifier feeds each new status to an edge detector that remembers
 * the previous one, and a change to connected launches the conversation's recovery.
 */
#include "features/chat/controller/reconnect_recovery.h"

#include "features/chat/controller/conversation_recovery.h"

#include "core/async/guarded_launch.h"
#include "core/connection/recovery/connection_providers.h"
#include "core/log/tagged_logger.h"
#include "core/state/provider_container.h"

namespace tolvane {

namespace {

QCoro::Task<void> recoverAfterReconnect(ProviderContainer& scope)
{
    try {
        QCoro::Task<void> recovering = recoverConversation(scope);
        co_await recovering;
    } catch (...) {
        static const TaggedLogger log(QStringLiteral("LLM-Recovery"));
        log.w(QStringLiteral("重连后恢复 AI 会话失败"), {.error = std::current_exception()});
    }
}

} // namespace

bool ReconnectEdge::cameBack(NodeAgentConnectionStatus status)
{
    const bool back = status == NodeAgentConnectionStatus::connected && last_ != NodeAgentConnectionStatus::connected;
    // Stored on every call, also when the answer is false, so the next status is compared with the
    // latest one.
    last_ = status;
    return back;
}

// The edge starts from the status at construction, so a connection that is already up starts no
// recovery.
ReconnectRecovery::ReconnectRecovery(ProviderContainer& scope, QObject* parent)
    : QObject(parent), scope_(scope), edge_(scope.read(connectionNotifierProvider).state().status)
{
    connection_ = scope_.listen(connectionNotifierProvider, this, [this] {
        if (edge_.cameBack(scope_.read(connectionNotifierProvider).state().status))
            launchGuarded(recoverAfterReconnect(scope_));
    });
}

} // namespace tolvane
