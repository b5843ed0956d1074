#pragma once

// Holds the update state for the whole application and drives the update service: an automatic
// check at start-up and every 3 hours, the user's checks, and one installation at a time.
//
//   auto& controller = container.read(clientUpdateControllerProvider);
//   launchGuarded(controller.check());
//   const bool installed = co_await controller.install(controller.state().checks.front());
//
// Nothing is published once the controller is destroyed; running work then ends quietly.

#include "core/async/timer.h"
#include "core/client_update/client_update_operations.h"
#include "core/client_update/client_update_state.h"
#include "core/state/notifier.h"

#include <QCoro/QCoroTask>

#include <memory>

namespace tolvane {

class ClientUpdateController : public Notifier<ClientUpdateState> {
    Q_OBJECT

public:
    static constexpr qint64 kCheckIntervalMs = 10'800'000;  // 3 hours
    static constexpr qint64 kUpdaterMissingRetryMs = 30'000;

    explicit ClientUpdateController(std::shared_ptr<ClientUpdateOperations> service);
    ~ClientUpdateController() override;

    QCoro::Task<void> check();
    // True when the installation finished (or found nothing to install).
    QCoro::Task<bool> install(ComponentUpdateCheckPtr offered);

private:
    void armAutomaticCheck(qint64 delayMs);
    QCoro::Task<void> automaticCheck();
    void report(const ClientUpdateState& before, ClientComponent component, const UpdateProgress& progress);

    std::shared_ptr<ClientUpdateOperations> m_service;
    Timer m_automaticCheck;
};

}  // namespace tolvane
