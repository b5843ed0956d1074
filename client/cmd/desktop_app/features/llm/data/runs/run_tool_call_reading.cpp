/*
 * Maps the optional result and failure of a tool call record to optional display values.
 */
#include "features/llm/data/runs/run_tool_call_reading.h"

namespace tolvane {

namespace RunToolCallReading {

std::optional<ToolCallResultView> result(const llm::RunToolCall& call)
{
    // Without this test protobuf would return a default result, which would look like a tool with
    // empty output.
    if (!call.has_result())
        return std::nullopt;
    return ToolCallResultView{toolResultText(call.result()), call.result().truncated(),
        call.result().original_bytes()};
}

std::optional<CommonPublicFailure> failure(const llm::RunToolCall& call)
{
    if (!call.has_failure())
        return std::nullopt;
    return commonPublicFailureFromError(&call.failure());
}

} // namespace RunToolCallReading

} // namespace tolvane
