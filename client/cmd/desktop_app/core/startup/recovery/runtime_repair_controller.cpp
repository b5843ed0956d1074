/*
 * Repairs the connection to the local service in rounds of inspecting, starting or waiting, and
 * connecting. repair() publishes a state before each of these steps so that listeners can follow
 * it, and ends in recovered or failed. The attempt count and the started flag live in the
 * coroutine and carry over between rounds. After each await it checks that the controller still
 * exists before using members.
 */
#include "core/startup/recovery/runtime_repair_controller.h"

#include "core/log/tagged_logger.h"

#include <QPointer>

#include <stdexcept>

namespace tolvane {

namespace {

const TaggedLogger& logger()
{
    static const TaggedLogger instance(QStringLiteral("RuntimeRepair"));
    return instance;
}

}  // namespace

const char* runtimeRepairPhaseName(RuntimeRepairPhase phase)
{
    switch (phase) {
    case RuntimeRepairPhase::idle: return "idle";
    case RuntimeRepairPhase::checking: return "checking";
    case RuntimeRepairPhase::waiting: return "waiting";
    case RuntimeRepairPhase::starting: return "starting";
    case RuntimeRepairPhase::connecting: return "connecting";
    case RuntimeRepairPhase::failed: return "failed";
    case RuntimeRepairPhase::recovered: return "recovered";
    }
    // Reached only by a value outside the enum. With no default case, compilers can warn when a
    // new phase lacks a name.
    return "idle";
}

RuntimeRepairController::RuntimeRepairController(GatewayReader readGateway,
                                                 std::function<void()> onRecovered)
    : readGateway_(std::move(readGateway)), onRecovered_(std::move(onRecovered))
{
}

void RuntimeRepairController::dismissAdvice()
{
    // Changes a copy of the state, so the phase and attempt count survive the dismissal.
    RuntimeRepairState next = state();
    next.backgroundAdvice = false;
    setState(next);
}

QCoro::Task<void> RuntimeRepairController::repair()
{
    if (state().isBusy()) {
        co_return;
    }
    // Published before the first await, so that a second call finds the repair already under way.
    // It also clears advice left from an earlier repair.
    setState({RuntimeRepairPhase::checking, 0, false});
    int attempts = 0;
    bool started = false;
    // Every step returns silently once the controller is gone (the page was left).
    QPointer<RuntimeRepairController> self(this);
    // Held by the coroutine itself, so the gateway outlives a controller destroyed during one of
    // its calls.
    std::shared_ptr<RuntimeRepairGateway> gateway;
    try {
        gateway = readGateway_();
    } catch (const std::exception& error) {
        logger().e(QStringLiteral("本机服务修复失败，第 0 次启动"), {.error = error});
        setState({RuntimeRepairPhase::failed, 0, false});
        co_return;
    }
    while (true) {
        bool lastSaidStopped = false;
        std::optional<LogError> failure;
        try {
            const RuntimePresence presence = co_await gateway->inspect();
            if (!self) {
                co_return;
            }
            lastSaidStopped = presence == RuntimePresence::stopped;
            if (lastSaidStopped) {
                ++attempts;
                // Stays set across rounds: if start 1 does not connect but a later round only
                // waits and then connects, the recovered state still carries the advice.
                started = true;
                setState({RuntimeRepairPhase::starting, attempts, false});
                co_await gateway->start();
            } else {
                setState({RuntimeRepairPhase::waiting, attempts, false});
                co_await gateway->wait();
            }
            if (!self) {
                co_return;
            }
            setState({RuntimeRepairPhase::connecting, attempts, false});
            const bool connected = co_await gateway->connect();
            if (!self) {
                co_return;
            }
            if (!connected) {
                // Throwing sends a refused connection down the same log-and-retry path as a failed
                // call.
                throw std::logic_error("本机服务认证连接失败");
            }
            setState({RuntimeRepairPhase::recovered, attempts, started});
            if (onRecovered_) {
                onRecovered_();
            }
            co_return;
        } catch (const std::exception& error) {
            failure = LogError(error);
        } catch (...) {
            failure = LogError(std::current_exception());
        }
        // The awaited call may also have thrown after the controller was destroyed.
        if (!self) {
            co_return;
        }
        logger().e(QStringLiteral("本机服务修复失败，第 %1 次启动").arg(attempts), {.error = failure});
        // A failed start, or a failed connection after a start, is tried again; a failed
        // inspection or wait ends the repair at once.
        if (lastSaidStopped && attempts < kMaxStarts) {
            continue;
        }
        setState({RuntimeRepairPhase::failed, attempts, false});
        co_return;
    }
}

}  // namespace tolvane
