/*
 * Both checks ask the connector for its channel and translate ChannelNotInitializedError, one into
 * a KnowledgeStateError, the other into false; other exceptions pass through.
 */
#include "features/knowledge/data/common/knowledge_grpc_service.h"

namespace tolvane {

void KnowledgeGrpcService::requireChannel() const
{
    try {
        channel();
    } catch (const ChannelNotInitializedError&) {
        throw KnowledgeStateError(kKnowledgeServiceUnavailable);
    }
}

bool KnowledgeGrpcService::hasChannel() const
{
    try {
        channel();
        return true;
    } catch (const ChannelNotInitializedError&) {
        return false;
    }
}

} // namespace tolvane
