#pragma once

// The execution-route state of one authority: reads the run's receipts when first shown, when the
// run watch announces a newer route revision, when the connection comes back and every 2 s (at
// most 12 times in a row) while a receipt is open or an active run has none yet. Each listing is
// merged under strict rules: no receipt of another run, none twice, none lower than shown, the
// same revision only with the same bytes, none dropped.
//
// One read at a time; requests meanwhile collapse into one follow-up read. Every read carries a
// generation, and a result is dropped once a newer read, a lost connection or disposal moved it
// on, or once the controller is no longer current.

#include "core/async/timer.h"
#include "core/connection/recovery/node_agent_connection_state.h"
#include "core/state/notifier.h"
#include "features/run_workspace/routes/data/execution_route_gateway.h"
#include "features/run_workspace/routes/domain/execution_route_authority.h"
#include "features/run_workspace/routes/domain/execution_route_receipt_view.h"
#include "features/run_workspace/routes/state/execution_route_poll_policy.h"
#include "features/run_workspace/routes/state/execution_route_run_inputs.h"

#include <QCoro/QCoroTask>
#include <QPointer>

#include <map>
#include <memory>
#include <string>

namespace tolvane {

class ExecutionRouteController : public Notifier<ExecutionRouteViewState> {
    Q_OBJECT
public:
    // `current` says whether `authority` was the current one when the controller was made; the
    // provider makes a new controller whenever the current authority changes.
    ExecutionRouteController(ExecutionRouteAuthority authority, std::shared_ptr<ExecutionRouteGateway> gateway,
                             ExecutionRoutePollPolicy policy, bool current);
    ~ExecutionRouteController() override;

    const ExecutionRouteAuthority& authority() const { return authority_; }

    void followTransport(Notifier<NodeAgentConnectionStatus>& status);
    void followRunActivity(Notifier<bool>& isActive);
    void followRunSignals(ExecutionRouteRunSignalFeed& feed);
    // Queues the first read.
    void start();
    void dispose();

    // A read that starts the poll count again (the section's refresh control).
    void reload();

private:
    bool isCurrent() const { return current_ && !disposed_; }
    bool connected() const { return transport_ == NodeAgentConnectionStatus::connected; }
    void read(bool resetPolls);
    QCoro::Task<void> runRead(quint64 generation);
    void scheduleIfNeeded();
    void requestReconciliation();
    void onSignal(const ExecutionRouteWatchSignal& signal);
    void onTransport(NodeAgentConnectionStatus next);
    void queueRead(bool resetPolls);
    void showFailure(ExecutionRouteFailureCode code);

    const ExecutionRouteAuthority authority_;
    std::shared_ptr<ExecutionRouteGateway> gateway_;
    const ExecutionRoutePollPolicy policy_;
    const bool current_;
    bool disposed_ = false;
    QPointer<Notifier<bool>> runIsActive_;
    NodeAgentConnectionStatus transport_ = NodeAgentConnectionStatus::connected;

    Timer pollTimer_;
    quint64 generation_ = 0;
    int pollCount_ = 0;
    bool inFlight_ = false;
    bool reconcilePending_ = false;
    qint64 lastRunSequence_ = 0;
    std::map<std::string, qint64> routeRevisions_;
};

// The incoming listing merged over the shown receipts; throws protocolViolation on a receipt of
// another run, an operation listed twice, a revision lower than shown, the same revision with
// other bytes, or a shown receipt missing. The result keeps the node agent's order.
QList<ExecutionRouteReceiptView> acceptExecutionRoutes(const ExecutionRouteAuthority& authority,
    const QList<ExecutionRouteReceiptView>& shown, const QList<ExecutionRouteReceiptView>& incoming);

}  // namespace tolvane
