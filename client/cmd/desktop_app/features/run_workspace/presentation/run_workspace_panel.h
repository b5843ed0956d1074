#pragma once

// The run workspace side panel of the chat page: a header with the run's status and a collapse
// button, then the current run's approvals, artifacts, counts, route, plan, instruction sources,
// context window, timing, project health, memory candidates, cost, concept graph, connector
// actions, sub-agents and tool calls, each block only when it has something. With nothing at all
// to show it takes no space. Listening to the run watcher starts the watch of the current run.
// Every part is made once (run_workspace_body.h): a run's progress sets them where they stand;
// another task's run starts the body over.
//
//   auto* panel = new RunWorkspacePanel(scope, sections, parent);

#include "features/run_workspace/presentation/run_workspace_sections.h"

#include "core/state/subscription.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <vector>

class QScrollArea;
class QToolButton;

namespace tolvane {

class ProviderContainer;
class RunStatusDot;
class RunWorkspaceBody;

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
    void scheduleRefresh();
    void followRouteChange();
    void refresh();
    bool hasRoute() const;
    QWidget* buildHeader();
    void retry();
    void leaveScreen();

    ProviderContainer& scope_;
    // Whether an execution route is shown, as the route section tells.
    std::function<bool(ProviderContainer&)> hasRoute_;
    std::vector<Subscription> subscriptions_;
    // Built once: the header, the failure, the first load and the scrolling body; each change
    // sets them in place and shows the one the current run calls for.
    QWidget* shown_ = nullptr;
    QWidget* header_ = nullptr;
    RunStatusDot* statusDot_ = nullptr;
    QToolButton* collapse_ = nullptr;
    QWidget* divider_ = nullptr;
    QWidget* error_ = nullptr;
    QString errorMessage_;
    QWidget* loading_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    RunWorkspaceBody* body_ = nullptr;
    QWidget* collapsedGap_ = nullptr;
    bool refreshPending_ = false;
    bool nothing_ = true;
    bool onScreen_ = false;

signals:
    // Each refresh, once the parts are set.
    void refreshed();
};

} // namespace tolvane
