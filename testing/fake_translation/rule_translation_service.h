#pragma once

// The demo's translation facade: one local target that translates by a fixed rule (each text is
// tagged with the target language), plans that ask for text-processing consent and expire after
// ten minutes, execution streamed at a readable pace, and file translations written beside the
// input (or into the chosen folder). Thread-safe: gRPC calls it from its own threads.
//
//   RuleTranslationService translation(std::chrono::milliseconds(80));
//   server.addService(&translation);

#include "brivanta/facade/translation/translation_facade.grpc.pb.h"

#include <chrono>
#include <map>
#include <mutex>
#include <string>

namespace tolvane::test {

class RuleTranslationService final : public brivanta::facade::translation::TranslationFacadeService::Service {
public:
    explicit RuleTranslationService(std::chrono::milliseconds eventInterval = std::chrono::milliseconds(0));

    grpc::Status ListTranslationTargets(grpc::ServerContext*, const brivanta::facade::translation::ListTranslationTargetsRequest* request,
        brivanta::facade::translation::ListTranslationTargetsResponse* response) override;
    grpc::Status PrepareTranslation(grpc::ServerContext*, const brivanta::facade::translation::PrepareTranslationRequest* request,
        brivanta::facade::translation::PreparedTranslation* response) override;
    grpc::Status ExecuteTranslation(grpc::ServerContext* context, const brivanta::facade::translation::ExecuteTranslationRequest* request,
        grpc::ServerWriter<brivanta::facade::translation::TranslationEvent>* writer) override;
    grpc::Status GetTranslationOperation(grpc::ServerContext*, const brivanta::facade::translation::GetTranslationOperationRequest* request,
        brivanta::facade::translation::TranslationOperationResponse* response) override;
    grpc::Status CancelTranslation(grpc::ServerContext*, const brivanta::facade::translation::CancelTranslationRequest* request,
        brivanta::facade::translation::TranslationOperationResponse* response) override;
    grpc::Status DetectLanguage(grpc::ServerContext*, const brivanta::facade::translation::DetectLanguageRequest* request,
        brivanta::facade::translation::DetectLanguageResponse* response) override;

    // "〔zh〕hello" for "hello" into zh.
    static std::string ruleTranslation(const std::string& text, const std::string& targetLanguage);

private:
    struct Plan {
        brivanta::facade::translation::PrepareTranslationRequest request;
        brivanta::facade::translation::PreparedTranslation prepared;
        brivanta::facade::translation::TranslationOperationState state;
    };

    std::chrono::milliseconds eventInterval_;
    std::mutex mutex_;
    int nextOperation_ = 0;
    std::map<std::string, Plan> plans_;
};

} // namespace tolvane::test
