#pragma once

// One sub-agent of the current run as a run workspace tile: its goal, its latest progress or
// final summary, its status, and while it is active the buttons to guide it (only when the run's
// version is known) and to interrupt it. Each control keeps its request id until its call
// succeeded, so a retry after a failure is the same request; the ids belong to one sub-agent and
// are renewed when the tile is given another one. Made once: a later record is set where the tile
// stands, its buttons shown as the record allows.
//
//   auto* tile = new RunWorkspaceSubAgentTile(scope, gateway, subAgent, run ? run->version : 0);
//   tile->setSubAgent(reloaded, version);   // the same sub-agent keeps its ids and flags

#include "features/chat/domain/run_sub_agent.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>

#include <cstdint>

class QPushButton;
class QVBoxLayout;

namespace tolvane {

class ButtonBusyIcon;
class ProviderContainer;
class RunSubAgentControlGateway;
class RunWorkspaceTile;

class RunWorkspaceSubAgentTile : public QWidget {
    Q_OBJECT
public:
    RunWorkspaceSubAgentTile(ProviderContainer& scope, RunSubAgentControlGateway& gateway, RunSubAgent subAgent,
        std::int64_t expectedRunVersion, QWidget* parent = nullptr);

    // Shows another record; the request ids stay only when it is the same sub-agent of the same run.
    void setSubAgent(RunSubAgent subAgent, std::int64_t expectedRunVersion);

    RunWorkspaceTile* tile() const { return tile_; }
    // Each only while offered.
    QPushButton* guideButton() const { return guideOffered_ ? guide_ : nullptr; }
    QPushButton* interruptButton() const { return interruptOffered_ ? interrupt_ : nullptr; }
    const QString& interruptRequestId() const { return interruptRequestId_; }
    const QString& guidanceRequestId() const { return guidanceRequestId_; }
    bool isInterrupting() const { return interrupting_; }
    bool isGuiding() const { return guiding_; }

private:
    using Self = QPointer<RunWorkspaceSubAgentTile>;

    static QCoro::Task<void> interrupt(Self self);
    static QCoro::Task<void> guide(Self self);
    void present();
    void render();

    ProviderContainer& scope_;
    RunSubAgentControlGateway& gateway_;
    RunSubAgent subAgent_;
    std::int64_t expectedRunVersion_ = 0;
    QString interruptRequestId_;
    QString guidanceRequestId_;
    bool interrupting_ = false;
    bool guiding_ = false;
    bool guideOffered_ = false;
    bool interruptOffered_ = false;

    QVBoxLayout* column_ = nullptr;
    RunWorkspaceTile* tile_ = nullptr;
    QPushButton* guide_ = nullptr;
    QPushButton* interrupt_ = nullptr;
    ButtonBusyIcon* guideIcon_ = nullptr;
    ButtonBusyIcon* interruptIcon_ = nullptr;
};

} // namespace tolvane
