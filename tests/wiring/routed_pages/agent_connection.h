#pragma once

// The fake node agent as a process, for the walks that want the service up: made before the app's
// scope, so the pages meet it as they meet the installed node agent.

#include "core/connection/recovery/node_agent_connector.h"
#include "core/file/paths/app_dir.h"
#include "core/file/paths/native_paths.h"
#include "core/update/component_paths.h"

#include "testing/coro/wait_for_task.h"
#include "testing/fake_node_agent_exe/fake_node_agent_process.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace tolvane::test {

// The fake node agent as the app meets it: its process serving under a home of the test, its
// management command where the installed node agent would be, and the app's connector connected.
struct AgentConnection {
    AgentConnection()
    {
        qputenv("BRIVANTA_HOME", home.path().toUtf8());
        // The walk abandons a run on every tool page: the fake writes stand-in media for them
        // rather than converting for real, which went on taking the machine after the pages left
        // and held the next pages' calls past the wait.
        qputenv("FAKE_NODE_AGENT_MEDIA", "stand-in");
        AppDir::setPaths(*NativePaths::fromHomeOverride(home.path()));
        const QString installed = ComponentPaths::current().nodeAgentPath();
        QDir().mkpath(QFileInfo(installed).absolutePath());
        linked = QFile::link(FakeNodeAgentProcess::executablePath(), installed);
        started = agent.start();
        if (started) {
            // The connector is the process's one: a fixture that ran before in this process left
            // it initialized and holding that fixture's agent, gone now. Until its heartbeat told
            // it so, the calls went to the gone agent and the watches tried it again and again,
            // each try a call the walks waited for. It connects again, to this fixture's agent.
            static bool initializedBefore = false;
            NodeAgentConnector& connector = NodeAgentConnector::instance();
            if (initializedBefore) {
                tolvane::testing::waitForTask(connector.reconnect());
            } else {
                tolvane::testing::waitForTask(connector.initialize());
                initializedBefore = true;
            }
        }
    }
    ~AgentConnection()
    {
        agent.stop();
        AppDir::resetForTesting();
        qunsetenv("BRIVANTA_HOME");
        qunsetenv("FAKE_NODE_AGENT_MEDIA");
    }

    QTemporaryDir home;
    FakeNodeAgentProcess agent{home.path()};
    bool linked = false;
    bool started = false;
};

}  // namespace tolvane::test
