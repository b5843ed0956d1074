/*
 * Plays the skill service for a test's gRPC server. Each unary override passes its arguments
 * straight to a ScriptedCall member, which the test has scripted and can inspect afterwards. The
 * status watch is the exception: it takes a stream script from a plain queue and leaves behind
 * only a count of calls.
 */
#pragma once

// The node agent's skill service, scripted per test: each unary method answers from its queue in
// order and keeps the requests it received (ScriptedCall); each WatchSyncStatus call plays the
// next queued stream script.
//
//   FakeSkillService skills;
//   server.addService(&skills);
//   skills.listSkills.pushSuccess(listed);
//   skills.watchSyncStatus.push(StreamScript<llm::SyncStatusEvent>().message(pulling).message(done));

#include "testing/fake_llm/scripted_call.h"

#include "brivanta/facade/llm/skills.grpc.pb.h"

#include <atomic>

namespace tolvane::test {

namespace llm = brivanta::facade::llm;

// Holds no mutex of its own, because the one piece of state it manages directly is an atomic
// counter.
class FakeSkillService final : public llm::SkillService::Service {
public:
    // Several members have shorter names than their RPCs: this one serves AnalyzeMCPServerRemoval,
    // while inspect, install, prepare and sync serve InspectSkillDependencies,
    // InstallSkillDependency, PrepareSkillDependencyInstall and SyncSkillRepo.
    ScriptedCall<llm::AnalyzeMCPServerRemovalRequest, llm::AnalyzeMCPServerRemovalResponse> analyzeRemoval;
    ScriptedCall<llm::InspectSkillDependenciesRequest, llm::InspectSkillDependenciesResponse> inspect;
    ScriptedCall<llm::InstallSkillDependencyRequest, llm::InstallSkillDependencyResponse> install;
    ScriptedCall<llm::ListSkillsRequest, llm::ListSkillsResponse> listSkills;
    ScriptedCall<llm::PrepareSkillDependencyInstallRequest, llm::PrepareSkillDependencyInstallResponse> prepare;
    ScriptedCall<llm::SyncSkillRepoRequest, llm::SyncSkillRepoResponse> sync;
    // A bare queue instead of a ScriptedCall, so the contents of watch requests are not available
    // to tests.
    ReplyQueue<StreamScript<llm::SyncStatusEvent>> watchSyncStatus;

    // Counts watches started, not watches open: after two calls, one finished and one still
    // streaming, it returns 2. It can be polled from the test thread while handlers run.
    int watchCount() const { return watches_.load(); }

    grpc::Status AnalyzeMCPServerRemoval(grpc::ServerContext* context, const llm::AnalyzeMCPServerRemovalRequest* request,
        llm::AnalyzeMCPServerRemovalResponse* response) override
    {
        return analyzeRemoval.serve(context, request, response);
    }
    grpc::Status InspectSkillDependencies(grpc::ServerContext* context,
        const llm::InspectSkillDependenciesRequest* request, llm::InspectSkillDependenciesResponse* response) override
    {
        return inspect.serve(context, request, response);
    }
    grpc::Status InstallSkillDependency(grpc::ServerContext* context, const llm::InstallSkillDependencyRequest* request,
        llm::InstallSkillDependencyResponse* response) override
    {
        return install.serve(context, request, response);
    }
    grpc::Status ListSkills(grpc::ServerContext* context, const llm::ListSkillsRequest* request,
        llm::ListSkillsResponse* response) override
    {
        return listSkills.serve(context, request, response);
    }
    grpc::Status PrepareSkillDependencyInstall(grpc::ServerContext* context,
        const llm::PrepareSkillDependencyInstallRequest* request,
        llm::PrepareSkillDependencyInstallResponse* response) override
    {
        return prepare.serve(context, request, response);
    }
    grpc::Status SyncSkillRepo(grpc::ServerContext* context, const llm::SyncSkillRepoRequest* request,
        llm::SyncSkillRepoResponse* response) override
    {
        return sync.serve(context, request, response);
    }
    grpc::Status WatchSyncStatus(grpc::ServerContext* context, const llm::WatchSyncStatusRequest*,
        grpc::ServerWriter<llm::SyncStatusEvent>* writer) override
    {
        // Counted before the script is taken and played, so a test can see that a watch has
        // arrived while its stream is still running.
        ++watches_;
        return watchSyncStatus.next().play(context, writer);
    }

private:
    // Atomic because handlers on different gRPC threads may increment it at once. Nothing resets
    // or lowers it, so it covers the lifetime of the object.
    std::atomic<int> watches_ = 0;
};

} // namespace tolvane::test
