/*
 * Adapts the supervisor's argument order to that of waitForLocalReadiness, moves both callables on
 * and returns its task directly, without a coroutine here.
 */
#include "core/update/wiring/production_readiness_wait.h"

#include "core/connection/security/local_readiness.h"

namespace tolvane {

QCoro::Task<void> waitForLocalNodeAgent(const ComponentPaths& paths, NodeProcessRecordReader readRecord,
                                        NodeProcessLivenessTest isAlive, std::chrono::milliseconds timeout)
{
    return waitForLocalReadiness(std::move(isAlive), paths, std::move(readRecord), timeout);
}

}  // namespace tolvane
