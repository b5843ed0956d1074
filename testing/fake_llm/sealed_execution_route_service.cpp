/*
 * Answers each run with three receipts built from recipes that copy the profile, space and
 * revisions named in the request, and records the request for tests to read. The recipes differ in
 * operation id, state, revision and kind of decision.
 */
#include "testing/fake_llm/sealed_execution_route_service.h"

namespace tolvane::test {

grpc::Status SealedExecutionRouteService::ListExecutionRoutesForRun(grpc::ServerContext*,
    const route::ListExecutionRoutesForRunRequest* request, route::ListExecutionRoutesForRunResponse* response)
{
    {
        // Only the request log is shared between calls, so the lock is dropped before the receipts
        // are built from local data.
        std::lock_guard lock(mutex_);
        requests_.push_back(*request);
    }
    RouteReceiptRecipe base;
    base.profileId = request->authority().expected_profile_id();
    base.profileGeneration = request->authority().expected_profile_generation();
    base.spaceId = request->authority().expected_space_id();
    base.spaceRevision = request->authority().expected_space_revision();
    base.runId = request->run_id();

    RouteReceiptRecipe embedding = base;
    embedding.operationId = "embed-" + request->run_id();
    RouteReceiptRecipe rerank = base;
    rerank.operationId = "rerank-" + request->run_id();
    rerank.state = route::EXECUTION_ROUTE_STATE_RUNNING;
    // Keeps the recipe's default state, succeeded, and its default charge of 12 credits.
    RouteReceiptRecipe shared = base;
    shared.operationId = "shared-" + request->run_id();
    shared.explicitDht = true;
    shared.revision = 2;
    for (const RouteReceiptRecipe& recipe : {embedding, rerank, shared}) {
        *response->add_receipts() = buildRouteReceipt(recipe);
    }
    return grpc::Status::OK;
}

std::vector<route::ListExecutionRoutesForRunRequest> SealedExecutionRouteService::requests() const
{
    std::lock_guard lock(mutex_);
    return requests_;
}

}  // namespace tolvane::test
