#pragma once

// The reranker setting the user edits: off, the built-in reranker, or a rerank provider's model
// (the plug-in mode). Nothing reaches the node agent before save(); the plug-in mode without a
// provider or a model is refused without a call.
//
//   RerankerSettingsNotifier& reranker = scope.read(rerankerSettingsProvider);
//   launchGuarded(reranker.load());
//   reranker.selectMode(RerankerMode::plugin);
//   std::optional<RerankerSettingsFailure> failure = co_await reranker.save();

#include "features/model_providers/data/provider_gateway.h"
#include "features/settings/reranker/data/reranker_feature_gateway.h"

#include "core/state/notifier.h"

#include <QCoro/QCoroTask>

#include <memory>
#include <optional>

namespace tolvane {

enum class RerankerSettingsFailure { load, save };

struct RerankerSettingsState {
    bool isLoading = false;
    bool isSaving = false;
    RerankerConfig config;
    QList<ProviderDetail> providers;
    std::optional<RerankerSettingsFailure> failure;

    bool operator==(const RerankerSettingsState& other) const
    {
        return isLoading == other.isLoading && isSaving == other.isSaving && config == other.config
            && failure == other.failure && providerIds() == other.providerIds();
    }
    QStringList providerIds() const;
};

class RerankerSettingsNotifier : public Notifier<RerankerSettingsState> {
    Q_OBJECT
public:
    RerankerSettingsNotifier(std::shared_ptr<RerankerFeatureGateway> reranker, std::shared_ptr<ProviderGateway> providers);

    QCoro::Task<void> load();
    void selectMode(RerankerMode mode);
    void selectProvider(const QString& providerId);
    void selectModel(const QString& modelName);
    QCoro::Task<std::optional<RerankerSettingsFailure>> save();

private:
    std::shared_ptr<RerankerFeatureGateway> reranker_;
    std::shared_ptr<ProviderGateway> providers_;
};

} // namespace tolvane
