#pragma once

// The skills of the fake node agent's demo: a built-in role, a domain skill that needs a secret,
// a workflow skill whose web search comes from an MCP market entry not installed yet (installable
// from the skill picker), a coding skill with a ready tool, and a community repository that syncs
// at once. An install marks the dependency available for as long as the demo runs.
//
//   DemoSkills skills;
//   skills.addTo(server);   // before server.start()

#include "testing/fake_llm/fake_skill_service.h"

#include <atomic>

namespace tolvane::test {

class FakeNodeAgentServer;

class DemoSkills {
public:
    DemoSkills();

    void addTo(FakeNodeAgentServer& server);

    FakeSkillService service;

private:
    llm::SkillDependencyInspection researcherReport() const;

    std::atomic<bool> searchInstalled_ = false;
};

} // namespace tolvane::test
