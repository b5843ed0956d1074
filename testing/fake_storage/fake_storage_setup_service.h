#pragma once

// The node agent's storage set-up facade, scripted per test:
//
//   FakeStorageSetupService storage;
//   storage.GetStorageSetupStatusReplies.setFallback(UnaryReply<...>::success(readyStatus()));
//   server.addService(&storage);
//
// readyStatus() and the other helpers build the public statuses of the gate phases.

#include "testing/fake_node_agent/scripted_replies.h"
#include "testing/fake_services/request_log.h"

#include "brivanta/facade/storage/storage_setup.grpc.pb.h"

#include <atomic>
#include <functional>
#include <mutex>
#include <string>

namespace tolvane::test {

namespace storage_pb = brivanta::facade::storage;

class FakeStorageSetupService final : public storage_pb::StorageSetupService::Service {
    TOLVANE_FAKE_UNARY(RetryStorageRecovery, storage_pb::RetryStorageRecoveryRequest,
        storage_pb::RetryStorageRecoveryResponse)
    TOLVANE_FAKE_UNARY(CreateProfileBackup, storage_pb::CreateProfileBackupRequest,
        storage_pb::CreateProfileBackupResponse)
    TOLVANE_FAKE_UNARY(InspectProfileBackup, storage_pb::InspectProfileBackupRequest,
        storage_pb::InspectProfileBackupResponse)
    TOLVANE_FAKE_UNARY(RestoreProfileBackup, storage_pb::RestoreProfileBackupRequest,
        storage_pb::RestoreProfileBackupResponse)
    TOLVANE_FAKE_UNARY(GetStorageTaskStatus, storage_pb::GetStorageTaskStatusRequest,
        storage_pb::GetStorageTaskStatusResponse)

public:
    ::tolvane::test::ReplyQueue<UnaryReply<storage_pb::GetStorageSetupStatusResponse>> GetStorageSetupStatusReplies;
    ::tolvane::test::RequestLog<storage_pb::GetStorageSetupStatusRequest> GetStorageSetupStatusRequests;
    ::tolvane::test::ReplyQueue<UnaryReply<storage_pb::InitializeStorageRootResponse>> InitializeStorageRootReplies;
    ::tolvane::test::RequestLog<storage_pb::InitializeStorageRootRequest> InitializeStorageRootRequests;
    // When set, an unscripted status reads as the first set-up until a root was initialised and as
    // ready from then on, as a new installation's node agent answers.
    std::atomic<bool> firstSetupUntilInitialized{false};
    grpc::Status GetStorageSetupStatus(grpc::ServerContext* context, const storage_pb::GetStorageSetupStatusRequest* request,
        storage_pb::GetStorageSetupStatusResponse* response) override;
    grpc::Status InitializeStorageRoot(grpc::ServerContext* context, const storage_pb::InitializeStorageRootRequest* request,
        storage_pb::InitializeStorageRootResponse* response) override;

    ::tolvane::test::ReplyQueue<UnaryReply<storage_pb::ValidateStorageRootResponse>> ValidateStorageRootReplies;
    ::tolvane::test::RequestLog<storage_pb::ValidateStorageRootRequest> ValidateStorageRootRequests;
    // Without a scripted reply a validation accepts the folder it names, as a node agent with a
    // writable disk would, and tells whether it exists already; otherwise an unscripted validation
    // answers UNIMPLEMENTED.
    std::atomic<bool> acceptEveryRoot{false};
    grpc::Status ValidateStorageRoot(grpc::ServerContext* context, const storage_pb::ValidateStorageRootRequest* request,
        storage_pb::ValidateStorageRootResponse* response) override;

    ::tolvane::test::ReplyQueue<UnaryReply<storage_pb::GetProfileStorageConfigResponse>> GetProfileStorageConfigReplies;
    ::tolvane::test::RequestLog<storage_pb::GetProfileStorageConfigRequest> GetProfileStorageConfigRequests;
    ::tolvane::test::ReplyQueue<UnaryReply<storage_pb::GetProfileStorageUsageResponse>> GetProfileStorageUsageReplies;
    ::tolvane::test::RequestLog<storage_pb::GetProfileStorageUsageRequest> GetProfileStorageUsageRequests;
    // When set (before the server starts), an unscripted read of the profile's storage answers
    // from these, given the root the user initialised last, or `defaultRoot` until then: the
    // settings page then shows the folder onboarding chose.
    std::function<storage_pb::GetProfileStorageConfigResponse(const std::string& root)> profileStorageConfigUnder;
    std::function<storage_pb::GetProfileStorageUsageResponse(const std::string& root)> profileStorageUsageUnder;
    std::string defaultRoot;
    grpc::Status GetProfileStorageConfig(grpc::ServerContext* context, const storage_pb::GetProfileStorageConfigRequest* request,
        storage_pb::GetProfileStorageConfigResponse* response) override;
    grpc::Status GetProfileStorageUsage(grpc::ServerContext* context, const storage_pb::GetProfileStorageUsageRequest* request,
        storage_pb::GetProfileStorageUsageResponse* response) override;

private:
    std::string currentRoot() const;
    // The scripted reply when a test gave one, else `under` the current root when set.
    template <class Response>
    grpc::Status answerUnderRoot(grpc::ServerContext* context, ReplyQueue<UnaryReply<Response>>& replies,
        const std::function<Response(const std::string&)>& under, Response* response)
    {
        if (under && !replies.scripted()) {
            *response = under(currentRoot());
            return grpc::Status::OK;
        }
        return replies.next().answer(context, response);
    }

    std::atomic<bool> rootInitialized_{false};
    mutable std::mutex rootMutex_;
    std::string initializedRoot_;
};

// Public statuses of the five gate phases.
storage_pb::GetStorageSetupStatusResponse firstSetupStatus();
storage_pb::GetStorageSetupStatusResponse startingStatus();
storage_pb::GetStorageSetupStatusResponse readyStatus();
storage_pb::GetStorageSetupStatusResponse runtimeErrorStatus();
storage_pb::GetStorageSetupStatusResponse recoveryRequiredStatus();

storage_pb::ValidateStorageRootResponse validRoot(const std::string& normalizedPath, uint64_t availableBytes = 0);
storage_pb::InitializeStorageRootResponse initializedRoot(
    storage_pb::StorageRootInitializationOutcome outcome = storage_pb::STORAGE_ROOT_INITIALIZATION_OUTCOME_INITIALIZED);

} // namespace tolvane::test
