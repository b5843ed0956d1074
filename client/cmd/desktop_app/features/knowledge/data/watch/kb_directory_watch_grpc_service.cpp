/*
 * Builds the directory watch requests, sends them through the inherited callChecked and returns
 * the part of the reply the caller needs. Watches obtained from list or put are what remove and
 * reconcile take, since those name a watch by its id and version. No state is kept between calls,
 * so a caller holds its own copies of the watches.
 */
#include "features/knowledge/data/watch/kb_directory_watch_grpc_service.h"

#include "core/connection/recovery/node_agent_connector.h"

#include <QUuid>

namespace tolvane {

namespace {

// A gRPC path has the form "/package.Service/Method", so "ListDirectoryWatches" is appended right
// after the last slash. The name must match the protocol's spelling exactly; the compiler cannot
// check it.
std::string method(const char* name)
{
    return std::string("/brivanta.facade.knowledge.KnowledgeDirectoryWatchService/") + name;
}

// QUuid::createUuid is random (version 4).
std::string newRequestId()
{
    // Without braces the text has 36 characters instead of 38.
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString();
}

} // namespace

KBDirectoryWatchGrpcService& KBDirectoryWatchGrpcService::instance()
{
    // Constructed on the first call; C++ guarantees that this happens once even if several threads
    // arrive together.
    static KBDirectoryWatchGrpcService service(NodeAgentConnector::instance());
    return service;
}

kb::DirectoryWatchPolicy KBDirectoryWatchGrpcService::fixedPolicy(bool deleteMissingFiles)
{
    kb::DirectoryWatchPolicy policy;
    policy.set_delete_missing_files(deleteMissingFiles);
    // 512 MiB, or 536870912 bytes; starting from a 64-bit value keeps the whole product in 64
    // bits.
    policy.set_maximum_file_bytes(std::uint64_t{512} * 1024 * 1024);
    policy.set_maximum_directory_depth(32);
    policy.set_maximum_pending_events(2048);
    policy.set_write_stability_milliseconds(750);
    policy.set_follow_symbolic_links(false);
    return policy;
}

// The path is taken by value so that the coroutine owns it while suspended, whatever the caller
// does with its own string.
QCoro::Task<kb::DirectoryStorageDetection> KBDirectoryWatchGrpcService::detect(std::string directoryPath) const
{
    kb::DetectDirectoryStorageRequest request;
    request.set_directory_path(std::move(directoryPath));
    auto reply = co_await callChecked<kb::DetectDirectoryStorageRequest, kb::DetectDirectoryStorageResponse>(
        method("DetectDirectoryStorage"), std::move(request));
    co_return reply.detection();
}

QCoro::Task<std::vector<kb::KnowledgeDirectoryWatch>> KBDirectoryWatchGrpcService::list(
    std::string knowledgeBaseId) const
{
    kb::ListDirectoryWatchesRequest request;
    request.set_knowledge_base_id(std::move(knowledgeBaseId));
    request.set_page_size(kListPageSize);
    auto reply = co_await callChecked<kb::ListDirectoryWatchesRequest, kb::ListDirectoryWatchesResponse>(
        method("ListDirectoryWatches"), std::move(request));
    // Copies the watches out, because the reply ends with this coroutine. At most one page is
    // requested, so a longer list is not complete here.
    co_return std::vector<kb::KnowledgeDirectoryWatch>(reply.watches().begin(), reply.watches().end());
}

QCoro::Task<kb::KnowledgeDirectoryWatch> KBDirectoryWatchGrpcService::put(bool deleteMissingFiles,
    std::string knowledgeBaseId, kb::DirectorySyncMode mode, std::string directoryPath) const
{
    kb::PutDirectoryWatchRequest request;
    request.set_request_id(newRequestId());
    request.set_knowledge_base_id(std::move(knowledgeBaseId));
    request.set_directory_path(std::move(directoryPath));
    request.set_sync_mode(mode);
    *request.mutable_policy() = fixedPolicy(deleteMissingFiles);
    // Creation has no earlier watch to take a version from, so it sends zero, where remove and
    // reconcile send the version of the watch they were given.
    request.set_expected_version(0);
    // Sent for either outcome of detect, which put does not call.
    request.set_user_overrode_detection(true);
    auto reply = co_await callChecked<kb::PutDirectoryWatchRequest, kb::DirectoryWatchResponse>(
        method("PutDirectoryWatch"), std::move(request));
    co_return reply.watch();
}

// Everything needed from `watch` is read before the co_await. Keep it so: the reference may no
// longer be valid once the coroutine has been suspended.
QCoro::Task<void> KBDirectoryWatchGrpcService::remove(const kb::KnowledgeDirectoryWatch& watch) const
{
    kb::DeleteDirectoryWatchRequest request;
    request.set_request_id(newRequestId());
    request.set_watch_id(watch.watch_id());
    request.set_expected_version(watch.version());
    request.set_confirmed(true);
    co_await callChecked<kb::DeleteDirectoryWatchRequest, kb::DeleteDirectoryWatchResponse>(
        method("DeleteDirectoryWatch"), std::move(request));
}

// Passes its own limit of 120 s, as 120000 ms, where the other calls leave that argument out. The
// returned watch is dropped, so a caller that wants the new state has to list again.
QCoro::Task<void> KBDirectoryWatchGrpcService::reconcile(const kb::KnowledgeDirectoryWatch& watch) const
{
    kb::TriggerDirectoryReconciliationRequest request;
    request.set_request_id(newRequestId());
    request.set_watch_id(watch.watch_id());
    request.set_expected_version(watch.version());
    co_await callChecked<kb::TriggerDirectoryReconciliationRequest, kb::DirectoryWatchResponse>(
        method("TriggerDirectoryReconciliation"), std::move(request),
        std::chrono::duration_cast<std::chrono::milliseconds>(kReconcileTimeout));
}

} // namespace tolvane
