#pragma once

// Repairs the local service: inspect, start it when it is stopped (up to three start requests),
// else wait for it, then reconnect.
//
//   container.read(runtimeRepairProvider).repair();            // ignored while busy
//
// States: idle → checking → (starting | waiting) → connecting → recovered, or failed. Failures
// of the gateway never reach the caller; they end in the state machine and the log.

#include "core/startup/recovery/runtime_repair_gateway.h"
#include "core/startup/recovery/runtime_repair_state.h"
#include "core/state/notifier.h"

#include <functional>
#include <memory>

namespace tolvane {

class RuntimeRepairController : public Notifier<RuntimeRepairState> {
    Q_OBJECT
public:
    static constexpr int kMaxStarts = 3;

    using GatewayReader = std::function<std::shared_ptr<RuntimeRepairGateway>()>;

    // `onRecovered` asks the storage set-up gate to read its status again.
    RuntimeRepairController(GatewayReader readGateway, std::function<void()> onRecovered);

    QCoro::Task<void> repair();
    void dismissAdvice();

private:
    GatewayReader readGateway_;
    std::function<void()> onRecovered_;
};

}  // namespace tolvane
