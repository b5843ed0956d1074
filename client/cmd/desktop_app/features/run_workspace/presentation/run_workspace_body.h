#pragma once

// The scrolling body of the run workspace panel: the current run's approvals, artifacts, counts,
// route, plan, instruction sources, context window, timing, project health, memory candidates,
// cost, concept graph, connector actions, sub-agents and tool calls, in that order. Every block has
// its place from the start; the sections of other features are made the first time they have a
// value. A refresh sets each block to what the providers hold now, where it stands, and hides a
// block with nothing to show: a run's progress destroys nothing, so a focused button keeps the
// focus, a selected text its selection and an open block stays open. The rows of a list (an
// approval, an artifact, a sub-agent, a tool call) are kept by their ids; only a row whose item went
// goes.
//
//   auto* body = new RunWorkspaceBody(scope, sections);
//   body->refresh();     // on each change of the run shown
//   body->startOver();   // another task's run: nothing of the last one's stays

#include "features/run_workspace/presentation/run_workspace_sections.h"

#include "core/widgets/layout/keyed_widgets.h"

#include "features/chat/domain/artifact_info.h"
#include "features/chat/domain/run_tool_call.h"

#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <memory>

class QLabel;
class QVBoxLayout;

namespace tolvane {

class ConceptGraphSection;
class RunWorkspaceArtifactTile;
class RunWorkspaceContextWindow;
class RunWorkspaceCostSection;
class RunWorkspaceExecutionTiming;
class RunWorkspaceInstructionSources;
class RunWorkspaceMetricRow;
class RunWorkspaceRuntimeMetrics;
class RunWorkspaceToolCallTile;
class WorkspaceExpansionTile;

class RunWorkspaceBody : public QWidget {
    Q_OBJECT
public:
    // The inset of the body's blocks, which the panel's header keeps too so that they line up.
    static constexpr int kInset = 12;

    RunWorkspaceBody(ProviderContainer& scope, RunWorkspaceSections sections, QWidget* parent = nullptr);
    ~RunWorkspaceBody() override;

    void refresh();
    // For another task's run: the rows and the sections made for the last run go, every block is
    // hidden.
    void startOver();
    // Sets the route section to the route state in place; false when there is none to set or it
    // cannot take the state, and the panel refreshes.
    bool refreshRoute();

private:
    // The place of one section of another feature: made for its first value, set to the next.
    class Slot;

    void showRoute(bool shown);

    ProviderContainer& scope_;
    RunWorkspaceSections sections_;
    std::int64_t runVersion_ = 0;

    QWidget* pending_ = nullptr;
    KeyedWidgets<RunApproval> approvals_;
    QWidget* artifactsBlock_ = nullptr;
    KeyedWidgets<ArtifactInfo, RunWorkspaceArtifactTile> artifacts_;
    RunWorkspaceMetricRow* metrics_ = nullptr;
    QWidget* route_ = nullptr;
    QPointer<QWidget> routeSection_;
    std::unique_ptr<Slot> plan_;
    RunWorkspaceInstructionSources* instructionSources_ = nullptr;
    RunWorkspaceContextWindow* contextWindow_ = nullptr;
    RunWorkspaceExecutionTiming* timing_ = nullptr;
    RunWorkspaceRuntimeMetrics* runtimeMetrics_ = nullptr;
    std::unique_ptr<Slot> memories_;
    RunWorkspaceCostSection* cost_ = nullptr;
    ConceptGraphSection* graph_ = nullptr;
    std::unique_ptr<Slot> connectorActions_;
    QWidget* connectorError_ = nullptr;
    QLabel* connectorErrorText_ = nullptr;
    QWidget* subAgentsBlock_ = nullptr;
    KeyedWidgets<RunSubAgent> subAgents_;
    WorkspaceExpansionTile* technicalDetails_ = nullptr;
    KeyedWidgets<RunToolCall, RunWorkspaceToolCallTile> toolCalls_;
};

} // namespace tolvane
