/*
 * Holds the rules for folding repeated, partial reports into the lists a session gathers. Entries
 * are matched by id, step number or position; a match is updated in place and an unmatched entry
 * is usually appended. In the field-by-field merges, empty text and counts below 1 mean "not
 * reported" and do not erase a stored value. Sub-agents and steps are also kept in display order,
 * and plan steps take their status from the event's phase.
 */
#include "features/chat/state/stream_merge_rules.h"

#include <algorithm>

namespace tolvane {

namespace {

// Sub-agents without an index sort after every indexed one.
constexpr int kUnindexedAgentOrder = 1073741824;

// Later reports may be partial, so a field is taken over only when it says something: a stored
// tookMs of 120 survives an incoming 0.
ToolCallInfo mergeToolCall(const ToolCallInfo& stored, const ToolCallInfo& incoming)
{
    ToolCallInfo merged = stored;
    auto text = [](QString& field, const QString& value) {
        if (!value.isEmpty())
            field = value;
    };
    text(merged.id, incoming.id);
    text(merged.name, incoming.name);
    text(merged.arguments, incoming.arguments);
    text(merged.result, incoming.result);
    if (incoming.resultOriginalBytes >= 1)
        merged.resultOriginalBytes = incoming.resultOriginalBytes;
    if (incoming.tookMs >= 1)
        merged.tookMs = incoming.tookMs;
    // These flags only go from false to true; a later report that leaves one unset does not take
    // it back.
    merged.resultTruncated = stored.resultTruncated || incoming.resultTruncated;
    merged.success = stored.success || incoming.success;
    merged.handlerExecuted = stored.handlerExecuted || incoming.handlerExecuted;
    merged.replayed = stored.replayed || incoming.replayed;
    if (incoming.source != ToolCallSource::unspecified)
        merged.source = incoming.source;
    if (incoming.outcome != ToolCallOutcome::unspecified)
        merged.outcome = incoming.outcome;
    if (incoming.failureCode)
        merged.failureCode = incoming.failureCode;
    if (incoming.progress)
        merged.progress = incoming.progress;
    if (incoming.terminal)
        merged.terminal = incoming.terminal;
    return merged;
}

ToolCallInfo blankToolCall(const QString& id = {}, const QString& name = {})
{
    ToolCallInfo call;
    call.id = id;
    call.name = name;
    return call;
}

int agentOrder(const SubAgentInfo& trace)
{
    return trace.agentIndex == 0 ? kUnindexedAgentOrder : trace.agentIndex;
}

} // namespace

bool isAskUserTool(const QString& name)
{
    return name == QLatin1String("ask_user");
}

// Matches by id first, then by name among entries still without an id. An entry named "search"
// with no id is thus claimed by an incoming "search" with id "c1", whereas one with id "c2" is
// left alone and the call is appended.
void upsertToolCall(QList<ToolCallInfo>& calls, const ToolCallInfo& incoming)
{
    qsizetype found = -1;
    if (!incoming.id.isEmpty()) {
        for (qsizetype i = 0; i < calls.size() && found < 0; ++i)
            if (calls[i].id == incoming.id)
                found = i;
    }
    if (found < 0 && !incoming.name.isEmpty()) {
        for (qsizetype i = 0; i < calls.size() && found < 0; ++i)
            if (calls[i].id.isEmpty() && calls[i].name == incoming.name)
                found = i;
    }
    if (found < 0)
        calls.append(incoming);
    else
        calls[found] = mergeToolCall(calls[found], incoming);
}

// A delta with a name opens a call at its index; one without a name refers to a call already there
// and is ignored if the index lies past the end.
void applyToolCallDelta(QList<ToolCallInfo>& calls, const std::optional<ToolCallDelta>& delta)
{
    if (!delta || isAskUserTool(delta->name) || delta->index < 0)
        return;
    if (!delta->name.isEmpty()) {
        // Fills gaps so that the index is valid: index 2 on an empty list adds three blanks, and
        // the last is overwritten with the call.
        while (calls.size() <= delta->index)
            calls.append(blankToolCall());
        calls[delta->index] = blankToolCall(delta->id, delta->name);
        return;
    }
    if (delta->index >= calls.size())
        return;
    const ToolCallInfo& stored = calls[delta->index];
    // Keeps the stored name, arguments and id, taking the delta's id only if none was stored;
    // other fields return to their defaults.
    ToolCallInfo reset = blankToolCall(stored.id.isEmpty() ? delta->id : stored.id, stored.name);
    reset.arguments = stored.arguments;
    calls[delta->index] = reset;
}

// A known artifact is replaced as a whole and keeps its place in the list; one without an id
// cannot be matched later and is dropped.
void upsertArtifact(QList<ArtifactInfo>& artifacts, const ArtifactInfo& incoming)
{
    if (incoming.artifactId.isEmpty())
        return;
    for (ArtifactInfo& stored : artifacts) {
        if (stored.artifactId == incoming.artifactId) {
            stored = incoming;
            return;
        }
    }
    artifacts.append(incoming);
}

// A report with no id, description or summary is dropped. One with text but no id is appended
// every time, since there is nothing to match it by.
void upsertSubAgentTrace(QList<SubAgentInfo>& traces, const SubAgentInfo& incoming)
{
    if (incoming.agentId.isEmpty() && incoming.description.isEmpty() && incoming.summary.isEmpty())
        return;
    if (!incoming.agentId.isEmpty()) {
        for (SubAgentInfo& stored : traces) {
            if (stored.agentId != incoming.agentId)
                continue;
            SubAgentInfo merged = stored;
            for (auto field : {&SubAgentInfo::agentId, &SubAgentInfo::description, &SubAgentInfo::lastActivity,
                     &SubAgentInfo::summary})
                if (!(incoming.*field).isEmpty())
                    merged.*field = incoming.*field;
            for (auto field : {&SubAgentInfo::agentIndex, &SubAgentInfo::totalAgents, &SubAgentInfo::toolUseCount,
                     &SubAgentInfo::tokenCount})
                if (incoming.*field >= 1)
                    merged.*field = incoming.*field;
            // Once successful, a sub-agent stays so, whatever later reports say.
            merged.success = stored.success ? true : incoming.success;
            stored = merged;
            return;
        }
    }
    traces.append(incoming);
    // The stable sort keeps arrival order among equal indexes, and so among the unindexed ones at
    // the end.
    std::stable_sort(traces.begin(), traces.end(),
        [](const SubAgentInfo& a, const SubAgentInfo& b) { return agentOrder(a) < agentOrder(b); });
}

// Step numbers start at 1, so zero or less is ignored. Steps that arrive as 3 then 1 are stored as
// 1, 3, and a second report of step 3 updates it in place.
void upsertAgentStep(QList<AgentStepInfo>& steps, const std::optional<AgentStepInfo>& incoming)
{
    if (!incoming || incoming->stepNumber <= 0)
        return;
    for (AgentStepInfo& stored : steps) {
        if (stored.stepNumber != incoming->stepNumber)
            continue;
        if (incoming->totalSteps >= 1)
            stored.totalSteps = incoming->totalSteps;
        if (incoming->tookMs >= 1)
            stored.tookMs = incoming->tookMs;
        for (auto field : {&AgentStepInfo::description, &AgentStepInfo::thought, &AgentStepInfo::resultSummary})
            if (!((*incoming).*field).isEmpty())
                stored.*field = (*incoming).*field;
        return;
    }
    steps.append(*incoming);
    std::stable_sort(steps.begin(), steps.end(),
        [](const AgentStepInfo& a, const AgentStepInfo& b) { return a.stepNumber < b.stepNumber; });
}

// Returns the given plan when the phase implies no status or nothing changes. With step 2 pending,
// a stepStart for 2 marks it running and stepDone marks it completed; other steps keep their
// status.
std::optional<AgentPlan> updatePlanStepStatus(
    const std::optional<AgentPlan>& plan, const std::optional<AgentStepInfo>& step, StreamPhase phase)
{
    if (!plan || !step || step->stepNumber <= 0)
        return plan;
    AgentPlanStepStatus target;
    switch (phase) {
    case StreamPhase::stepStart:
    case StreamPhase::awaitingApproval: target = AgentPlanStepStatus::running; break;
    case StreamPhase::stepDone: target = AgentPlanStepStatus::completed; break;
    default: return plan;
    }
    AgentPlan updated = *plan;
    bool changed = false;
    for (AgentPlanStep& planStep : updated.steps) {
        if (planStep.stepNumber == step->stepNumber && planStep.status != target) {
            planStep.status = target;
            changed = true;
        }
    }
    return changed ? std::optional<AgentPlan>(updated) : plan;
}

} // namespace tolvane
