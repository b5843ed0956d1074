#pragma once

// The run a pairing is made for: the project, its current thread and the run.

#include <string>

namespace tolvane {

struct RemotePairingScope {
    std::string projectId;
    std::string threadId;
    std::string runId;

    friend bool operator==(const RemotePairingScope&, const RemotePairingScope&) = default;
};

} // namespace tolvane
