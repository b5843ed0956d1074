#pragma once

// What the connector actions section offers and says for one audit record: which buttons, which
// approval note, which request id and time an audit event shows. No widgets here.

#include "brivanta/facade/llm/connectors.pb.h"

#include <QString>

#include <optional>

namespace tolvane::ConnectorActionViewRules {

namespace llm = brivanta::facade::llm;

// Succeeded, failed, cancelled and orphaned.
bool isTerminal(llm::ConnectorActionState state);
// Prepared, or waiting for an approval the user already gave.
bool canStart(const llm::ConnectorActionAuditRecord& record);
// Prepared, waiting for approval or running.
bool canCancel(const llm::ConnectorActionAuditRecord& record);
// The key of the approval note, only while the action waits for approval.
std::optional<QString> approvalNoteKey(const llm::ConnectorActionAuditRecord& record);
// Open when any action still has somewhere to go.
bool startsExpanded(const std::vector<llm::ConnectorActionAuditRecord>& records);
// The latest request the event answers: the cancel, else the start, else the preparing request.
QString auditRequestId(const llm::ConnectorActionAuditEvent& event);
// The event's time in local time, as ISO-8601 text with milliseconds.
QString auditTime(const llm::ConnectorActionAuditEvent& event);

} // namespace tolvane::ConnectorActionViewRules
