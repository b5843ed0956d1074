/*
 * Plays scripted download streams and puts a real file on disk just before the completion event
 * goes out. DownloadFile logs the request, takes the file contents under the lock, and plays the
 * script through a wrapper around the gRPC writer. The static helpers build events for such
 * scripts.
 */
#include "testing/fake_llm/fake_p2p_file_service.h"

#include <fstream>

namespace tolvane::test {

namespace {

// Writes the file when the completion passes, as the node agent has it in place by then.
class FileWritingWriter {
public:
    // The inner writer is borrowed and must outlive this object.
    FileWritingWriter(grpc::ServerWriter<lan::P2PFileDownloadEvent>* inner, std::string destination,
        std::optional<std::string> contents)
        : inner_(inner), destination_(std::move(destination)), contents_(std::move(contents))
    {
    }

    bool Write(const lan::P2PFileDownloadEvent& event)
    {
        // Contents set to an empty string still produce an empty file; contents never set produce
        // none.
        if (event.phase() == lan::P2P_FILE_DOWNLOAD_PHASE_COMPLETED && contents_ && !destination_.empty()) {
            // The stream closes at the end of this block, so the data is flushed before the client
            // hears of the completion.
            std::ofstream file(destination_, std::ios::binary | std::ios::trunc);
            file << *contents_;
        }
        lan::P2PFileDownloadEvent sent = event;
        // A script needn't know the destination: the request's path is filled in unless the event
        // names its own.
        if (sent.destination_path().empty())
            sent.set_destination_path(destination_);
        return inner_->Write(sent);
    }

private:
    grpc::ServerWriter<lan::P2PFileDownloadEvent>* inner_;
    std::string destination_;
    std::optional<std::string> contents_;
};

} // namespace

void FakeP2PFileService::setFileContents(std::string contents)
{
    std::lock_guard lock(mutex_);
    contents_ = std::move(contents);
}

std::vector<lan::DownloadFileRequest> FakeP2PFileService::downloadRequests() const
{
    std::lock_guard lock(mutex_);
    return requests_;
}

grpc::Status FakeP2PFileService::DownloadFile(grpc::ServerContext* context, const lan::DownloadFileRequest* request,
    grpc::ServerWriter<lan::P2PFileDownloadEvent>* writer)
{
    std::optional<std::string> contents;
    {
        std::lock_guard lock(mutex_);
        requests_.push_back(*request);
        // Copied per call, so a later setFileContents() affects only downloads that start after
        // it.
        contents = contents_;
    }
    FileWritingWriter writing(writer, request->destination_path(), std::move(contents));
    return downloads.next().play(context, &writing);
}

lan::P2PFileDownloadEvent FakeP2PFileService::event(lan::P2PFileDownloadPhase phase, std::int64_t downloaded,
    std::int64_t total)
{
    lan::P2PFileDownloadEvent event;
    event.set_phase(phase);
    event.set_downloaded_bytes(downloaded);
    event.set_total_bytes(total);
    return event;
}

// One amount fills all three figures: 40 gives 40 reserved, 40 charged and 40 released.
lan::P2PFileDownloadEvent FakeP2PFileService::billing(lan::P2PFileDownloadBillingNoticeKind kind, std::int64_t amount)
{
    auto notice = event(lan::P2P_FILE_DOWNLOAD_PHASE_TRANSFERRING);
    notice.mutable_billing()->set_kind(kind);
    notice.mutable_billing()->mutable_billing_result()->set_reserved_amount(amount);
    notice.mutable_billing()->mutable_billing_result()->set_charged_amount(amount);
    notice.mutable_billing()->set_released_amount(amount);
    return notice;
}

lan::P2PFileDownloadEvent FakeP2PFileService::awaitingApproval(const std::string& approvalId,
    lan::CrossBorderDecision decision)
{
    auto waiting = event(lan::P2P_FILE_DOWNLOAD_PHASE_WAITING_FOR_APPROVAL);
    auto* request = waiting.mutable_approval_request();
    request->set_approval_id(approvalId);
    // Derived from the approval id: "a1" gives "transfer-a1".
    request->set_transfer_id("transfer-" + approvalId);
    request->set_expected_size_bytes(1536);
    // 32 raw bytes, the length of a SHA-256 digest, not hex text.
    request->set_request_sha256(std::string(32, '\x5a'));
    request->mutable_compliance_preflight()->set_route_kind(lan::TRANSFER_ROUTE_KIND_DHT_P2P_DIRECT);
    request->mutable_compliance_preflight()->set_decision(decision);
    return waiting;
}

} // namespace tolvane::test
