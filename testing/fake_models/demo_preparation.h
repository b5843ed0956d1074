#pragma once

// The local-resource preparation of the demo's node agent. A plan lists the built-in models the
// selected tasks need: the text and OCR models are already present and verified, the others
// (image-text, speech, wake word, classification) download when installed, at a readable pace,
// and read as ready from then on. A plan keeps its identity while models are installed, so a
// preparation verifies against it; knowledge-base plans are made from the same models. The
// catalogue the built-in model list answers is given.
//
//   DemoBuiltinModels models(catalogue, std::chrono::milliseconds(80));   // 0 in tests
//   DemoKnowledgePreparation knowledgePlans(models);
//   server.addService(&models);
//   server.addService(&knowledgePlans);

#include "brivanta/facade/knowledge/knowledge_preparation.grpc.pb.h"
#include "brivanta/facade/models/builtin_models.grpc.pb.h"

#include <chrono>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace tolvane::test {

namespace fm = brivanta::facade::models;
namespace fk = brivanta::facade::knowledge;

class DemoBuiltinModels final : public fm::BuiltinModelService::Service {
public:
    DemoBuiltinModels(fm::ListBuiltinModelsResponse catalogue, std::chrono::milliseconds eventInterval);

    grpc::Status ListBuiltinModels(grpc::ServerContext* context, const fm::ListBuiltinModelsRequest* request,
        fm::ListBuiltinModelsResponse* response) override;
    grpc::Status InstallBuiltinModel(grpc::ServerContext* context, const fm::InstallBuiltinModelRequest* request,
        grpc::ServerWriter<fm::BuiltinModelProgress>* writer) override;
    grpc::Status GetPreparationPlan(grpc::ServerContext* context, const fm::GetPreparationPlanRequest* request,
        fm::GetPreparationPlanResponse* response) override;

    // The plan of the models these tasks need, as they stand now.
    fm::PreparationPlan planFor(const std::vector<fm::PreparationTask>& tasks, bool classification, bool wakeWord) const;

private:
    bool installed(const std::string& modelId) const;

    const fm::ListBuiltinModelsResponse catalogue_;
    const std::chrono::milliseconds eventInterval_;
    mutable std::mutex mutex_;
    std::set<std::string> installed_;
};

class DemoKnowledgePreparation final : public fk::KnowledgePreparationService::Service {
public:
    explicit DemoKnowledgePreparation(const DemoBuiltinModels& models) : models_(models) {}

    grpc::Status GetKnowledgePreparationPlan(grpc::ServerContext* context,
        const fk::GetKnowledgePreparationPlanRequest* request, fk::GetKnowledgePreparationPlanResponse* response) override;

private:
    const DemoBuiltinModels& models_;
};

} // namespace tolvane::test
