#pragma once

// The page that creates a provider in two steps: pick a vendor preset from the node agent's grid,
// then fill in that preset's form and create it. The page closes (closeRequested) only when the
// node agent's validation passed; otherwise the report shows under the form.
//
//   auto* page = new AddProviderPage(scope);
//   connect(page, &AddProviderPage::closeRequested, stack, &ToolPageStack::pop);

#include "core/settings_rows/settings_sub_page.h"

#include "features/model_providers/data/provider_key_group.h"
#include "features/model_providers/data/provider_preset.h"
#include "features/model_providers/data/provider_validation_report.h"
#include "features/settings/model_providers/view/manual_tool_capability.h"

#include "core/state/subscription.h"

#include <QCoro/QCoroTask>

#include <optional>

class QComboBox;
class QLabel;
class QPushButton;
class QVBoxLayout;

namespace tolvane {

class ProviderCapabilityChips;
class ProviderContainer;
class ModelToolCapabilityEditor;
class ProviderModelField;
class ProviderTextField;

class AddProviderPage : public SettingsSubPage {
    Q_OBJECT
public:
    explicit AddProviderPage(ProviderContainer& scope, QWidget* parent = nullptr);

    const std::optional<ProviderPreset>& selectedPreset() const { return preset_; }
    void selectPreset(const ProviderPreset& preset);
    // Step 2 back to the grid; the typed alias, model and key group stay.
    void backToGrid();
    // Picks a model as the model field does: a recommended option brings its capabilities.
    void selectModel(const QString& modelId);
    QCoro::Task<void> submit();

signals:
    void closeRequested();

private:
    void rebuild();
    void buildGrid(QVBoxLayout* column);
    void buildForm(QVBoxLayout* column);
    QCoro::Task<void> loadKeyGroups();
    bool validate();
    void manualModelChanged(const QString& text);
    void showToolCapabilities();

    ProviderContainer& scope_;
    Subscription presetsWatch_;
    std::optional<ProviderPreset> preset_;
    std::optional<QList<ProviderKeyGroup>> keyGroups_;
    std::optional<QString> keyGroupId_;
    QList<ProviderCapability> capabilities_;
    std::optional<QString> appliedModelId_;
    std::optional<ProviderValidationReport> report_;
    ManualToolCapability manualTools_;
    bool submitting_ = false;
    // Kept across steps, as the form's text controllers are.
    QString name_, alias_, model_, endpoint_, region_, credentialId_, apiKey_;

    QWidget* body_ = nullptr;
    ProviderCapabilityChips* chips_ = nullptr;
    QLabel* capabilityError_ = nullptr;
    ModelToolCapabilityEditor* toolEditor_ = nullptr;
    ProviderTextField* nameField_ = nullptr;
    ProviderTextField* aliasField_ = nullptr;
    ProviderModelField* modelField_ = nullptr;
    ProviderTextField* endpointField_ = nullptr;
    ProviderTextField* regionField_ = nullptr;
    ProviderTextField* credentialField_ = nullptr;
    ProviderTextField* apiKeyField_ = nullptr;
    QPushButton* create_ = nullptr;
};

} // namespace tolvane
