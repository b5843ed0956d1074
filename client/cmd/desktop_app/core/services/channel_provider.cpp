/*
 * Fixes the message of the error, which names `initialize()` as the missing step.
 */
#include "core/services/channel_provider.h"

namespace tolvane {

ChannelNotInitializedError::ChannelNotInitializedError()
    : std::logic_error("NodeAgentConnector 未初始化，请先调用 initialize()")
{
}

} // namespace tolvane
