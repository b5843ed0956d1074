#pragma once

// The node agent side of a preparation: plans through the built-in model facade (general owners)
// or the knowledge preparation facade (knowledge-base owners), installs through the installer.

#include "core/services/base_grpc_service.h"
#include "features/preparation/data/preparation_installer.h"
#include "features/preparation/domain/preparation_service.h"

#include "brivanta/facade/knowledge/knowledge_preparation.pb.h"

#include <chrono>
#include <memory>

namespace tolvane {

class GrpcPreparationService : public BaseGrpcService, public PreparationService {
public:
    static constexpr std::chrono::seconds kPlanDeadline{180};

    // `keepAlive` holds what the installer refers to.
    GrpcPreparationService(const ChannelProvider& channels, std::shared_ptr<const PreparationInstaller> installer,
        std::shared_ptr<void> keepAlive = {})
        : BaseGrpcService(channels), installer_(std::move(installer)), keepAlive_(std::move(keepAlive))
    {
    }

    // Throws FormatError "Invalid preparation scope" (knowledge owner with an incomplete scope) or
    // ChannelNotInitializedError before any call; the future fails with GrpcError (unmapped), the
    // common public failure of a reply error, or the snapshot's FormatError.
    PreparationCall<PreparationPlanSnapshot> plan(const PreparationRequest& request) override;
    StreamSubscriptionPtr install(const fm::PreparationResource& resource,
        std::shared_ptr<PreparationCancellation> token, StreamListener<PreparationProgress> listener) override;

    // The knowledge request of a selection: only the languages, the classification flag and the
    // two knowledge extras go out.
    static brivanta::facade::knowledge::GetKnowledgePreparationPlanRequest knowledgeRequest(
        const CapabilityRoutingScope& scope, const QString& knowledgeBaseId, const fm::PreparationSelection& selection);
    static bool validScope(const std::optional<CapabilityRoutingScope>& scope);

protected:
    QString serviceName() const override { return QStringLiteral("GrpcPreparationService"); }

private:
    template <class Response>
    QCoro::Task<PreparationPlanSnapshot> snapshotOf(QCoro::Task<Response> call) const;

    std::shared_ptr<const PreparationInstaller> installer_;
    std::shared_ptr<void> keepAlive_;
};

} // namespace tolvane
