#pragma once

// The full-window page shown instead of every routed screen while the node agent is being
// updated: a title, a description and, once known, the stage with its progress.

#include "core/client_update/client_update_controller.h"

#include <QWidget>

class QLabel;
class QProgressBar;

namespace tolvane {

class ProviderContainer;

class NodeUpdateRuntimePage : public QWidget {
    Q_OBJECT

public:
    static constexpr int kMaxContentWidth = 560;

    NodeUpdateRuntimePage(ProviderContainer& container, QWidget* parent = nullptr);

    // Whether the gate shows this page: a node-agent installation runs.
    static bool showsFor(const ClientUpdateState& state);

private:
    void render();

    ClientUpdateController& m_controller;
    QLabel* m_stage;
    QProgressBar* m_progress;
    QLabel* m_percent;
};

}  // namespace tolvane
