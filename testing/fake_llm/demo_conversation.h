#pragma once

// The conversation demo of the fake node agent: one usable model provider, three projects whose
// tasks include pinned, archived and deleted ones (one of them purges only partly at first), and
// runs in every task, listed or new, that stream the demo answer (in the demo task through a
// dropped connection and a sequence gap) and wait for an approval when the question asks for one;
// regenerating and rating work on what the runs left in the thread. The answer cites a LAN file and a peer file
// that download through the peer network's approval, and its run leaves two files in a temporary folder
// of this process; the provider has a model catalogue; two MCP servers, a market and
// skills with dependencies are configured, and three devices are paired for remote control.
// Projects are created (the AI workspace guide's first step, with the folder chosen), changed and
// deleted as asked, and the voice assistant gets its own project the first time it asks; project
// updates keep what they change, so the chat settings and the pickers' choices stay;
// compacting a thread leaves a checkpoint, the host offers one configured permission profile, and
// the project inboxes and memories are empty. A fourth, agent project has a task whose runs show
// their run workspace and wait for approval (demo_run_workspace.h). The hook settings find two
// handlers and one stored hook (demo_lifecycle_hooks.h).
//
//   DemoConversation demo(std::chrono::milliseconds(60));
//   demo.addTo(server);            // before server.start()

#include "testing/fake_llm/demo_conversation_store.h"
#include "testing/fake_llm/demo_files.h"
#include "testing/fake_llm/demo_lifecycle_hooks.h"
#include "testing/fake_llm/demo_mcp.h"
#include "testing/fake_llm/demo_skills.h"
#include "testing/fake_llm/demo_model_catalog.h"
#include "testing/fake_llm/demo_reference_files.h"
#include "testing/fake_llm/demo_remote_control.h"
#include "testing/fake_llm/demo_run_service.h"
#include "testing/fake_llm/demo_run_workspace.h"
#include "testing/fake_llm/demo_thread_service.h"
#include "testing/fake_llm/fake_permission_profile_service.h"
#include "testing/fake_llm/fake_project_inbox_service.h"
#include "testing/fake_llm/fake_project_service.h"
#include "testing/fake_llm/demo_provider_model_service.h"

#include <chrono>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>

namespace tolvane::test {

class FakeNodeAgentServer;

class DemoConversation {
public:
    // `eventInterval` paces the streamed events (0 streams them at once).
    explicit DemoConversation(std::chrono::milliseconds eventInterval);

    void addTo(FakeNodeAgentServer& server);
    // Keeps the runs, their events, the threads' messages and the approvals in files of `folder`,
    // read back by the next process that keeps them there (see DemoConversationStore::keepIn).
    void keepIn(const std::filesystem::path& folder);

    DemoConversationStore store;
    DemoRunWorkspace workspace{store};
    // Declared before the services that answer from them.
    DemoReferenceFiles referenceFiles;
    DemoModelCatalog modelCatalog;
    DemoRunFiles runFiles;
    DemoMcp mcp;
    DemoSkills skills;
    DemoRemoteControl remoteControl;
    DemoRunService runs;
    DemoThreadService threads;
    FakeProjectService projects;
    DemoProviderModelService providers;
    FakePermissionProfileService permissionProfiles;
    FakeProjectInboxService inbox;
    DemoLifecycleHooks hooks;

private:
    void seedThreads();
    void answerProjects();

    std::mutex projectsMutex_;
    std::map<std::string, llm::Project> projectsById_;
    std::vector<std::string> projectOrder_;
    int projectsCreated_ = 0;
};

} // namespace tolvane::test
