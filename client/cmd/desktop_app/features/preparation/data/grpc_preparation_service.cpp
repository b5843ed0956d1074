/*
 * Fetches a preparation plan from one of two services, chosen by whether the request's owner has a
 * knowledge base, and hands installs to the installer. Both plan paths start a cancellable call
 * with the same options and pass its future through snapshotOf, which checks the reply and builds
 * the snapshot. The cancel operation is passed on as it came from the call. An unusable scope is
 * refused before anything is sent.
 */
#include "features/preparation/data/grpc_preparation_service.h"

#include "core/utils/app_errors.h"
#include "features/preparation/data/cancellable_unary.h"
#include "features/preparation/data/reply_error.h"

namespace tolvane {

namespace fk = brivanta::facade::knowledge;

namespace {

constexpr const char* kPlanMethod = "/brivanta.facade.models.BuiltinModelService/GetPreparationPlan";
constexpr const char* kKnowledgePlanMethod =
    "/brivanta.facade.knowledge.KnowledgePreparationService/GetKnowledgePreparationPlan";

// The tasks are a repeated field, so they are searched in turn. An empty selection gives false for
// every task.
bool hasTask(const fm::PreparationSelection& selection, fm::PreparationTask task)
{
    for (int value : selection.tasks()) {
        if (value == task) {
            return true;
        }
    }
    return false;
}

} // namespace

bool GrpcPreparationService::validScope(const std::optional<CapabilityRoutingScope>& scope)
{
    // The null test comes first because the rest dereferences the scope. Generation and revision
    // start at 1, so a scope left at 0 in either is refused even when both ids are set.
    return scope && !scope->profileId.isEmpty() && scope->profileGeneration >= 1 && !scope->spaceId.isEmpty()
        && scope->spaceRevision >= 1;
}

fk::GetKnowledgePreparationPlanRequest GrpcPreparationService::knowledgeRequest(const CapabilityRoutingScope& scope,
    const QString& knowledgeBaseId, const fm::PreparationSelection& selection)
{
    fk::GetKnowledgePreparationPlanRequest request;
    *request.mutable_scope() = toRoutingScope(scope);
    request.set_knowledge_base_id(knowledgeBaseId.toStdString());
    *request.mutable_input_language_tags() = selection.input_language_tags();
    request.set_classification_requested(selection.classification_requested());
    // The knowledge request has no task list. These two tasks become flags, and other tasks in the
    // selection are not sent.
    request.set_scanned_documents(hasTask(selection, fm::PREPARATION_TASK_SCANNED_KNOWLEDGE));
    request.set_image_search(hasTask(selection, fm::PREPARATION_TASK_IMAGE_SEARCH));
    return request;
}

// One template serves both reply types, as each has an error and a plan. A GrpcError from the
// awaited call is not caught, so it reaches the caller with its status.
template <class Response>
QCoro::Task<PreparationPlanSnapshot> GrpcPreparationService::snapshotOf(QCoro::Task<Response> call) const
{
    const Response response = co_await call;
    // Checked before the plan is read, so a refused request surfaces as the service's error and
    // not as a malformed plan.
    if (response.has_error() && carriesErrorCode(response.error())) {
        throw handleCommonError(&response.error());
    }
    co_return PreparationPlanSnapshot(response.plan());
}

PreparationCall<PreparationPlanSnapshot> GrpcPreparationService::plan(const PreparationRequest& request)
{
    const PreparationOwner& owner = request.owner();
    // Not callUnary: the caller may cancel a plan it no longer needs, which ends the call at once as CANCELLED.
    const CallOptions options = withClientInterceptors(createCallOptions(kPlanDeadline));
    if (owner.ownsKnowledgeBase()) {
        // This throws from plan itself, not through the future, so the caller must be ready for an
        // exception before it holds a call. It also guards the dereference of the scope below.
        if (!validScope(owner.scope())) {
            throw FormatError(QStringLiteral("Invalid preparation scope"));
        }
        auto call = startCancellableUnary<fk::GetKnowledgePreparationPlanRequest, fk::GetKnowledgePreparationPlanResponse>(
            channel(), kKnowledgePlanMethod,
            knowledgeRequest(*owner.scope(), *owner.knowledgeBaseId(), request.selection()), options);
        return {snapshotOf(std::move(call.future)), std::move(call.cancel)};
    }
    fm::GetPreparationPlanRequest wire;
    *wire.mutable_selection() = request.selection();
    auto call = startCancellableUnary<fm::GetPreparationPlanRequest, fm::GetPreparationPlanResponse>(channel(),
        kPlanMethod, std::move(wire), options);
    return {snapshotOf(std::move(call.future)), std::move(call.cancel)};
}

StreamSubscriptionPtr GrpcPreparationService::install(const fm::PreparationResource& resource,
    std::shared_ptr<PreparationCancellation> token, StreamListener<PreparationProgress> listener)
{
    // The plan's deadline and interceptors play no part here.
    return installer_->install(resource, std::move(token), std::move(listener));
}

} // namespace tolvane
