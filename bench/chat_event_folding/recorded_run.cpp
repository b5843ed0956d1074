/*
 * Builds a run in two passes: the first chooses each event's kind from its position, the second
 * stamps ids and sequence numbers and serializes. Nothing is random, so the same count gives the
 * same events and every measurement reads equal input. Small builders fill in the kinds that carry
 * more than a type and a phase.
 */
#include "bench/chat_event_folding/recorded_run.h"

#include "brivanta/facade/llm/runs.pb.h"

namespace tolvane::bench {

namespace {

namespace llm = brivanta::facade::llm;

// One in this many events is a tool call update, an approval, a reasoning delta.
constexpr int kToolCallEvery = 50;
constexpr int kApprovalEvery = 500;
constexpr int kReasoningEvery = 20;
constexpr int kPlanUpdates = 5;

llm::RunEvent event(llm::RunEventType type, llm::StreamPhase phase)
{
    llm::RunEvent e;
    e.set_type(type);
    e.set_stream_phase(phase);
    return e;
}

llm::RunEvent plan(int revision)
{
    llm::RunEvent e = event(llm::RUN_EVENT_TYPE_PLAN_UPDATED, llm::STREAM_PHASE_PLAN_READY);
    auto* plan = e.mutable_agent_plan();
    plan->set_objective("Summarise the quarterly report");
    // Steps up to the revision are completed: revision 0 has all four pending, revision 2 has
    // steps 1 and 2 done, and revision 4 has all done.
    for (int step = 1; step <= 4; ++step) {
        auto* s = plan->add_steps();
        s->set_step_number(step);
        s->set_description("Step " + std::to_string(step) + " of the plan");
        s->set_status(step <= revision ? llm::AGENT_PLAN_STEP_STATUS_COMPLETED : llm::AGENT_PLAN_STEP_STATUS_PENDING);
    }
    return e;
}

// The start and the end of a call share an index and so an id, which ties the two updates
// together. The outcome and the duration are set on the finished one alone.
llm::RunEvent toolCall(int index, bool finished)
{
    llm::RunEvent e = event(llm::RUN_EVENT_TYPE_TOOL_CALL_UPDATED,
        finished ? llm::STREAM_PHASE_TOOL_RESULT : llm::STREAM_PHASE_TOOL_CALLING);
    auto* call = e.mutable_tool_call_info();
    call->set_id("call-" + std::to_string(index));
    call->set_name(index % 2 ? "read_file" : "web_search");
    if (finished) {
        call->set_success(true);
        call->set_took_ms(120);
    }
    return e;
}

} // namespace

// Returns eventCount events: a start, eventCount - 2 from the loop and the completion. The count
// has to be at least kPlanUpdates, or the plan period below becomes zero and cannot be used as a
// divisor.
std::vector<std::string> recordedRun(int eventCount)
{
    std::vector<llm::RunEvent> events;
    events.push_back(event(llm::RUN_EVENT_TYPE_RUN_STARTED, llm::STREAM_PHASE_INIT));
    int toolCalls = 0;
    int plans = 0;
    bool awaitingApproval = false;
    for (int i = 1; i < eventCount - 1; ++i) {
        // For 10,000 events the period is 2,000, so plans fall on 1, 2001, 4001, 6001 and 8001.
        // The count check stops a sixth one when the division leaves a remainder, as at 10,001 for
        // 10,004 events. The later branches go from rare to frequent, because their multiples
        // overlap: 500 fits all three and must become an approval, and 100 becomes a tool call
        // before it can count as reasoning.
        if (plans < kPlanUpdates && i % (eventCount / kPlanUpdates) == 1) {
            events.push_back(plan(plans++));
        } else if (i % kApprovalEvery == 0) {
            // A request, and its resolution one approval period later.
            events.push_back(awaitingApproval
                    ? event(llm::RUN_EVENT_TYPE_APPROVAL_RESOLVED, llm::STREAM_PHASE_LLM_STREAMING)
                    : event(llm::RUN_EVENT_TYPE_APPROVAL_REQUESTED, llm::STREAM_PHASE_AWAITING_APPROVAL));
            awaitingApproval = !awaitingApproval;
        } else if (i % kToolCallEvery == 0) {
            // Updates come in pairs: counts 0 and 1 start and finish call 0, counts 2 and 3 do so
            // for call 1.
            events.push_back(toolCall(toolCalls / 2, toolCalls % 2 == 1));
            ++toolCalls;
        } else if (i % kReasoningEvery == 0) {
            llm::RunEvent e = event(llm::RUN_EVENT_TYPE_REASONING_DELTA, llm::STREAM_PHASE_LLM_STREAMING);
            e.set_reasoning_delta(" weighing the next step");
            events.push_back(e);
        } else {
            llm::RunEvent e = event(llm::RUN_EVENT_TYPE_MESSAGE_DELTA, llm::STREAM_PHASE_LLM_DELTA);
            // Every seventh position that gets this far carries Chinese text, so the answer is not
            // plain ASCII throughout.
            e.set_text_delta(i % 7 ? " token" : "，下一句");
            events.push_back(e);
        }
    }
    llm::RunEvent done = event(llm::RUN_EVENT_TYPE_RUN_COMPLETED, llm::STREAM_PHASE_COMPLETED);
    done.set_status(llm::RUN_STATUS_COMPLETED);
    done.mutable_usage()->set_total_tokens(eventCount);
    events.push_back(done);

    std::vector<std::string> serialized;
    serialized.reserve(events.size());
    for (std::size_t i = 0; i < events.size(); ++i) {
        events[i].set_run_id("run-bench");
        events[i].set_message_id("answer-bench");
        // Numbering starts at 1 and has no gaps, whatever kinds the first pass chose.
        events[i].set_sequence(std::int64_t(i) + 1);
        events[i].set_event_id("event-" + std::to_string(i + 1));
        serialized.push_back(events[i].SerializeAsString());
    }
    return serialized;
}

} // namespace tolvane::bench
