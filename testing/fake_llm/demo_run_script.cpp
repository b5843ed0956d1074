/*
 * Builds the fixed event sequence of one demo run and the plain text that the same run adds up to.
 * Small helpers make single events with their type, phase and payload; demoRunEvents() puts them
 * in order and then stamps the ids and sequence on the whole list. Both public functions take
 * their text from the same two delta lists, so the streamed answer and the joined text cannot
 * drift apart.
 */
#include "testing/fake_llm/demo_run_script.h"

#include "testing/fake_llm/demo_reference_files.h"

namespace tolvane::test {

namespace {

const std::vector<std::string>& openingDeltas()
{
    static const std::vector<std::string> deltas{"这是", "演示节点", "给出的", "回答。"};
    return deltas;
}

// The leading line breaks start a new paragraph once these are joined behind the opening deltas.
const std::vector<std::string>& closingDeltas()
{
    static const std::vector<std::string> deltas{"\n\n根据", "搜索结果，", "计划已", "完成。"};
    return deltas;
}

// Ids and sequence stay unset here until demoRunEvents() numbers the list.
llm::RunEvent typed(llm::RunEventType type, llm::StreamPhase phase)
{
    llm::RunEvent event;
    event.set_type(type);
    event.set_stream_phase(phase);
    return event;
}

llm::RunEvent textDelta(const std::string& text)
{
    llm::RunEvent event = typed(llm::RUN_EVENT_TYPE_MESSAGE_DELTA, llm::STREAM_PHASE_LLM_DELTA);
    event.set_text_delta(text);
    return event;
}

// Used twice per run, first unfinished and then finished; the shared call id ties the result to
// its call.
llm::RunEvent toolCall(bool finished)
{
    llm::RunEvent event = typed(llm::RUN_EVENT_TYPE_TOOL_CALL_UPDATED,
        finished ? llm::STREAM_PHASE_TOOL_RESULT : llm::STREAM_PHASE_TOOL_CALLING);
    auto* call = event.mutable_tool_call_info();
    call->set_id("demo-tool-1");
    call->set_name("web_search");
    if (finished) {
        call->set_success(true);
        call->set_took_ms(420);
    }
    return event;
}

llm::RunEvent plan()
{
    llm::RunEvent event = typed(llm::RUN_EVENT_TYPE_PLAN_UPDATED, llm::STREAM_PHASE_PLAN_READY);
    auto* plan = event.mutable_agent_plan();
    plan->set_objective("回答演示问题");
    const char* steps[] = {"检索资料", "整理回答"};
    // The bound has to match the length of `steps`; step numbers start at 1 while the array starts
    // at 0.
    for (int i = 0; i < 2; ++i) {
        auto* step = plan->add_steps();
        step->set_step_number(i + 1);
        step->set_description(steps[i]);
    }
    return event;
}

llm::RunEvent webResults()
{
    llm::RunEvent event = typed(llm::RUN_EVENT_TYPE_WEB_SEARCH_UPDATED, llm::STREAM_PHASE_WEB_SEARCH_DONE);
    auto* search = event.mutable_web_search_result();
    search->set_query("演示");
    search->set_took_ms(380);
    auto* first = search->add_results();
    first->set_title("示例页面");
    first->set_url("https://example.com/demo");
    first->set_snippet("一个示例结果。");
    auto* second = search->add_results();
    second->set_title("另一个示例");
    second->set_url("https://example.org/demo");
    second->set_snippet("另一个示例结果。");
    return event;
}

// The total is the sum of the other two counts, 42 + 58 = 100, so they change together.
llm::RunEvent completion()
{
    llm::RunEvent event = typed(llm::RUN_EVENT_TYPE_RUN_COMPLETED, llm::STREAM_PHASE_COMPLETED);
    event.set_status(llm::RUN_STATUS_COMPLETED);
    auto* usage = event.mutable_usage();
    usage->set_prompt_tokens(42);
    usage->set_completion_tokens(58);
    usage->set_total_tokens(100);
    return event;
}

} // namespace

// The completion comes last because DemoRunService marks the run completed when it streams that
// event.
std::vector<llm::RunEvent> demoRunEvents(const std::string& runId, const std::string& messageId,
    const std::optional<llm::RunEvent>& artifacts)
{
    std::vector<llm::RunEvent> events;
    events.push_back(typed(llm::RUN_EVENT_TYPE_RUN_STARTED, llm::STREAM_PHASE_INIT));
    for (const char* thought : {"先想一想", "用户的问题。"}) {
        llm::RunEvent reasoning = typed(llm::RUN_EVENT_TYPE_REASONING_DELTA, llm::STREAM_PHASE_LLM_STREAMING);
        reasoning.set_reasoning_delta(thought);
        events.push_back(reasoning);
    }
    for (const auto& delta : openingDeltas())
        events.push_back(textDelta(delta));
    events.push_back(plan());
    events.push_back(toolCall(false));
    events.push_back(toolCall(true));
    events.push_back(webResults());
    events.push_back(demoCitedFilesEvent());
    for (const auto& delta : closingDeltas())
        events.push_back(textDelta(delta));
    if (artifacts)
        events.push_back(*artifacts);
    events.push_back(completion());
    // Numbering waits until the list is complete, so the optional event leaves no gap: the
    // completion is 17 without artifacts and 18 with them. It also overwrites ids the artifacts
    // event brought along. For run "demo-run-1" the first event id is "demo-run-1-1".
    for (std::size_t i = 0; i < events.size(); ++i) {
        events[i].set_run_id(runId);
        events[i].set_message_id(messageId);
        events[i].set_sequence(std::int64_t(i) + 1);
        events[i].set_event_id(runId + "-" + std::to_string(i + 1));
    }
    return events;
}

// Joins the lists in the order demoRunEvents() sends them; reasoning is not part of the answer.
std::string demoAnswerText()
{
    std::string text;
    for (const auto& delta : openingDeltas())
        text += delta;
    for (const auto& delta : closingDeltas())
        text += delta;
    return text;
}

} // namespace tolvane::test
