/*
 * Declares the mappers from protocol payloads to the app's structs, as free functions without
 * shared state, so they can be called in any order. The artifact mapper is a template defined
 * here, because two unrelated protocol messages with the same getters go through it and each
 * caller's compiler needs to see its body.
 */
#pragma once

// The per-payload mappers of run events, shared by the event mapping, the run records and the
// approvals. Unset strings read as empty, unknown enumeration numbers as `unspecified`.

#include "features/chat/domain/artifact_info.h"
#include "features/chat/domain/proto_text.h"
#include "features/chat/domain/stream_payloads.h"
#include "features/chat/domain/tool_call_info.h"

#include "brivanta/facade/llm/chat.pb.h"


namespace tolvane {

namespace StreamPayloadMapping {

using ProtoText::text;

// These three take a plain int, to which protobuf's enumerations convert implicitly, so numbers
// outside the app's enums can be passed in and are sorted out inside.
ArtifactStorageKind artifactStorageKind(int value);
ToolCallSource toolCallSource(int value);
ToolCallOutcome toolCallOutcome(int value);

ToolCallInfo toolCallInfo(const brivanta::facade::llm::StreamToolCallInfo& info);
// For calls listed in a finished message, which carry no result, unlike the streamed ones above.
ToolCallInfo messageToolCall(const brivanta::facade::llm::ToolCall& call);
TerminalToolResult terminal(const brivanta::facade::llm::TerminalToolResult& result);
ReferenceChunk referenceChunk(const brivanta::facade::llm::Reference& reference);
WebSearchResult webSearchResult(const brivanta::facade::llm::StreamWebSearchResult& result);
FileChangeset fileChangeset(const brivanta::facade::llm::StreamFileChangeset& changeset);
SubAgentInfo subAgentInfo(const brivanta::facade::llm::StreamSubAgentInfo& info);
AgentStepInfo agentStep(const brivanta::facade::llm::AgentStepInfo& step);

// Stream and run artifacts name their twenty shown fields alike.
template <typename Artifact>
ArtifactInfo artifact(const Artifact& message)
{
    // Any message type with all the getters used below will do; one that lacks a getter fails to
    // compile when the template is instantiated. A field added here therefore has to exist in both
    // the stream and the run artifact.
    ArtifactInfo info;
    info.artifactId = text(message.artifact_id());
    info.kind = text(message.kind());
    info.title = text(message.title());
    info.mimeType = text(message.mime_type());
    info.format = text(message.format());
    info.documentId = text(message.document_id());
    info.path = text(message.path());
    info.absPath = text(message.abs_path());
    info.dirAbsPath = text(message.dir_abs_path());
    info.draftPath = text(message.draft_path());
    info.draftAbsPath = text(message.draft_abs_path());
    info.sizeBytes = message.size_bytes();
    info.exists = message.exists();
    info.previewable = message.previewable();
    info.textPreview = text(message.text_preview());
    info.storageKind = artifactStorageKind(message.storage_kind());
    info.contentAvailable = message.content_available();
    info.readPageMaxBytes = message.read_page_max_bytes();
    info.sourceToolCallId = text(message.source_tool_call_id());
    info.sourceToolName = text(message.source_tool_name());
    return info;
}

} // namespace StreamPayloadMapping

} // namespace tolvane
