#pragma once

namespace tolvane {

// How often open receipts are re-read: every `intervalMs`, at most `maxPolls` times in a row.
struct ExecutionRoutePollPolicy {
    long long intervalMs = 2000;
    int maxPolls = 12;

    bool operator==(const ExecutionRoutePollPolicy&) const = default;
};

}  // namespace tolvane
