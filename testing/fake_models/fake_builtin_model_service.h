/*
 * Serves two facades whose answers a test scripts in advance. Each macro line ties one RPC to its
 * request and response types, and the replies or scripts pushed for it decide what a call gets.
 * The two services are independent, so a server may register either one alone.
 */
#pragma once

// The built-in model facade and the knowledge preparation facade as scripted fakes:
//
//   FakeBuiltinModelService models;
//   server.addService(&models);
//   models.GetPreparationPlanReplies.push(UnaryReply<GetPreparationPlanResponse>::success(planReply));
//   models.InstallBuiltinModelScripts.push(StreamScript<BuiltinModelProgress>().message(p).end());

#include "testing/fake_node_agent/scripted_replies.h"
#include "testing/fake_services/request_log.h"

#include "brivanta/facade/knowledge/knowledge_preparation.grpc.pb.h"
#include "brivanta/facade/models/builtin_models.grpc.pb.h"

#include <string>

namespace tolvane::test {

namespace fm = brivanta::facade::models;
namespace fk = brivanta::facade::knowledge;

// As the usage above shows, the member a test pushes to is the RPC name plus Replies for a unary
// call or Scripts for a stream.
class FakeBuiltinModelService final : public fm::BuiltinModelService::Service {
    TOLVANE_FAKE_UNARY(ListBuiltinModels, fm::ListBuiltinModelsRequest, fm::ListBuiltinModelsResponse)
    TOLVANE_FAKE_SERVER_STREAM(InstallBuiltinModel, fm::InstallBuiltinModelRequest, fm::BuiltinModelProgress)
    TOLVANE_FAKE_UNARY(GetPreparationPlan, fm::GetPreparationPlanRequest, fm::GetPreparationPlanResponse)
};

class FakeKnowledgePreparationService final : public fk::KnowledgePreparationService::Service {
    TOLVANE_FAKE_UNARY(GetKnowledgePreparationPlan, fk::GetKnowledgePreparationPlanRequest,
        fk::GetKnowledgePreparationPlanResponse)
};

// Building blocks of scripted replies.
fm::BuiltinModelProgress builtinProgress(const std::string& modelId, fm::BuiltinModelStage stage,
    std::uint64_t downloaded = 0, std::uint64_t total = 0);

} // namespace tolvane::test
