#include "core/client_update/node_update_failure.h"

#include "core/async/timeout_error.h"
#include "core/process/bounded_process.h"

namespace tolvane {

namespace {

constexpr int kFirstDiagnosticNumber = 2020;

}  // namespace

QString nodeUpdateStepName(NodeUpdateStep step)
{
    switch (step) {
    case NodeUpdateStep::stopping:
        return QStringLiteral("stopping");
    case NodeUpdateStep::applying:
        return QStringLiteral("applying");
    case NodeUpdateStep::restarting:
        break;
    }
    return QStringLiteral("restarting");
}

NodeUpdateFailure::NodeUpdateFailure(NodeUpdateStep step, bool timeout, bool recoveryFailed)
    : std::runtime_error("本地服务更新失败"), m_step(step), m_timeout(timeout), m_recoveryFailed(recoveryFailed)
{
}

bool NodeUpdateFailure::isTimeout(const std::exception_ptr& error)
{
    try {
        std::rethrow_exception(error);
    } catch (const TimeoutError&) {
        return true;
    } catch (const BoundedProcessTimeout&) {
        return true;
    } catch (...) {
        return false;
    }
}

NodeUpdateFailure NodeUpdateFailure::from(NodeUpdateStep step, const std::exception_ptr& error, bool recoveryFailed)
{
    return NodeUpdateFailure(step, error && isTimeout(error), recoveryFailed);
}

QString NodeUpdateFailure::messageKey() const
{
    return QStringLiteral("settings.update.node_") + nodeUpdateStepName(m_step) +
           (m_timeout ? QStringLiteral("_timeout") : QStringLiteral("_failed"));
}

QString NodeUpdateFailure::diagnosticId() const
{
    const int number = kFirstDiagnosticNumber + 2 * static_cast<int>(m_step) + (m_timeout ? 1 : 0);
    return QStringLiteral("BV-") + QString::number(number);
}

}  // namespace tolvane
