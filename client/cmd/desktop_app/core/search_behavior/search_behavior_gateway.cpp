#include "core/search_behavior/search_behavior_gateway.h"

#include "core/services/grpc_public_failure.h"

namespace tolvane {

namespace {

[[noreturn]] void unavailable()
{
    throw grpcPublicFailureFromError(grpc::Status(grpc::StatusCode::UNAVAILABLE, std::string()));
}

} // namespace

QCoro::Task<SearchBehaviorSnapshot> UnavailableSearchBehaviorGateway::get(ProfileIdentityScope)
{
    unavailable();
    co_return {};
}

QCoro::Task<SearchBehaviorSnapshot> UnavailableSearchBehaviorGateway::update(ProfileIdentityScope,
    SearchBehaviorDraft, qint64, QString)
{
    unavailable();
    co_return {};
}

QCoro::Task<void> UnavailableSearchBehaviorGateway::clear(ProfileIdentityScope, QString)
{
    unavailable();
    co_return;
}

} // namespace tolvane
