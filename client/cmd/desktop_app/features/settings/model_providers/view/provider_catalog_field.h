#pragma once

// The edit dialog's model field fed by the provider's model catalogue: suggestions while the saved
// endpoint and credentials are in force, a status line, refresh and cancel, and what the
// catalogue claims about the typed model. It watches the provider's catalogue only while the
// configuration matches; leaving the match disposes that catalogue, which cancels its call, and
// once the field has gone the catalogue goes after it.
//
//   auto* model = new ProviderCatalogField(scope, provider.providerId);
//   model->setInputs(savedConfigurationMatches(), chips->selected());   // after each edit

#include "features/model_providers/state/catalog/model_catalog_state.h"
#include "features/model_providers/data/provider_capability.h"

#include "core/state/subscription.h"

#include <QWidget>

class QLabel;
class QPushButton;

namespace tolvane {

class ModelCapabilityDetails;
class ModelCatalogController;
class ProviderContainer;
class ProviderModelField;

class ProviderCatalogField : public QWidget {
    Q_OBJECT
public:
    ProviderCatalogField(ProviderContainer& scope, QString providerId, QWidget* parent = nullptr);

    void setInputs(bool configMatches, QList<ProviderCapability> selected);

    ProviderModelField* modelField() const { return model_; }
    ModelCatalogState catalogState() const;
    // The suffix of the status line's key.
    QString statusSuffix() const;

private:
    void refresh();
    void showDetails();
    bool usable() const;
    void watch(bool on);
    ModelCatalogController& controller() const;

    ProviderContainer& scope_;
    const QString providerId_;
    bool configMatches_ = false;
    bool watching_ = false;
    QList<ProviderCapability> selected_;
    Subscription catalogWatch_;
    Subscription authorityWatch_;

    ProviderModelField* model_;
    QLabel* status_;
    QLabel* lastSuccess_;
    QPushButton* refresh_;
    QPushButton* cancel_;
    ModelCapabilityDetails* details_;
};

} // namespace tolvane
