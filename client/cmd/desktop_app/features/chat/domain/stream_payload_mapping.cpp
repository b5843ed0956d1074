/*
 * Copies protocol payloads field by field into the app's own structs, which then hold no reference
 * to the message. Nested payloads go through the smaller mappers here: a tool call's result leads
 * to its terminal, and enumeration numbers pass through a range check. Optional parts are set only
 * when the message has them, so absent stays distinct from empty.
 */
#include "features/chat/domain/stream_payload_mapping.h"

#include "core/utils/enum_fallback.h"

#include "features/llm/data/chat/chat_message_reading.h"
#include "features/llm/data/runs/tool_call_text.h"

namespace tolvane {

namespace StreamPayloadMapping {

namespace llm = brivanta::facade::llm;

ArtifactStorageKind artifactStorageKind(int value)
{
    // The second argument is the last enumerator the app knows, so it has to move when one is
    // appended to the enum. For tool call outcomes the last is `aborted`, number 4: a 4 maps to
    // it, while a 5 reads as `unspecified`.
    return enumOrUnspecified(value, ArtifactStorageKind::nodeManagedToolOutput);
}

ToolCallSource toolCallSource(int value)
{
    return enumOrUnspecified(value, ToolCallSource::runtime);
}

ToolCallOutcome toolCallOutcome(int value)
{
    return enumOrUnspecified(value, ToolCallOutcome::aborted);
}

ToolCallInfo toolCallInfo(const llm::StreamToolCallInfo& info)
{
    ToolCallInfo call;
    call.id = text(info.id());
    call.name = text(info.name());
    if (info.has_arguments())
        call.arguments = toolArgumentsText(info.arguments());
    // Without a result the text stays empty, the original size 0 and `terminal` unset. An event
    // for a call still under way can thus be mapped by the same code.
    if (info.has_result()) {
        const auto& result = info.result();
        call.result = toolResultText(result);
        call.resultTruncated = result.truncated();
        call.resultOriginalBytes = static_cast<std::int64_t>(result.original_bytes());
        if (result.has_terminal())
            call.terminal = terminal(result.terminal());
    }
    call.success = info.success();
    call.tookMs = info.took_ms();
    // The failure code is worked out from the whole message by the reader that also serves stored
    // chat messages, so both views agree on it.
    call.failureCode = ChatMessageReading::toolCallFailureCode(info);
    call.source = toolCallSource(info.source());
    call.outcome = toolCallOutcome(info.outcome());
    call.handlerExecuted = info.handler_executed();
    call.replayed = info.replayed();
    // Only the presence of progress is kept; its contents are not read.
    if (info.has_progress())
        call.progress = ToolProgress{};
    return call;
}

ToolCallInfo messageToolCall(const llm::ToolCall& message)
{
    ToolCallInfo call;
    call.id = text(message.id());
    call.name = text(message.name());
    call.arguments = toolArgumentsText(message.arguments());
    // This message type is read for id, name and arguments only. Success is therefore assumed,
    // while source and outcome stay `unspecified` and the result stays empty.
    call.success = true;
    return call;
}

TerminalToolResult terminal(const llm::TerminalToolResult& result)
{
    TerminalToolResult terminal;
    terminal.success = result.success();
    terminal.processState = enumOrUnspecified(result.process_state(), TerminalProcessState::orphaned);
    terminal.isolationMode = enumOrUnspecified(result.isolation_mode(), TerminalIsolationMode::workspaceWrite);
    terminal.terminalMode = enumOrUnspecified(result.terminal_mode(), TerminalMode::pty);
    terminal.terminalRows = static_cast<int>(result.terminal_rows());
    terminal.terminalColumns = static_cast<int>(result.terminal_columns());
    return terminal;
}

ReferenceChunk referenceChunk(const llm::Reference& reference)
{
    ReferenceChunk chunk;
    chunk.citationId = text(reference.citation_id());
    chunk.documentId = text(reference.document_id());
    chunk.chunkId = text(reference.chunk_id());
    chunk.title = text(reference.title());
    chunk.content = text(reference.content());
    chunk.score = reference.score();
    chunk.source = text(reference.source());
    // An unset file must stay absent: copying it regardless would yield an empty record that looks
    // like a real file reference.
    if (reference.has_file())
        chunk.file = reference.file();
    return chunk;
}

WebSearchResult webSearchResult(const llm::StreamWebSearchResult& result)
{
    WebSearchResult search;
    for (const auto& item : result.results())
        search.results.append({text(item.title()), text(item.url()), text(item.snippet())});
    // Protobuf keeps enumeration numbers it does not know, and the name lookup gives an empty
    // string for them. Replacing such a number first makes the provider read
    // "WEB_SEARCH_PROVIDER_UNSPECIFIED" instead.
    const auto provider = llm::WebSearchProvider_IsValid(result.provider())
        ? result.provider() : llm::WEB_SEARCH_PROVIDER_UNSPECIFIED;
    search.provider = text(llm::WebSearchProvider_Name(provider));
    search.tookMs = result.took_ms();
    return search;
}

FileChangeset fileChangeset(const llm::StreamFileChangeset& changeset)
{
    FileChangeset mapped;
    mapped.projectId = text(changeset.project_id());
    mapped.runId = text(changeset.run_id());
    // The digest is raw bytes, not text. Decoding it as UTF-8 could replace invalid sequences, and
    // it would no longer match the digest an approval is issued for.
    mapped.reviewSha256 = QByteArray::fromStdString(changeset.review_sha256());
    for (const auto& change : changeset.changes()) {
        FileChangeItem item;
        item.path = text(change.path());
        item.action = enumOrUnspecified(change.action(), FileChangeAction::mkdir);
        item.destination = text(change.destination());
        item.oldContent = text(change.old_content());
        item.newContent = text(change.new_content());
        item.unifiedDiff = text(change.unified_diff());
        item.isBinary = change.is_binary();
        item.oldSize = change.old_size();
        item.newSize = change.new_size();
        mapped.changes.append(item);
    }
    // The total comes from the message, not from the length of `changes`, so the two need not be
    // equal.
    mapped.totalFiles = changeset.total_files();
    mapped.unifiedDiff = text(changeset.unified_diff());
    mapped.gitLog = text(changeset.git_log());
    return mapped;
}

SubAgentInfo subAgentInfo(const llm::StreamSubAgentInfo& info)
{
    // The values are matched to the fields of SubAgentInfo by position. Reordering neighbours of
    // the same type there, such as `toolUseCount` and `tokenCount`, would still compile but swap
    // their values.
    return {text(info.agent_id()), info.agent_index(), info.total_agents(), text(info.description()),
        info.tool_use_count(), info.token_count(), text(info.last_activity()), text(info.summary()),
        info.success()};
}

AgentStepInfo agentStep(const llm::AgentStepInfo& step)
{
    // Positional as well: the order has to follow the fields of AgentStepInfo.
    return {step.step_number(), step.total_steps(), text(step.description()), text(step.thought()),
        text(step.result_summary()), step.took_ms()};
}

} // namespace StreamPayloadMapping

} // namespace tolvane
