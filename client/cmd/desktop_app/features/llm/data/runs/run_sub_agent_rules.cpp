/*
 * Derives the progress line and the offered actions from one sub-agent record, without any state
 * of its own. isFinished() is the base of both: it picks the text source and rules out every
 * action.
 */
#include "features/llm/data/runs/run_sub_agent_rules.h"

namespace tolvane {

namespace RunSubAgentRules {

bool isFinished(llm::RunSubAgentStatus status)
{
    return status == llm::RUN_SUB_AGENT_STATUS_COMPLETED || status == llm::RUN_SUB_AGENT_STATUS_FAILED
        || status == llm::RUN_SUB_AGENT_STATUS_CANCELLED;
}

std::optional<QString> progressText(const llm::RunSubAgent& subAgent)
{
    const QString summary = QString::fromStdString(subAgent.summary()).trimmed();
    // An empty summary is still returned as a value here, so a finished sub-agent does not get the
    // waiting placeholder.
    if (isFinished(subAgent.status()))
        return summary;
    const QString activity = QString::fromStdString(subAgent.last_activity()).trimmed();
    if (!activity.isEmpty())
        return activity;
    if (!summary.isEmpty())
        return summary;
    return std::nullopt;
}

bool isActive(const llm::RunSubAgent& subAgent)
{
    // The finished test must come before the switch, whose default would otherwise call a
    // completed sub-agent active when its backgrounded flag is set.
    if (subAgent.run_id().empty() || subAgent.sub_agent_id().empty() || isFinished(subAgent.status()))
        return false;
    switch (subAgent.status()) {
    case llm::RUN_SUB_AGENT_STATUS_PENDING:
    case llm::RUN_SUB_AGENT_STATUS_RUNNING:
    case llm::RUN_SUB_AGENT_STATUS_BACKGROUNDED:
        return true;
    default:
        return subAgent.backgrounded();
    }
}

bool canInterrupt(const llm::RunSubAgent& subAgent)
{
    return isActive(subAgent);
}

bool canGuide(const llm::RunSubAgent& subAgent, std::optional<std::int64_t> knownRunVersion)
{
    // The presence test comes before the dereference; a version of 0 is refused like a missing
    // one.
    return isActive(subAgent) && knownRunVersion && *knownRunVersion > 0;
}

} // namespace RunSubAgentRules

} // namespace tolvane
