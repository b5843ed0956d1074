#pragma once

// The translated words of agent messages: kind, execution status and delivery status.

#include "brivanta/facade/llm/threads.pb.h"

#include <QString>

#include <optional>

namespace tolvane {

namespace llm = brivanta::facade::llm;

// None for an unspecified or unknown kind (the row leaves the part out).
std::optional<QString> agentMessageKindLabel(llm::AgentMessageKind kind);
// As above, but every kind without a label of its own reads as user guidance (the send form).
QString agentMessageKindChoiceLabel(llm::AgentMessageKind kind);
QString agentMessageExecutionLabel(llm::AgentMessageExecutionStatus status);
QString agentMessageStatusLabel(llm::AgentMessageStatus status);

// A pending or running message: the activity polls while one is on its first page.
bool hasActiveExecution(const llm::AgentMessage& message);

} // namespace tolvane
