#pragma once

#include "core/update/process/local_runtime_repair_gateway.h"

#include <QCoro/QCoroTask>

namespace tolvane {

// What the repair controller may do with the node agent; the supervisor's repair gateway is the
// production implementation (see LocalRuntimeRepairGatewayAdapter).
class RuntimeRepairGateway {
public:
    virtual ~RuntimeRepairGateway() = default;
    // Whether the node agent runs, or a start of it is under way.
    virtual QCoro::Task<RuntimePresence> inspect() = 0;
    // Completes when the supervisor's start has finished.
    virtual QCoro::Task<void> start() = 0;
    // Completes when a start under way has finished or the node agent is ready (at most 60 s).
    virtual QCoro::Task<void> wait() = 0;
    // True when the connection is up, after a reconnect if it was not.
    virtual QCoro::Task<bool> connect() = 0;
};

class LocalRuntimeRepairGatewayAdapter final : public RuntimeRepairGateway {
public:
    explicit LocalRuntimeRepairGatewayAdapter(LocalRuntimeRepairGateway gateway)
        : gateway_(std::move(gateway))
    {
    }

    QCoro::Task<RuntimePresence> inspect() override { return gateway_.inspect(); }
    QCoro::Task<void> start() override { return gateway_.start(); }
    QCoro::Task<void> wait() override { return gateway_.wait(); }
    QCoro::Task<bool> connect() override { return gateway_.connect(); }

private:
    LocalRuntimeRepairGateway gateway_;
};

}  // namespace tolvane
