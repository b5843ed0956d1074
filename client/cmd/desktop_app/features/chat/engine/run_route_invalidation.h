#pragma once

// An execution-routes change carried by a run event: valid only on an event of its own type, for
// the watched run, with a lower-case UUID operation id and a positive receipt revision.

#include "brivanta/facade/llm/runs.pb.h"

#include <cstdint>
#include <optional>
#include <string>

namespace tolvane {

namespace llm = brivanta::facade::llm;

struct RunRouteInvalidation {
    std::string operationId;
    std::int64_t receiptRevision = 0;

    bool operator==(const RunRouteInvalidation&) const = default;
};

// Nothing for an event without a change; throws LlmReplyError for a change that breaks the rules.
std::optional<RunRouteInvalidation> mapRunRouteInvalidation(const llm::RunEvent& event,
    const std::string& watchedRunId);

} // namespace tolvane
