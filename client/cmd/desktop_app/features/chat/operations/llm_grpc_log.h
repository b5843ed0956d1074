#pragma once

#include "core/log/tagged_logger.h"

namespace tolvane {

// The engine's logger: every line of LLMGrpcService and its families carries the tag "LLMGrpc".
const TaggedLogger& llmGrpcLogger();

} // namespace tolvane
