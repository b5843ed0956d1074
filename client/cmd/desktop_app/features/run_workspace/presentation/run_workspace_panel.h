#pragma once

// The run workspace side panel of the chat page: a header with the run's status and a collapse
// button, then the current run's approvals, artifacts, counts, route, plan, instruction sources,
// context window, timing, project health, memory candidates, cost, concept graph, connector
// actions, sub-agents and tool calls, each block only when it has something. With nothing at all
// to show it takes no space. Listening to the run watcher starts the watch of the current run.
//
//   auto* panel = new RunWorkspacePanel(scope, sections, parent);

#include "features/run_workspace/presentation/run_workspace_sections.h"

#include "core/state/subscription.h"

#include <QPointer>
#include <QSet>
#include <QWidget>

#include <vector>

class QScrollArea;
class QVBoxLayout;

namespace tolvane {

class ProviderContainer;

class RunWorkspacePanel : public QWidget {
    Q_OBJECT
public:
    RunWorkspacePanel(ProviderContainer& scope, RunWorkspaceSections sections, QWidget* parent = nullptr);
    ~RunWorkspacePanel() override;

    bool showsNothing() const { return nothing_; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // What the chat page reads to decide whether the panel is shown; also refreshed on each build.
    void publishActivity();

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void scheduleRebuild();
    void followRouteChange();
    void rebuild();
    QWidget* buildHeader(const QString& runStatus, bool collapsed);
    QWidget* buildBody();
    void retry();
    void leaveScreen();

    ProviderContainer& scope_;
    RunWorkspaceSections sections_;
    std::vector<Subscription> subscriptions_;
    QVBoxLayout* layout_ = nullptr;
    QWidget* shown_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    QPointer<QWidget> routeSection_;
    // The blocks the user opened stay open when the panel is built again.
    QSet<QString> expandedKeys_;
    bool rebuildPending_ = false;
    bool nothing_ = true;
    bool onScreen_ = false;
};

} // namespace tolvane
