/*
 * Creates the logger on first use and returns that same instance afterwards.
 */
#include "features/chat/operations/llm_grpc_log.h"

namespace tolvane {

const TaggedLogger& llmGrpcLogger()
{
    static const TaggedLogger logger(QStringLiteral("LLMGrpc"));
    return logger;
}

} // namespace tolvane
