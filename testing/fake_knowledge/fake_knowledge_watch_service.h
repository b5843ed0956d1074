/*
 * Gives a gRPC server the directory-watch RPCs without any watching behind them. Each override
 * passes its context, request and response straight to the ScriptedCall member of the same name
 * and returns the status that `serve` hands back. There is no logic in between, so what a client
 * sees depends wholly on what was set on that member beforehand.
 */
#pragma once

// The node agent's folder-watch service, scripted per test.
// Each method answers from its queue in order and keeps the requests it received (ScriptedCall).

#include "testing/fake_llm/scripted_call.h"

#include "brivanta/facade/knowledge/kb_watch.grpc.pb.h"

namespace tolvane::test {

namespace kb = brivanta::facade::knowledge;

// gRPC registers a service by pointer and takes no ownership, so the object has to outlive the
// server that it is registered with.
class FakeKnowledgeWatchService final : public kb::KnowledgeDirectoryWatchService::Service {
public:
    ScriptedCall<kb::DetectDirectoryStorageRequest, kb::DetectDirectoryStorageResponse> detectDirectoryStorage;
    ScriptedCall<kb::ListDirectoryWatchesRequest, kb::ListDirectoryWatchesResponse> listDirectoryWatches;
    ScriptedCall<kb::PutDirectoryWatchRequest, kb::DirectoryWatchResponse> putDirectoryWatch;
    ScriptedCall<kb::DeleteDirectoryWatchRequest, kb::DeleteDirectoryWatchResponse> deleteDirectoryWatch;
    // Answers with the same message type as putDirectoryWatch, so a reply queued on the wrong one
    // of the two still compiles.
    ScriptedCall<kb::TriggerDirectoryReconciliationRequest, kb::DirectoryWatchResponse> triggerDirectoryReconciliation;

    // `override` ties the signature to the generated base: after a change to the RPC the build
    // breaks, where a plain method would leave the base's UNIMPLEMENTED answer in place.
    grpc::Status DetectDirectoryStorage(grpc::ServerContext* context, const kb::DetectDirectoryStorageRequest* request,
        kb::DetectDirectoryStorageResponse* response) override
    {
        return detectDirectoryStorage.serve(context, request, response);
    }
    grpc::Status ListDirectoryWatches(grpc::ServerContext* context, const kb::ListDirectoryWatchesRequest* request,
        kb::ListDirectoryWatchesResponse* response) override
    {
        return listDirectoryWatches.serve(context, request, response);
    }
    grpc::Status PutDirectoryWatch(grpc::ServerContext* context, const kb::PutDirectoryWatchRequest* request,
        kb::DirectoryWatchResponse* response) override
    {
        return putDirectoryWatch.serve(context, request, response);
    }
    grpc::Status DeleteDirectoryWatch(grpc::ServerContext* context, const kb::DeleteDirectoryWatchRequest* request,
        kb::DeleteDirectoryWatchResponse* response) override
    {
        return deleteDirectoryWatch.serve(context, request, response);
    }
    grpc::Status TriggerDirectoryReconciliation(grpc::ServerContext* context, const kb::TriggerDirectoryReconciliationRequest* request,
        kb::DirectoryWatchResponse* response) override
    {
        return triggerDirectoryReconciliation.serve(context, request, response);
    }
};

} // namespace tolvane::test
