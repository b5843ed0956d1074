#pragma once

// Where the current run's managed compute operations were routed: a header with the refresh
// control, the status cards of the read, then one tile per verified receipt. Holds no state of
// its own; setState() rebuilds it from the controller's state.
//
//   auto* section = new ExecutionRouteSection(state, [&] { controller.reload(); });
//   connect(..., [=] { section->setState(newState); });

#include "features/run_workspace/routes/domain/execution_route_receipt_view.h"

#include <QWidget>

#include <functional>

class QToolButton;
class QVBoxLayout;

namespace tolvane {

class ExecutionRouteSection : public QWidget {
    Q_OBJECT
public:
    ExecutionRouteSection(ExecutionRouteViewState state, std::function<void()> onReconcile, QWidget* parent = nullptr);

    void setState(const ExecutionRouteViewState& state);
    QToolButton* reconcileButton() const { return reconcile_; }

private:
    void rebuild(const ExecutionRouteViewState& state);

    std::function<void()> onReconcile_;
    QToolButton* reconcile_ = nullptr;
    QVBoxLayout* body_ = nullptr;
};

}  // namespace tolvane
