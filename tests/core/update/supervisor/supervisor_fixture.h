#pragma once

// A temp BRIVANTA_HOME with the fake node agent installed as the node agent, and a supervisor on
// it whose readiness wait only checks the record and the port file (the health proof is the
// connection's, tested there). Management commands run as real processes.

#include "core/async/clock.h"
#include "core/async/delay.h"
#include "core/async/timeout_error.h"
#include "core/update/component_paths.h"
#include "core/update/process/node_agent_supervisor.h"
#include "testing/coro/wait_for_task.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "../qstring_printer.h"

#include <chrono>
#include <csignal>
#include <vector>

namespace tolvane::testing {

class SupervisorFixture : public ::testing::Test {
protected:
    SupervisorFixture();
    ~SupervisorFixture() override;

    QString home() const { return m_home.path(); }
    QString path(const QString& relative) const { return m_home.filePath(relative); }
    ComponentPaths componentPaths() const;
    NodeAgentSupervisor& supervisor() { return *m_supervisor; }

    // Copies the fake into the installed (and, when asked, shipped) node-agent place.
    void installFakeAgent();
    void shipFakeAgent();
    void removeInstalledAgent();

    // A mode word for the fake's command ("service-status", "process-stop", ...).
    void setFault(const QString& command, const QString& mode);
    QStringList commandLog() const;
    void clearCommandLog();
    void setProcessMode(bool on);

    // The pid in the node agent's pid file, 0 without one.
    qint64 recordedPid() const;
    qint64 servicePid() const;
    // Starts the fake agent as a leftover process-mode instance and waits for its record.
    qint64 startLeftoverAgent();
    bool waitUntilGone(qint64 pid) const;

    template <typename T>
    T run(QCoro::Task<T> task)
    {
        return waitForTask(std::move(task));
    }

    // The timeouts the supervisor asked the readiness wait for.
    std::vector<std::chrono::milliseconds> readinessWaits;

private:
    QTemporaryDir m_home;
    QByteArray m_previousHome;
    std::unique_ptr<NodeAgentSupervisor> m_supervisor;
};

bool isProcessAlive(qint64 pid);
// The pid a fake wrote to `file`, 0 without one.
qint64 readFakePid(const QString& file);

}  // namespace tolvane::testing
