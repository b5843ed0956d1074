/*
 * Reads the details of one compute request on demand from a private copy, turning protocol strings
 * into Qt ones at each call. Whether the request is complete is decided by the approval rules of
 * the data layer.
 */
#include "features/chat/domain/run_managed_compute_egress.h"

#include "features/llm/data/runs/run_approval_rules.h"

namespace tolvane {

namespace route = brivanta::facade::route;

// The message is copied here, so the caller may change or destroy its own afterwards.
RunManagedComputeEgress::RunManagedComputeEgress(const route::ManagedComputeEgressRequest& request)
    : request_(std::make_shared<const route::ManagedComputeEgressRequest>(request))
{
}

QString RunManagedComputeEgress::runId() const
{
    return QString::fromStdString(request_->run_id());
}

CapabilityRoutingScope RunManagedComputeEgress::scope() const
{
    const auto& scope = request_->scope();
    return {QString::fromStdString(scope.profile_id()), static_cast<std::int64_t>(scope.profile_generation()),
        QString::fromStdString(scope.space_id()), static_cast<std::int64_t>(scope.space_revision())};
}

QString RunManagedComputeEgress::nodeId() const
{
    // Protobuf getters return a default message for an unset part, so a candidate without a LAN
    // entry gives an empty string here; the replica and model getters below behave alike.
    return QString::fromStdString(request_->candidate().lan().provider_node_id());
}

QString RunManagedComputeEgress::replicaId() const
{
    return QString::fromStdString(request_->candidate().lan().replica_id());
}

QString RunManagedComputeEgress::modelId() const
{
    return QString::fromStdString(request_->candidate().lan().model().model_id());
}

QString RunManagedComputeEgress::modelRevision() const
{
    return QString::fromStdString(request_->candidate().lan().model().revision());
}

bool RunManagedComputeEgress::isEmbedding() const
{
    // Every other phase gives false, so false alone does not prove a rerank step.
    return request_->phase() == route::MANAGED_COMPUTE_INVOCATION_PHASE_RAG_EMBEDDING;
}

bool RunManagedComputeEgress::isComplete() const
{
    return RunApprovalRules::isEgressComplete(*request_);
}

} // namespace tolvane
