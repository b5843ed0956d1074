#pragma once

// One catalogue call in flight. Whoever starts the call settles it once with `succeed` or `fail`;
// `cancel` stops the transport and, when nothing came yet, fails the result as cancelled, so the
// awaiting load always resumes.
//
//   auto request = gateway.requestProviderModelCatalog(providerId, false);
//   QCoro::Task<ProviderModelCatalogSnapshot> waiting = request->result();
//   ProviderModelCatalogSnapshot snapshot = co_await waiting;      // or throws the failure

#include "features/model_providers/data/catalog/provider_model_catalog.h"

#include <QCoro/QCoroTask>

#include <exception>
#include <functional>
#include <memory>
#include <optional>

namespace tolvane {

template <class T>
class PendingValue;

class ProviderCatalogRequest {
public:
    // `cancelTransport` stops the underlying call; it runs at most once.
    explicit ProviderCatalogRequest(std::function<void()> cancelTransport = {});
    ~ProviderCatalogRequest();

    ProviderCatalogRequest(const ProviderCatalogRequest&) = delete;
    ProviderCatalogRequest& operator=(const ProviderCatalogRequest&) = delete;

    // Awaited by one coroutine.
    QCoro::Task<ProviderModelCatalogSnapshot> result();
    QCoro::Task<void> cancel();

    // The first of these wins; later ones are ignored.
    void succeed(ProviderModelCatalogSnapshot snapshot);
    void fail(std::exception_ptr error);
    bool isSettled() const { return settled_; }

private:
    struct Outcome {
        std::optional<ProviderModelCatalogSnapshot> snapshot;
        std::exception_ptr error;
    };
    void settle(Outcome outcome);

    std::function<void()> cancelTransport_;
    std::shared_ptr<PendingValue<Outcome>> pending_;
    bool settled_ = false;
};

} // namespace tolvane
