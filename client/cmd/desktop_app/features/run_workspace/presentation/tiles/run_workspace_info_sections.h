#pragma once

// The read-only blocks of the run workspace: cost, the project's runtime health, the context
// window, the execution timing and the instruction sources. Each only formats the value it is
// given.

#include "features/chat/domain/run_context_window.h"
#include "features/chat/domain/run_info.h"
#include "features/chat/operations/run_cost_summary.h"

#include "core/i18n/app_language.h"

#include "brivanta/facade/llm/runs.pb.h"

#include <QFrame>
#include <QList>

namespace tolvane {

class RunWorkspaceCostSection : public QFrame {
public:
    RunWorkspaceCostSection(const RunCostSummary& summary, Language language, QWidget* parent = nullptr);
};

QWidget* runWorkspaceRuntimeMetricsSummary(const brivanta::facade::llm::RunRuntimeMetricsSummary& metrics);
QWidget* runWorkspaceContextWindow(const RunContextWindow& window);
QWidget* runWorkspaceExecutionTiming(const RunExecutionTiming& timing);
QWidget* runWorkspaceInstructionSources(const QList<RunInstructionSource>& sources);

} // namespace tolvane
