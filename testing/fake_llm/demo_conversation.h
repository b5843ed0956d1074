#pragma once

// The conversation demo of the fake node agent: one usable model provider, one project with its
// thread, and runs that stream the demo answer through a dropped connection and a sequence gap;
// regenerating and rating work on what the runs left in the thread.
//
//   DemoConversation demo(std::chrono::milliseconds(60));
//   demo.addTo(server);            // before server.start()

#include "testing/fake_llm/demo_conversation_store.h"
#include "testing/fake_llm/demo_run_service.h"
#include "testing/fake_llm/demo_thread_service.h"
#include "testing/fake_llm/fake_project_service.h"
#include "testing/fake_llm/fake_provider_model_service.h"

#include <chrono>

namespace tolvane::test {

class FakeNodeAgentServer;

class DemoConversation {
public:
    // `eventInterval` paces the streamed events (0 streams them at once).
    explicit DemoConversation(std::chrono::milliseconds eventInterval);

    void addTo(FakeNodeAgentServer& server);

    DemoConversationStore store;
    DemoRunService runs;
    DemoThreadService threads;
    FakeProjectService projects;
    FakeProviderModelService providers;
};

} // namespace tolvane::test
