#pragma once

// The page that creates a provider in two steps: pick a vendor preset from the node agent's grid,
// then fill in that preset's form and create it. The page closes (closeRequested) only when the
// node agent's validation passed; otherwise the report shows under the form. Both steps are built
// once: the grid keeps a card a preset, and the form is set to each vendor chosen.
//
//   auto* page = new AddProviderPage(scope);
//   connect(page, &AddProviderPage::closeRequested, stack, &ToolPageStack::pop);

#include "core/settings_rows/settings_sub_page.h"

#include "features/model_providers/data/provider_key_group.h"
#include "features/model_providers/data/provider_preset.h"
#include "features/model_providers/data/provider_validation_report.h"
#include "features/settings/model_providers/view/manual_tool_capability.h"

#include "core/state/subscription.h"
#include "core/widgets/layout/keyed_widgets.h"

#include <QCoro/QCoroTask>

#include <optional>

class QLabel;
class QPushButton;

namespace tolvane {

class FlowLayout;
class ProviderCapabilityChips;
class ProviderContainer;
class ModelToolCapabilityEditor;
class ProviderModelField;
class ProviderTextField;
class ProviderValidationReportCard;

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
    // After each change of the step, the vendor, the key groups, the report or a submit under way;
    // the page's parts follow it.
    void updated();

private:
    QWidget* buildGrid();
    QWidget* buildForm();
    void showPresets();
    void showStep();
    QCoro::Task<void> loadKeyGroups();
    bool validate();
    void manualModelChanged(const QString& text);
    void showToolCapabilities();
    // What the chosen vendor asks for beyond the fields every vendor has.
    bool takesRegion() const;
    bool takesKey() const;
    bool takesCredentialId() const;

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

    // The grid's cards, one a preset as listed.
    KeyedWidgets<ProviderPreset> presetCards_;
    FlowLayout* presetFlow_ = nullptr;
    // The form's parts, built once and set to each vendor chosen; the typed texts stay in them
    // across the steps.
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
    ProviderValidationReportCard* reportCard_ = nullptr;
    QPushButton* create_ = nullptr;
};

} // namespace tolvane
