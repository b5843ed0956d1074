#pragma once

// What the fake-node-agent executable serves of the knowledge facade for the knowledge screens:
// two knowledge bases with files that a user creates, edits and deletes, the file pool (searched,
// filtered and deleted from), a file's detail and chunks, no conflicts, the visual index switched
// off until a save, a document type catalogue, import limits and consent not needed. Everything
// is read from one store (demo_knowledge_store.h): an import takes the files it names into the
// base, which lists them while they are processed one `progressStep` each and then as indexed,
// and the import's progress is those files' states; a batch of the handbook is still under way
// at the start.

#include "testing/fake_knowledge/demo_knowledge_store.h"
#include "testing/fake_knowledge/fake_knowledge_admin_service.h"
#include "testing/fake_knowledge/fake_knowledge_constants_service.h"
#include "testing/fake_knowledge/fake_knowledge_ingest_service.h"
#include "testing/fake_knowledge/fake_knowledge_visual_service.h"
#include "testing/fake_knowledge/fake_knowledge_watch_service.h"

#include <chrono>
#include <memory>

namespace tolvane::test {

// The built-in image-text model the sample's visual configuration names.
kb::VisualSpaceIdentity builtinVisualModel();

// Each knowledge base's visual index as last saved, read back by every later call: before any
// save a base has `enabledAtFirst` (under revision "1" when on); a save is taken as asked, bound
// to `model`, under a new revision. Replaces what `visual` answered for both calls.
void serveKeptVisualConfigurations(FakeKnowledgeVisualService& visual, bool enabledAtFirst, kb::VisualSpaceIdentity model);

struct SampleKnowledgeAgent {
    // `progressStep` paces the sample batch; tests take 0.
    explicit SampleKnowledgeAgent(std::chrono::milliseconds progressStep = std::chrono::milliseconds(1500));

    std::shared_ptr<DemoKnowledgeStore> store;
    FakeKnowledgeAdminService admin;
    FakeKnowledgeConstantsService constants;
    FakeKnowledgeIngestService ingest;
    FakeKnowledgeWatchService watch;
    FakeKnowledgeVisualService visual;
};

} // namespace tolvane::test
