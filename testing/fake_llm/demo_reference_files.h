#pragma once

// The cited-file demo of the fake node agent: a RAG result whose references name a file of a LAN
// peer's knowledge base and a file reached through the peer network, a P2P file service whose
// downloads go through a billing notice and an approval request before the file is written where
// the user chose, and a support service that accepts file reports.
//
//   DemoReferenceFiles referenceFiles;
//   referenceFiles.addTo(server);                      // before server.start()
//   events.push_back(demoCitedFilesEvent());           // in the demo answer

#include "testing/fake_llm/fake_p2p_file_service.h"
#include "testing/fake_llm/fake_support_service.h"

#include "brivanta/facade/llm/runs.pb.h"

namespace tolvane::test {

class FakeNodeAgentServer;

class DemoReferenceFiles {
public:
    DemoReferenceFiles();

    void addTo(FakeNodeAgentServer& server);

    FakeP2PFileService p2p;
    FakeSupportService support;
};

// A RAG_UPDATED event citing a LAN file and a peer file; sequence and ids are set by the script.
brivanta::facade::llm::RunEvent demoCitedFilesEvent();

} // namespace tolvane::test
