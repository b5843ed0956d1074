#pragma once

// Where the current run's managed compute operations were routed: a header with the refresh
// control, the status cards of the read, then one tile per verified receipt. setState() redraws it
// from the controller's state: the tiles only when the receipts changed, as a re-read of open
// receipts every 2 s mostly brings the same ones back; a status card, which each re-read shows
// and takes away again, is built once and shown when its status is.
//
//   auto* section = new ExecutionRouteSection(state, [&] { controller.reload(); });
//   connect(..., [=] { section->setState(newState); });

#include "features/run_workspace/routes/domain/execution_route_receipt_view.h"

#include <QHash>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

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
    QVBoxLayout* statuses_ = nullptr;
    QVBoxLayout* tiles_ = nullptr;
    std::optional<QList<ExecutionRouteReceiptView>> shownReceipts_;
    // The status cards built so far, by what they say.
    QHash<QString, QPointer<QWidget>> statusCards_;
};

}  // namespace tolvane
