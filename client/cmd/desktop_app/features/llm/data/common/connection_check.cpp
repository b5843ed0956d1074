/*
 * Asks the provider for its current channel and turns a missing one into an exception; nothing is
 * sent to test it.
 */
#include "features/llm/data/common/connection_check.h"

#include "core/services/channel_provider.h"
#include "core/utils/app_errors.h"

namespace tolvane {

void requireNodeAgentConnection(const ChannelProvider& channels)
{
    if (!channels.currentChannel())
        throw StateError(QStringLiteral("gRPC service unavailable"));
}

} // namespace tolvane
