#pragma once

// The classified failure of a node-agent installation: which step failed, whether it timed out,
// and whether the node agent could not be started again afterwards. Screens show only its
// translated message key, its diagnostic id and the recovery line; the cause goes to the log.
//
//   throw NodeUpdateFailure::from(NodeUpdateStep::applying, error);     // BV-2022 or BV-2023
//   failure.messageKey();   // "settings.update.node_applying_failed"

#include <QString>

#include <exception>
#include <stdexcept>

namespace tolvane {

enum class NodeUpdateStep { stopping = 0, applying = 1, restarting = 2 };

QString nodeUpdateStepName(NodeUpdateStep step);

class NodeUpdateFailure : public std::runtime_error {
public:
    NodeUpdateFailure(NodeUpdateStep step, bool timeout, bool recoveryFailed);

    // `timeout` is set exactly when `error` is a time-out (TimeoutError or BoundedProcessTimeout).
    static NodeUpdateFailure from(NodeUpdateStep step, const std::exception_ptr& error, bool recoveryFailed = false);
    static bool isTimeout(const std::exception_ptr& error);

    NodeUpdateStep step() const { return m_step; }
    bool timeout() const { return m_timeout; }
    bool recoveryFailed() const { return m_recoveryFailed; }

    QString messageKey() const;
    QString diagnosticId() const;

    bool operator==(const NodeUpdateFailure& other) const
    {
        return m_step == other.m_step && m_timeout == other.m_timeout && m_recoveryFailed == other.m_recoveryFailed;
    }

private:
    NodeUpdateStep m_step;
    bool m_timeout;
    bool m_recoveryFailed;
};

}  // namespace tolvane
