#pragma once

// The remote control of the fake node agent's demo: a phone that is online, a tablet last seen a
// day ago and a revoked browser. A pairing is answered with the draft's own code and an expiry ten
// minutes on; revoking marks the device revoked for as long as the demo runs.
//
//   DemoRemoteControl remote;
//   remote.addTo(server);   // before server.start()

#include "testing/fake_llm/fake_remote_control_service.h"

#include <mutex>
#include <vector>

namespace tolvane::test {

class FakeNodeAgentServer;

class DemoRemoteControl {
public:
    DemoRemoteControl();

    void addTo(FakeNodeAgentServer& server);

    FakeRemoteControlService service;

private:
    std::mutex mutex_;
    std::vector<llm::RemoteDevice> devices_;
    int pairings_ = 0;
};

} // namespace tolvane::test
