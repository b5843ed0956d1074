#pragma once

// The catalogue of one provider for the model field: the first listing starts on the next
// event-loop turn, `load(true)` asks the node agent to fetch from the provider now, and `cancel`
// abandons the call. One call at a time; a load meanwhile is ignored. Every build, load, cancel
// and the disposal move a generation counter on, and an answer counts only while the counter,
// the authority and the controller itself are unchanged, so late answers never touch the state.
// Loads never fail: every failure ends in the `failed` phase with an issue code.

#include "features/model_providers/state/catalog/model_catalog_authority.h"
#include "features/model_providers/state/catalog/model_catalog_state.h"
#include "features/model_providers/data/catalog/provider_catalog_gateway.h"

#include "core/state/notifier.h"

#include <QCoro/QCoroTask>

#include <exception>
#include <memory>
#include <optional>

namespace tolvane {

class ModelCatalogController : public Notifier<ModelCatalogState> {
    Q_OBJECT
public:
    ModelCatalogController(QString providerId, std::optional<ModelCatalogAuthority> authority,
        std::shared_ptr<ProviderCatalogGateway> gateway);
    ~ModelCatalogController() override;

    const QString& providerId() const { return providerId_; }

    // Queues the first load (only with an authority).
    void start();
    QCoro::Task<void> load(bool refresh = false);
    QCoro::Task<void> cancel();
    // Abandons the call in flight; nothing changes the state afterwards.
    void dispose();

    // The issue a failed load shows.
    static ProviderModelCatalogIssueCode issueFor(std::exception_ptr failure);

private:
    bool isCurrent(quint64 generation) const;
    static QCoro::Task<void> cancelTransport(std::shared_ptr<ProviderCatalogRequest> request);
    void checkScope(const ProviderModelCatalogSnapshot& snapshot) const;

    const QString providerId_;
    const std::optional<ModelCatalogAuthority> authority_;
    const std::shared_ptr<ProviderCatalogGateway> gateway_;
    quint64 generation_ = 0;
    bool disposed_ = false;
    std::shared_ptr<ProviderCatalogRequest> inFlight_;
};

} // namespace tolvane
