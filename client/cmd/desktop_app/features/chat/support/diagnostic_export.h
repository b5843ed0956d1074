#pragma once

// The Markdown support report of one conversation: header, run health sections and, per message,
// what the options ask for. Every free text goes through diagnosticText.
//
//   QString report = buildDiagnosticExport(cost, timing, messages,
//       {.visibleMessages = true, .executionState = true, .internalTrace = false},
//       project.id, project.title, metrics);

#include "features/chat/domain/run_info.h"
#include "features/chat/operations/run_cost_summary.h"
#include "features/chat/support/conversation_message.h"

#include "brivanta/facade/llm/runs.pb.h"

#include <QString>

#include <optional>
#include <vector>

namespace tolvane {

struct DiagnosticExportOptions {
    bool visibleMessages = false;
    bool executionState = false;
    bool internalTrace = false;

    bool any() const { return visibleMessages || executionState || internalTrace; }
};

// The export time is the app clock's, written in local time.
QString buildDiagnosticExport(const std::optional<RunCostSummary>& costSummary,
    const std::optional<RunExecutionTiming>& executionTiming, const std::vector<ConversationMessage>& messages,
    const DiagnosticExportOptions& options, const QString& projectId, const QString& projectTitle,
    const std::optional<brivanta::facade::llm::RunRuntimeMetricsSummary>& runtimeMetrics);

// The suggested file name: the project title made safe for any file system.
QString diagnosticExportFileName(const QString& projectTitle);

} // namespace tolvane
