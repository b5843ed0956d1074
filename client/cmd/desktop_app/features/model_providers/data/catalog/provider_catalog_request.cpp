/*
 * Joins the reply of one call to the coroutine awaiting it through a shared pending value.
 * Success, failure and cancellation all pass through `settle`, whose flag lets the first one win.
 */
#include "features/model_providers/data/catalog/provider_catalog_request.h"

#include "core/grpc/pending_value.h"
#include "core/services/grpc_public_failure.h"

#include <grpcpp/support/status.h>

namespace tolvane {

ProviderCatalogRequest::ProviderCatalogRequest(std::function<void()> cancelTransport)
    : cancelTransport_(std::move(cancelTransport)), pending_(std::make_shared<PendingValue<Outcome>>())
{
}

ProviderCatalogRequest::~ProviderCatalogRequest() = default;

QCoro::Task<ProviderModelCatalogSnapshot> ProviderCatalogRequest::result()
{
    // The coroutine's own reference keeps the pending value alive if the request is released
    // during the wait; the members are not touched after resuming.
    auto pending = pending_;
    Outcome outcome = co_await typename PendingValue<Outcome>::Awaiter(pending);
    if (outcome.error)
        std::rethrow_exception(outcome.error);
    co_return std::move(*outcome.snapshot);
}

QCoro::Task<void> ProviderCatalogRequest::cancel()
{
    // Emptying the member before the call means a second `cancel` finds nothing to stop.
    if (auto stop = std::exchange(cancelTransport_, nullptr))
        stop();
    fail(std::make_exception_ptr(grpcPublicFailureFromError(grpc::Status(grpc::StatusCode::CANCELLED, ""))));
    co_return;
}

void ProviderCatalogRequest::succeed(ProviderModelCatalogSnapshot snapshot)
{
    settle({std::move(snapshot), nullptr});
}

void ProviderCatalogRequest::fail(std::exception_ptr error)
{
    settle({std::nullopt, std::move(error)});
}

void ProviderCatalogRequest::settle(Outcome outcome)
{
    if (settled_)
        return;
    settled_ = true;
    // The transport callback goes before the coroutine resumes, since the request may be gone
    // afterwards.
    cancelTransport_ = nullptr;
    // Resumes the awaiting coroutine at once, which may release this request: touch nothing after.
    auto pending = pending_;
    pending->set(std::move(outcome));
}

} // namespace tolvane
