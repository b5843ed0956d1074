/*
 * Sends the four data-root calls to the node agent and turns each reply into a UI record. A member
 * fills its request, passes it to callMapped() with a log label, a method name and its own
 * deadline, awaits the reply and gives it to the matching mapper. Transport failures therefore
 * surface at the co_await, while the mappers of the two status calls can still reject a reply that
 * arrived.
 */
#include "features/storage_setup/data/services/storage_setup_grpc_service.h"

#include "core/connection/recovery/node_agent_connector.h"
#include "features/storage_setup/data/services/storage_setup_mappers.h"

namespace tolvane {

namespace {

// Ends in a slash because methodPath() appends the bare method name; without it the service and
// method names would run together.
constexpr const char* kService = "/brivanta.facade.storage.StorageSetupService/";

}  // namespace

StorageSetupGrpcService& StorageSetupGrpcService::instance()
{
    // The pointer is never deleted, so references to the service, such as the one
    // ProfileStorageGrpcService keeps, stay valid even during static destruction.
    static StorageSetupGrpcService* service = new StorageSetupGrpcService(NodeAgentConnector::instance());
    return *service;
}

StorageSetupGrpcService::StorageSetupGrpcService(const ChannelProvider& channels) : BaseGrpcService(channels) {}

std::string StorageSetupGrpcService::methodPath(const char* name)
{
    return std::string(kService) + name;
}

QCoro::Task<StorageSetupStatus> StorageSetupGrpcService::getStatus() const
{
    // The first string is the log label and the second the method name that goes into the request
    // path; they differ in case and are not interchangeable.
    auto call = callMapped<storage_pb::GetStorageSetupStatusRequest, storage_pb::GetStorageSetupStatusResponse>(
        "getStorageSetupStatus", "GetStorageSetupStatus", {}, kStatusTimeout);
    const auto response = co_await call;
    co_return mapStorageSetupStatus(response);
}

QCoro::Task<StorageRootValidation> StorageSetupGrpcService::validateRoot(QString path) const
{
    storage_pb::ValidateStorageRootRequest request;
    request.set_path(path.toStdString());
    auto call = callMapped<storage_pb::ValidateStorageRootRequest, storage_pb::ValidateStorageRootResponse>(
        "validateStorageRoot", "ValidateStorageRoot", std::move(request), kValidateTimeout);
    const auto response = co_await call;
    co_return mapStorageRootValidation(response);
}

QCoro::Task<InitializeStorageRootResult> StorageSetupGrpcService::initializeRoot(QString path) const
{
    storage_pb::InitializeStorageRootRequest request;
    request.set_path(path.toStdString());
    auto call = callMapped<storage_pb::InitializeStorageRootRequest, storage_pb::InitializeStorageRootResponse>(
        "initializeStorageRoot", "InitializeStorageRoot", std::move(request), kInitializeTimeout);
    const auto response = co_await call;
    co_return mapInitializeStorageRootResult(response);
}

QCoro::Task<StorageSetupStatus> StorageSetupGrpcService::retryRecovery() const
{
    auto call = callMapped<storage_pb::RetryStorageRecoveryRequest, storage_pb::RetryStorageRecoveryResponse>(
        "retryStorageRecovery", "RetryStorageRecovery", {}, kRetryTimeout);
    const auto response = co_await call;
    co_return mapStorageRecoveryRetry(response);
}

}  // namespace tolvane
