#pragma once

// The node agent's software service, scripted per test: the four unary calls answer from their
// queues (ScriptedCall); each InstallSoftware stream plays the next InstallScript and the requests
// are kept. The scripts cover what a real install stream may do: end after its completion, fail
// midway, close without a completion, or send more after the completion.
//
//   software.installSoftware.push(InstallScript::failAfter({started, step}, grpc::Status(UNAVAILABLE, "")));
//   software.installSoftware.push(InstallScript::endWithoutCompletion({started}));
//   ... EXPECT_EQ(software.installRequests().at(0).component_ids(0), "nodejs");

#include "testing/fake_llm/scripted_call.h"
#include "testing/fake_node_agent/scripted_replies.h"

#include "brivanta/facade/environment/software.grpc.pb.h"

#include <chrono>
#include <mutex>
#include <vector>

namespace tolvane::test {

namespace env = brivanta::facade::environment;

using InstallScript = StreamScript<env::SoftwareInstallEvent>;

// Ready-made install scripts.
struct InstallScripts {
    // The step every script starts ("安装 Node.js", apt-get install -y nodejs): a plan holding it
    // confirms the scripted run.
    static env::SoftwareInstallStep installedStep();
    // Started, one step started and succeeded, completed with `success`.
    static InstallScript completed(bool success, int steps = 1);
    // The same events as `completed`, then a step event and the failure `status` after the completion.
    static InstallScript eventsAfterCompletion(grpc::Status status);
    // Started and one step started, then the call fails with `status`.
    static InstallScript failMidway(grpc::Status status);
    // Started, then the stream closes OK without a completion event.
    static InstallScript endWithoutCompletion();
};

class FakeSoftwareEnvironmentService final : public env::SoftwareEnvironmentService::Service {
public:
    ScriptedCall<env::GetSoftwareEnvironmentRequest, env::SoftwareEnvironmentResponse> getSoftwareEnvironment;
    ScriptedCall<env::GetSoftwareInstallPlanRequest, env::SoftwareInstallPlanResponse> getSoftwareInstallPlan;
    ScriptedCall<env::CheckSoftwareRegistryRequest, env::CheckSoftwareRegistryResponse> checkSoftwareRegistry;
    ScriptedCall<env::SaveSoftwareRegistryConfigRequest, env::SaveSoftwareRegistryConfigResponse> saveSoftwareRegistryConfig;
    ReplyQueue<InstallScript> installSoftware;

    // For the demo executable only: every install stream sends these events one `step` apart (on
    // the server's thread) instead of its script, then ends.
    void setPacedInstall(std::vector<env::SoftwareInstallEvent> events, std::chrono::milliseconds step)
    {
        std::lock_guard lock(mutex_);
        pacedInstall_ = std::move(events);
        installStep_ = step;
    }

    std::vector<env::InstallSoftwareRequest> installRequests() const
    {
        std::lock_guard lock(mutex_);
        return installs_;
    }

    grpc::Status GetSoftwareEnvironment(grpc::ServerContext* context, const env::GetSoftwareEnvironmentRequest* request,
        env::SoftwareEnvironmentResponse* response) override
    {
        return getSoftwareEnvironment.serve(context, request, response);
    }
    grpc::Status GetSoftwareInstallPlan(grpc::ServerContext* context, const env::GetSoftwareInstallPlanRequest* request,
        env::SoftwareInstallPlanResponse* response) override
    {
        return getSoftwareInstallPlan.serve(context, request, response);
    }
    grpc::Status CheckSoftwareRegistry(grpc::ServerContext* context, const env::CheckSoftwareRegistryRequest* request,
        env::CheckSoftwareRegistryResponse* response) override
    {
        return checkSoftwareRegistry.serve(context, request, response);
    }
    grpc::Status SaveSoftwareRegistryConfig(grpc::ServerContext* context,
        const env::SaveSoftwareRegistryConfigRequest* request, env::SaveSoftwareRegistryConfigResponse* response) override
    {
        return saveSoftwareRegistryConfig.serve(context, request, response);
    }
    grpc::Status InstallSoftware(grpc::ServerContext* context, const env::InstallSoftwareRequest* request,
        grpc::ServerWriter<env::SoftwareInstallEvent>* writer) override
    {
        std::vector<env::SoftwareInstallEvent> paced;
        std::chrono::milliseconds step{0};
        {
            std::lock_guard lock(mutex_);
            installs_.push_back(*request);
            paced = pacedInstall_;
            step = installStep_;
        }
        if (paced.empty())
            return installSoftware.next().play(context, writer);
        return playPaced(context, writer, paced, step);
    }

private:
    static grpc::Status playPaced(grpc::ServerContext* context, grpc::ServerWriter<env::SoftwareInstallEvent>* writer,
        const std::vector<env::SoftwareInstallEvent>& events, std::chrono::milliseconds step);

    mutable std::mutex mutex_;
    std::vector<env::InstallSoftwareRequest> installs_;
    std::vector<env::SoftwareInstallEvent> pacedInstall_;
    std::chrono::milliseconds installStep_{0};
};

} // namespace tolvane::test
