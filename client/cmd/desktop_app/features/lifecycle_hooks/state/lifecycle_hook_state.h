#pragma once

// What the hook settings show: the offered handlers, the saved hooks and the first page of
// audits, with the load in progress and the public message of the last failure. Replaced as a
// whole; `revision` tells two states apart without comparing the messages.

#include "brivanta/facade/llm/hooks.pb.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace tolvane {

struct LifecycleHookState {
    bool isLoading = false;
    std::vector<brivanta::facade::llm::LifecycleHookHandlerDescriptor> handlers;
    std::vector<brivanta::facade::llm::LifecycleHookConfig> configs;
    std::vector<brivanta::facade::llm::LifecycleHookAuditRecord> audits;
    bool hasMoreAudits = false;
    std::optional<QString> error;
    std::uint64_t revision = 0;

    bool operator==(const LifecycleHookState& other) const { return revision == other.revision; }
};

} // namespace tolvane
