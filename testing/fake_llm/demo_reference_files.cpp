/*
 * Plays two kinds of file download and remembers enough to tell later where a file was saved. A
 * peer download follows a script that stops at an approval gate until a decision arrives, and each
 * decision prepares the script for the next download. A LAN download writes its file directly and
 * records the copy. resolve() searches both sources for a local path, and mutex_ guards the
 * current gate and the LAN copies.
 */
#include "testing/fake_llm/demo_reference_files.h"

#include "testing/fake_llm/demo_support_cases.h"
#include "testing/fake_llm/sample_transfer_records.h"

#include "testing/fake_node_agent/fake_node_agent_server.h"

#include <filesystem>
#include <fstream>

namespace tolvane::test {

namespace llm = brivanta::facade::llm;

namespace {

constexpr const char* kDemoPeerFile = "Quelta demo report\n";
constexpr const char* kDemoLanFile = "tier,price\nbasic,100\nplus,200\npro,400\n";

// Takes the event by value, so the caller's event is unchanged and calls can be nested while a
// script is built. The amount is written as both reserved and charged, whichever kind is given.
lan::P2PFileDownloadEvent withBilling(lan::P2PFileDownloadEvent event, lan::P2PFileDownloadBillingNoticeKind kind,
    std::int64_t amount)
{
    event.mutable_billing()->set_kind(kind);
    event.mutable_billing()->mutable_billing_result()->set_reserved_amount(amount);
    event.mutable_billing()->mutable_billing_result()->set_charged_amount(amount);
    return event;
}

} // namespace

DemoReferenceFiles::DemoReferenceFiles()
{
    // Comes first because it creates the gate that the approval callback below opens.
    scriptDownloads();
    p2p.setFileContents(kDemoPeerFile);
    // The network settings' transfer audit and download approval policy.
    serveSampleTransferRecords(p2p);
    // The callback captures this, so the object must stay at the same address for as long as
    // decisions can arrive.
    p2p.decideApproval.answerWith([this](const lan::DecideDownloadApprovalRequest& request,
                                      lan::DecideDownloadApprovalResponse* reply) {
        {
            // Opens the gate of the current script. The block ends before scriptDownloads() runs,
            // since that function locks mutex_ again.
            std::lock_guard lock(mutex_);
            decided_->open();
        }
        // Installs a script with a new gate, so that the next download waits for its own decision.
        scriptDownloads();
        reply->mutable_record()->set_approval_id(request.approval_id());
        reply->mutable_record()->set_transfer_id(request.transfer_id());
        reply->mutable_record()->set_decision(request.decision());
        return grpc::Status::OK;
    });
    serveDemoSupportCases(support);
}

void DemoReferenceFiles::scriptDownloads()
{
    // The size is taken from the text that is served, so the progress figures follow it: the
    // report has 19 bytes, and the transferring event shows 9 of 19.
    const std::int64_t size = static_cast<std::int64_t>(std::string(kDemoPeerFile).size());
    auto approval = FakeP2PFileService::awaitingApproval("demo-approval",
        lan::CROSS_BORDER_DECISION_REQUIRE_MANUAL_APPROVAL);
    approval.mutable_approval_request()->set_expected_size_bytes(size);
    auto completed = FakeP2PFileService::event(lan::P2P_FILE_DOWNLOAD_PHASE_COMPLETED, size, size);
    // The same peer id is listed as the provider of the peer file in demoCitedFilesEvent().
    completed.add_reportable_provider_peer_ids("demo-peer-x");
    // Shared ownership, because the script waits on the gate while decided_ keeps it for the
    // approval callback. It is stored before the script is installed, so a download cannot reach a
    // gate that the callback does not know.
    auto gate = std::make_shared<ReplyGate>();
    {
        std::lock_guard lock(mutex_);
        decided_ = gate;
    }
    // Every download asks for approval once, then completes after the charge.
    p2p.downloads.setFallback(StreamScript<lan::P2PFileDownloadEvent>()
                                  .message(withBilling(FakeP2PFileService::event(lan::P2P_FILE_DOWNLOAD_PHASE_STARTING),
                                      lan::P2P_FILE_DOWNLOAD_BILLING_NOTICE_KIND_RESERVED, 20))
                                  .message(approval)
                                  .waitFor(gate)
                                  .message(withBilling(
                                      FakeP2PFileService::event(lan::P2P_FILE_DOWNLOAD_PHASE_TRANSFERRING, size / 2, size),
                                      lan::P2P_FILE_DOWNLOAD_BILLING_NOTICE_KIND_CHARGED_ONCE, 20))
                                  .message(completed));
}

void DemoReferenceFiles::addTo(FakeNodeAgentServer& server)
{
    server.addService(&p2p);
    server.addService(&support);
}

grpc::Status DemoReferenceFiles::resolve(const llm::ResolveThreadReferenceFileRequest& request,
    llm::ResolveThreadReferenceFileResponse* response)
{
    // Success means that the lookup ran. When no copy is found, the local path stays unset.
    response->set_success(true);
    // Message id and file name must both match, because either can recur with a different partner.
    // The path must also exist on disk now, so a copy the user has deleted is no longer reported.
    const auto matches = [&](const std::string& messageId, const std::string& fileName, const std::string& path) {
        return messageId == request.message_id() && fileName == request.file().file_name() && !path.empty()
            && std::filesystem::exists(path);
    };
    // The loop does not stop at a match, so a later download of the same file overrides an earlier
    // one. LAN copies are searched afterwards and override both.
    for (const auto& sent : p2p.downloadRequests()) {
        const auto& reference = sent.chat_reference();
        if (matches(reference.message_id(), reference.file().file_name(), sent.destination_path()))
            response->set_local_path(sent.destination_path());
    }
    std::lock_guard lock(mutex_);
    for (const auto& copy : lanCopies_) {
        if (matches(copy.messageId, copy.fileName, copy.path))
            response->set_local_path(copy.path);
    }
    return grpc::Status::OK;
}

grpc::Status DemoReferenceFiles::downloadLan(grpc::ServerContext* context,
    const llm::DownloadThreadLANReferenceFileRequest& request,
    grpc::ServerWriter<llm::ThreadReferenceFileDownloadEvent>* writer)
{
    const std::string contents = kDemoLanFile;
    // The contents have 38 bytes, so the first event reports 19 of 38.
    const auto size = static_cast<std::int64_t>(contents.size());
    llm::ThreadReferenceFileDownloadEvent transferring;
    transferring.set_phase(llm::THREAD_REFERENCE_FILE_DOWNLOAD_PHASE_TRANSFERRING);
    transferring.set_downloaded_bytes(size / 2);
    transferring.set_size_bytes(size);
    transferring.set_destination_path(request.destination_path());
    // Checked before the disk is touched: if the client has gone, no file is created and no copy
    // is recorded.
    if (context->IsCancelled() || !writer->Write(transferring))
        return grpc::Status::CANCELLED;
    {
        // The inner scope closes the stream, which flushes the file before completion is
        // announced. Binary mode keeps the line ends as they are, so the size on disk equals the
        // reported size, and an existing file is overwritten.
        std::ofstream file(request.destination_path(), std::ios::binary | std::ios::trunc);
        file << contents;
    }
    {
        // Recorded before the completed event is sent, so a client that resolves the file as soon
        // as it sees that event finds the copy.
        std::lock_guard lock(mutex_);
        lanCopies_.push_back({request.message_id(), request.file().file_name(), request.destination_path()});
    }
    // Copying the first event carries the total size and destination over, so only the phase and
    // the byte count change.
    llm::ThreadReferenceFileDownloadEvent completed = transferring;
    completed.set_phase(llm::THREAD_REFERENCE_FILE_DOWNLOAD_PHASE_COMPLETED);
    completed.set_downloaded_bytes(size);
    writer->Write(completed);
    return grpc::Status::OK;
}

// Makes a retrieval result with two citations, one for each kind of download: the first file has a
// LAN source, the second a remote one with routes. The nested pointers all refer to parts of the
// event, which is returned by value.
llm::RunEvent demoCitedFilesEvent()
{
    llm::RunEvent event;
    event.set_type(llm::RUN_EVENT_TYPE_RAG_UPDATED);
    event.set_stream_phase(llm::STREAM_PHASE_RAG_DONE);
    auto* rag = event.mutable_rag_result();
    rag->set_took_ms(210);
    rag->add_knowledge_base_ids("demo-kb-lan");

    auto* lanCited = rag->add_references();
    lanCited->set_document_id("demo-doc-lan");
    lanCited->set_chunk_id("demo-chunk-lan");
    lanCited->set_citation_id("1");
    lanCited->set_title("局域网报价单");
    lanCited->set_content("局域网同事共享的报价单，列出了演示项目的三档报价。");
    lanCited->set_score(0.86f);
    auto* lanFile = lanCited->mutable_file();
    lanFile->set_file_name("报价单.xlsx");
    lanFile->mutable_lan()->set_peer_node_id("demo-peer-lan");
    // Repeats the knowledge base id listed on the result above; the two strings have to stay
    // equal.
    lanFile->mutable_lan()->set_knowledge_base_id("demo-kb-lan");
    lanFile->mutable_lan()->set_file_record_id("demo-record-1");
    // A filler of 32 equal bytes, which is the length of a raw SHA-256 digest.
    lanFile->mutable_lan()->set_execution_identity_sha256(std::string(32, '\x21'));

    auto* peerCited = rag->add_references();
    peerCited->set_document_id("demo-doc-peer");
    peerCited->set_chunk_id("demo-chunk-peer");
    peerCited->set_citation_id("2");
    peerCited->set_title("共享网络研究报告");
    peerCited->set_content("共享网络上一份公开研究报告的摘要。");
    peerCited->set_score(0.74f);
    auto* peerFile = peerCited->mutable_file();
    peerFile->set_file_name("研究报告.txt");
    peerFile->set_space_id("demo-space");
    peerFile->add_provider_peer_ids("demo-peer-x");
    // The two route ids differ only in the byte that fills their 32-byte digests, which is enough
    // to tell the knowledge base route from the file content route.
    auto* routes = peerFile->mutable_remote();
    routes->mutable_knowledge_base_route_id()->set_algorithm_version(1);
    routes->mutable_knowledge_base_route_id()->set_key_epoch(1);
    routes->mutable_knowledge_base_route_id()->set_digest(std::string(32, '\x31'));
    routes->mutable_file_content_route_id()->set_algorithm_version(1);
    routes->mutable_file_content_route_id()->set_key_epoch(1);
    routes->mutable_file_content_route_id()->set_digest(std::string(32, '\x32'));
    return event;
}

} // namespace tolvane::test
