#pragma once

// The Config tab of the text- and image-embedding pages: the provider's status with a refresh,
// and the provider, model, endpoint and API key to save. The key is sent only when typed and is
// never written back into the field or a log; the text kind also offers the node agent's local
// embedding models for the model field.

#include "features/plugin_settings/embedding/embedding_records.h"

#include "features/model_providers/data/runtime_model_service.h"

#include <QWidget>

class QLineEdit;
class QPushButton;
class QToolButton;
class QVBoxLayout;

namespace tolvane {

class ProviderContainer;

class EmbeddingConfigTab : public QWidget {
    Q_OBJECT
public:
    // `runtimeModels` lists the models offered for the model field; none for the image kind.
    EmbeddingConfigTab(ProviderContainer& scope, const EmbeddingKind& kind,
        std::function<QCoro::Task<QList<RuntimeModel>>()> runtimeModels, QWidget* parent = nullptr);

    QLineEdit* providerField() const { return provider_; }
    QLineEdit* modelField() const { return model_; }
    QLineEdit* endpointField() const { return endpoint_; }
    QLineEdit* apiKeyField() const { return apiKey_; }
    QPushButton* saveButton() const { return save_; }
    bool isBusy() const { return busy_; }
    bool modelsLoading() const { return modelsLoading_; }
    const QList<RuntimeModel>& availableModels() const { return models_; }

    void loadProviderInfo();
    void saveProviderConfig();

private:
    QCoro::Task<void> fetchInfo();
    QCoro::Task<void> sendConfig(EmbeddingProviderFields fields);
    QCoro::Task<void> fetchModels();
    void redrawStatus();
    void redrawModelMenu();
    bool isText() const { return static_cast<bool>(runtimeModels_); }

    ProviderContainer& scope_;
    const EmbeddingKind& kind_;
    std::function<QCoro::Task<QList<RuntimeModel>>()> runtimeModels_;
    QVBoxLayout* status_;
    QLineEdit* provider_;
    QLineEdit* model_;
    QLineEdit* endpoint_;
    QLineEdit* apiKey_;
    QToolButton* modelMenu_ = nullptr;
    QWidget* modelsRing_ = nullptr;
    QPushButton* save_;
    bool busy_ = false;
    bool modelsLoading_ = false;
    QList<RuntimeModel> models_;
    std::optional<EmbeddingProviderInfo> info_;
};

} // namespace tolvane
