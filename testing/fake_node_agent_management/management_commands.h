#pragma once

// The node agent's management sub-commands as the fake plays them, against the files under
// $BRIVANTA_HOME (see fake_agent_home.h; fault modes in fake_faults.h):
//
//   int main(int argc, char** argv) {
//       const QStringList arguments = ...;
//       if (isFakeManagementCommand(arguments)) return runFakeManagementCommand(arguments);
//       return runFakeIdleAgent();            // or serve gRPC, after writeFakeAgentRuntimeFiles()
//   }
//
// "service status|install --executable P|start|stop|uninstall", "process status|stop" (the
// record on standard input) and "-version" (FAKE_NODE_AGENT_VERSION, default 1.0.0). Every command
// appends its words to <home>/fake_node_agent/commands.log, so tests see what the app ran.

#include <QString>
#include <QStringList>

namespace tolvane::testing {

bool isFakeManagementCommand(const QStringList& arguments);
int runFakeManagementCommand(const QStringList& arguments);

// Writes this process's record to the pid file and `port` to the port file; returns the
// record's instance.
QString writeFakeAgentRuntimeFiles(int port);
// Removes both files when the pid file still names `instance`.
void removeFakeAgentRuntimeFiles(const QString& instance);

// The agent without a network: writes its runtime files (port FAKE_NODE_AGENT_PORT, default
// 65000), waits for SIGTERM or SIGINT, removes them and exits 0.
int runFakeIdleAgent();

}  // namespace tolvane::testing
