#pragma once

// The read-only blocks of the run workspace: cost, the project's runtime health, the context
// window, the execution timing and the instruction sources. Each is made once and set in place to
// each later value it is given (its rows too, kept by their ids), so a run's progress redraws
// nothing and an open block stays open; each only formats the value it is given.
//
//   auto* timing = new RunWorkspaceExecutionTiming;
//   timing->setTiming(next);   // the same rows, their texts and bars set again

#include "features/chat/domain/run_context_window.h"
#include "features/chat/domain/run_info.h"
#include "features/chat/operations/run_cost_summary.h"
#include "features/run_workspace/presentation/common/workspace_expansion_tile.h"

#include "core/i18n/app_language.h"
#include "core/widgets/layout/keyed_widgets.h"

#include "brivanta/facade/llm/runs.pb.h"

#include <QFrame>
#include <QList>

#include <vector>

class QLabel;
class QVBoxLayout;

namespace tolvane {

class WorkspaceProgressBar;

class RunWorkspaceCostSection : public QFrame {
public:
    explicit RunWorkspaceCostSection(QWidget* parent = nullptr);
    ~RunWorkspaceCostSection() override;
    void setSummary(const RunCostSummary& summary, Language language);

private:
    class LineBox;
    QVBoxLayout* column_ = nullptr;
    int firstLine_ = 0;
    QLabel* summaryLine_ = nullptr;
    QLabel* uncollected_ = nullptr;
    KeyedWidgets<RunCostLine, LineBox> lines_;
    Language language_ = {};
};

class RunWorkspaceRuntimeMetrics : public WorkspaceExpansionTile {
public:
    explicit RunWorkspaceRuntimeMetrics(QWidget* parent = nullptr);
    void setMetrics(const brivanta::facade::llm::RunRuntimeMetricsSummary& metrics);

private:
    std::vector<QLabel*> rows_;
};

class RunWorkspaceContextWindow : public WorkspaceExpansionTile {
public:
    explicit RunWorkspaceContextWindow(QWidget* parent = nullptr);
    void setWindow(const RunContextWindow& window);

private:
    WorkspaceProgressBar* bar_ = nullptr;
    QLabel* detail_ = nullptr;
};

class RunWorkspaceExecutionTiming : public WorkspaceExpansionTile {
public:
    explicit RunWorkspaceExecutionTiming(QWidget* parent = nullptr);
    void setTiming(const RunExecutionTiming& timing);

private:
    struct Phase {
        QLabel* duration = nullptr;
        WorkspaceProgressBar* bar = nullptr;
    };
    std::vector<Phase> phases_;
    std::vector<QLabel*> counts_;
};

class RunWorkspaceInstructionSources : public WorkspaceExpansionTile {
public:
    explicit RunWorkspaceInstructionSources(QWidget* parent = nullptr);
    ~RunWorkspaceInstructionSources() override;
    void setSources(const QList<RunInstructionSource>& sources);

private:
    class SourceRow;
    KeyedWidgets<RunInstructionSource, SourceRow> rows_;
};

} // namespace tolvane
