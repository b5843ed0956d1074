#pragma once

// The voice workbench's demo for the fake node agent: two projects with chapters, lines and roles,
// a speech model, and one LAN consent request waiting for the demo profile's personal space.
//
//   DemoVoiceProduction voiceProduction("profile-1", 1, "personal", 1);
//   voiceProduction.addTo(server);

#include "testing/fake_node_agent/fake_node_agent_server.h"
#include "testing/fake_voice_production/fake_voice_production_services.h"

#include <QtGlobal>

#include <string>

namespace tolvane::test {

struct DemoVoiceProduction {
    DemoVoiceProduction(const std::string& profileId, quint64 profileGeneration, const std::string& spaceId,
        quint64 spaceRevision);

    void addTo(FakeNodeAgentServer& server);

    FakeVoiceProductionProjectService projects;
    FakeVoiceProductionEditorService editor;
    FakeVoiceProductionSynthesisService synthesis;
};

} // namespace tolvane::test
