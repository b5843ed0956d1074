/*
 * Builds the event list of one long run from fixed rules, so the same ids give the same events. It
 * holds a start, one reasoning delta, then for each paragraph a tool call, its result and the text
 * deltas, and finally a completion. With 40 paragraphs of 8 deltas that makes 2 + 40 * 10 + 1 =
 * 403 events.
 */
#include "testing/fake_llm/long_run_script.h"

namespace tolvane::test {

namespace {

llm::RunEvent typed(llm::RunEventType type, llm::StreamPhase phase)
{
    llm::RunEvent event;
    event.set_type(type);
    event.set_stream_phase(phase);
    return event;
}

// The call and its result share an id built from the paragraph number, which lets a reader pair
// them. Paragraph 3 gives long-tool-3, a read_file that took 13 ms.
llm::RunEvent toolCall(int paragraph, bool finished)
{
    llm::RunEvent event = typed(llm::RUN_EVENT_TYPE_TOOL_CALL_UPDATED,
        finished ? llm::STREAM_PHASE_TOOL_RESULT : llm::STREAM_PHASE_TOOL_CALLING);
    auto* call = event.mutable_tool_call_info();
    call->set_id("long-tool-" + std::to_string(paragraph));
    call->set_name(paragraph % 2 == 0 ? "web_search" : "read_file");
    if (finished) {
        call->set_success(true);
        call->set_took_ms(10 + paragraph);
    }
    return event;
}

} // namespace

// A plain substring match that respects case, so "Long answer" does not count.
bool asksForLongAnswer(const std::string& question)
{
    return question.find("长篇") != std::string::npos || question.find("long answer") != std::string::npos;
}

std::vector<llm::RunEvent> longRunEvents(const std::string& runId, const std::string& messageId)
{
    std::vector<llm::RunEvent> events;
    events.push_back(typed(llm::RUN_EVENT_TYPE_RUN_STARTED, llm::STREAM_PHASE_INIT));
    llm::RunEvent reasoning = typed(llm::RUN_EVENT_TYPE_REASONING_DELTA, llm::STREAM_PHASE_LLM_STREAMING);
    reasoning.set_reasoning_delta("分段写一篇长回答。");
    events.push_back(reasoning);
    // Runs on across paragraphs and is never reset: the fourth delta of paragraph 2 is number 12,
    // and the last one is 320.
    int delta = 0;
    for (int paragraph = 1; paragraph <= kLongRunParagraphs; ++paragraph) {
        events.push_back(toolCall(paragraph, false));
        events.push_back(toolCall(paragraph, true));
        for (int i = 0; i < kLongRunDeltasPerParagraph; ++i) {
            llm::RunEvent text = typed(llm::RUN_EVENT_TYPE_MESSAGE_DELTA, llm::STREAM_PHASE_LLM_DELTA);
            std::string piece = "〔" + std::to_string(++delta) + "〕";
            // Only the last delta of a paragraph carries the blank line, so the breaks come after
            // 8, 16 and so on.
            if (i + 1 == kLongRunDeltasPerParagraph)
                piece += "\n\n";
            text.set_text_delta(piece);
            events.push_back(text);
        }
    }
    llm::RunEvent completed = typed(llm::RUN_EVENT_TYPE_RUN_COMPLETED, llm::STREAM_PHASE_COMPLETED);
    completed.set_status(llm::RUN_STATUS_COMPLETED);
    events.push_back(completed);
    // Numbered in one pass at the end, so sequences stay without gaps whatever is added above. The
    // first event of demo-run-3 gets sequence 1 and event id demo-run-3-1.
    for (std::size_t i = 0; i < events.size(); ++i) {
        events[i].set_run_id(runId);
        events[i].set_message_id(messageId);
        events[i].set_sequence(std::int64_t(i) + 1);
        events[i].set_event_id(runId + "-" + std::to_string(i + 1));
    }
    return events;
}

// Events of other types have an empty text delta and add nothing, so the whole list can be passed
// unfiltered.
std::string joinedTextDeltas(const std::vector<llm::RunEvent>& events)
{
    std::string text;
    for (const llm::RunEvent& event : events)
        text += event.text_delta();
    return text;
}

} // namespace tolvane::test
