#pragma once

// The fake's background service: installing it starts the agent executable in a session of its
// own (standard streams on /dev/null, so the management command's pipes close at once), and
// its state lives in marker files under the home.

#include "testing/fake_node_agent_management/fake_agent_home.h"

namespace tolvane::testing {

struct FakeServiceState {
    bool installed = false;
    bool running = false;
};

FakeServiceState fakeServiceState(const FakeAgentHome& home);
// Starts the installed executable unless the service's agent already runs.
bool startFakeService(const FakeAgentHome& home);
// Ends the service's agent and waits up to 5 s for it to go.
void stopFakeService(const FakeAgentHome& home);

// Sends SIGTERM and waits up to 5 s for the process to end.
void terminateFakeProcess(qint64 pid);

}  // namespace tolvane::testing
