#pragma once

// A sub-agent of a run as the run workspace lists it.

#include <QString>

namespace tolvane {

enum class RunSubAgentStatus { unspecified, pending, running, backgrounded, completed, failed, cancelled };

struct RunSubAgent {
    QString subAgentId;
    QString runId;
    QString role;
    QString goal;
    RunSubAgentStatus status = RunSubAgentStatus::unspecified;
    QString lastActivity;
    QString summary;
    bool success = false;
    bool backgrounded = false;

    friend bool operator==(const RunSubAgent&, const RunSubAgent&) = default;
};

} // namespace tolvane
