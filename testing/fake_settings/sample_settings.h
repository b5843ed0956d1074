#pragma once

// What the demo node agent answers for the settings sub-pages: two plug-in notice bundles whose
// documents read back with their digest, and a verified diagnostic bundle.

namespace tolvane::test {

struct FakeNodeAgentServices;

void installSampleSettings(FakeNodeAgentServices& services);

} // namespace tolvane::test
