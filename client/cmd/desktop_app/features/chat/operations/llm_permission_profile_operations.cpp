/*
 * Checks the channel, then returns the service's full listing of configured permission profiles
 * unchanged.
 */
#include "features/chat/operations/llm_permission_profile_operations.h"

#include "features/chat/operations/operation_calls.h"


namespace tolvane {


LlmPermissionProfileOperations::LlmPermissionProfileOperations(const ChannelProvider& channels)
    : channels_(channels), profiles_(channels)
{
}

QCoro::Task<std::vector<llm::AgentConfiguredPermissionProfile>>
LlmPermissionProfileOperations::listConfiguredPermissionProfiles()
{
    requireChannel(channels_);
    auto listing = profiles_.listAllConfiguredPermissionProfiles();
    co_return co_await listing;
}

} // namespace tolvane
