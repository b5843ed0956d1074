#pragma once

// Puts the demo's plug-ins on the fake node agent's plug-in fakes: speech recognition running,
// speech synthesis and text recognition stopped (the latter with a version to roll back to), a
// market of four with a vision plug-in whose plan carries GPU runtime terms, and installs,
// upgrades, starts, stops and restarts that succeed.
//
//   FakeNodeAgentServices services(machineId);
//   services.installDefaults();
//   installSamplePlugins(services);

#include "testing/fake_services/fake_node_agent_services.h"

namespace tolvane::test {

void installSamplePlugins(FakeNodeAgentServices& services);

} // namespace tolvane::test
