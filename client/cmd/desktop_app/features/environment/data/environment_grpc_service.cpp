/*
 * Tells whether a channel exists by trying channel() and taking its ChannelNotInitializedError as
 * a no, and logs failed calls under the caller's text.
 */
#include "features/environment/data/environment_grpc_service.h"

namespace tolvane {

bool EnvironmentGrpcService::isChannelAvailable() const
{
    try {
        return channel() != nullptr;
    } catch (const ChannelNotInitializedError&) {
        return false;
    }
}

void EnvironmentGrpcService::logFailure(const TaggedLogger& logger, const QString& logText,
    const GrpcPublicFailure& failure)
{
    logger.e(logText + failure.safeFallbackMessage(), {.error = LogError(failure)});
}

} // namespace tolvane
