#include "features/settings/model_providers/view/edit_provider_dialog.h"

#include "features/settings/model_providers/forms/provider_endpoint_rules.h"
#include "features/settings/model_providers/state/provider_settings_providers.h"
#include "features/settings/model_providers/view/provider_form_parts.h"
#include "features/settings/model_providers/view/manual_tool_capability.h"
#include "features/settings/model_providers/view/model_tool_capability_editor.h"
#include "features/settings/model_providers/view/provider_catalog_field.h"
#include "features/settings/model_providers/view/provider_model_field.h"
#include "features/settings/model_providers/view/provider_validation_report_card.h"

#include "core/async/guarded_launch.h"
#include "core/debug/mcp_debug_keys.h"
#include "core/feedback/scaffold_messenger_x.h"
#include "core/i18n/tr.h"
#include "core/i18n/tr_literal.h"
#include "core/state/provider_container.h"
#include "core/theme/theme_data.h"
#include "core/utils/typed_secret.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/dialogs/dialog_parts.h"
#include "core/widgets/dialogs/responsive_dialog.h"
#include "core/widgets/text/themed_text.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace tolvane {

namespace {

const QList<ProviderCapability> kAllCapabilities = {ProviderCapability::textEmbedding, ProviderCapability::imageEmbedding,
    ProviderCapability::llm, ProviderCapability::vlm, ProviderCapability::rerank, ProviderCapability::speechToText,
    ProviderCapability::textToSpeech, ProviderCapability::translation, ProviderCapability::realtimeS2s};

std::optional<ProviderPreset> presetOf(ProviderContainer& scope, const QString& presetId)
{
    const auto* presets = scope.read(presetListProvider).state().valueOrNull();
    if (!presets)
        return std::nullopt;
    for (const ProviderPreset& preset : *presets) {
        if (preset.presetId == presetId)
            return preset;
    }
    return std::nullopt;
}

// The form and what saving needs; owned by the dialog.
struct EditForm : QObject {
    ProviderDetail provider;
    ProviderSaveCallback save;
    bool apiKeyRequired = false;
    bool showCredential = false;
    bool saving = false;
    ProviderCapabilityChips* chips = nullptr;
    QLabel* capabilityError = nullptr;
    ProviderTextField* name = nullptr;
    ProviderTextField* alias = nullptr;
    ManualToolCapability manualTools;
    ModelToolCapabilityEditor* toolEditor = nullptr;
    ProviderCatalogField* catalog = nullptr;
    ProviderModelField* model = nullptr;
    ProviderTextField* endpoint = nullptr;
    ProviderTextField* region = nullptr;
    ProviderTextField* credentialId = nullptr;
    ProviderTextField* apiKey = nullptr;
    ProviderValidationReportCard* report = nullptr;
    QPushButton* saveButton = nullptr;
    QPushButton* cancelButton = nullptr;

    bool validate()
    {
        ProviderFormCheck check;
        check.required(name, t("settings.provider.name_required", "请输入名称"));
        check.include(model->validate());
        const std::optional<QString> endpointError = editProviderEndpointError(endpoint->text(), apiKey ? apiKey->text() : QString(),
            provider.presetId, provider.hasApiKey, provider.apiEndpoint);
        check.field(endpoint, endpointError ? std::optional(tolvane::tr(*endpointError)) : std::nullopt);
        check.required(credentialId, t("settings.provider.credential_id_required", "请输入身份标识"));
        if (apiKeyRequired)
            check.required(apiKey, t("settings.provider.api_key_required", "请输入 API Key"));
        const bool noCapability = chips->selected().isEmpty();
        capabilityError->setVisible(noCapability);
        return check.valid() && !noCapability;
    }

    ProviderUpdate update() const
    {
        ProviderUpdate update;
        update.providerId = provider.providerId;
        update.name = name->text().trimmed();
        update.alias = alias->text().trimmed();
        update.capabilities = chips->selected();
        update.modelName = model->text().trimmed();
        update.apiEndpoint = endpoint->text().trimmed();
        // A key blank after trimming is none: the stored key stays.
        update.apiKey = typedSecret(apiKey ? apiKey->text() : QString());
        update.serviceRegion = region ? region->text().trimmed() : provider.serviceRegion;
        update.credentialId = credentialId ? credentialId->text().trimmed() : provider.credentialId;
        update.manualToolCapabilityOverride = manualTools.toSend();
        return update;
    }

    // The catalogue is only consulted while the saved endpoint and credentials are in force;
    // any key typed, even a space, is a new credential.
    bool savedConfigurationMatches() const
    {
        auto same = [](const ProviderTextField* field, const QString& saved) {
            return !field || field->text().trimmed() == saved.trimmed();
        };
        return same(endpoint, provider.apiEndpoint) && (!apiKey || apiKey->text().isEmpty())
            && same(region, provider.serviceRegion) && same(credentialId, provider.credentialId);
    }

    // Off, the switches show what the last validation found.
    void showToolCapabilities()
    {
        const ProviderValidationReport& report = provider.validationReport;
        ModelToolCapabilitySource source = report.toolCapabilitySource;
        if (source == ModelToolCapabilitySource::unspecified)
            source = ModelToolCapabilitySource::conservativeFallback;
        if (manualTools.on)
            toolEditor->setValues({provider.presetId == kCustomOpenAiPresetId, ModelToolCapabilitySource::manualOverride, true,
                manualTools.toolCalls, manualTools.parallelToolCalls});
        else
            toolEditor->setValues({provider.presetId == kCustomOpenAiPresetId, source, false, report.supportsToolCalls,
                report.supportsParallelToolCalls});
    }

    void updateCatalog() { catalog->setInputs(savedConfigurationMatches(), chips->selected()); }

    void setSaving(bool on)
    {
        saving = on;
        saveButton->setEnabled(!on);
        cancelButton->setEnabled(!on);
    }

    void showReport(const ProviderValidationReport& report)
    {
        this->report->setReport(report);
        this->report->show();
    }
};

QCoro::Task<void> runSave(QPointer<ResponsiveDialog> dialog, EditForm* form)
{
    ProviderMutationResult result;
    std::optional<QString> error;
    form->setSaving(true);
    try {
        result = co_await form->save(form->update());
    } catch (const ProviderSettingsException& failed) {
        error = tolvane::tr(providerSettingsFailureKey(failed.failure()));
    } catch (...) {
        reportProviderSettingsFailure(ProviderSettingsFailure::updateProvider, std::current_exception());
        error = tolvane::tr(providerSettingsFailureKey(ProviderSettingsFailure::updateProvider));
    }
    if (!dialog)
        co_return;
    form->setSaving(false);
    if (error) {
        ScaffoldMessengerX::showError(dialog->parentWidget(), *error);
        co_return;
    }
    form->showReport(result.validationReport);
    if (result.validationPassed)
        dialog->finishWith(true);
}

} // namespace

ResponsiveDialog* openEditProviderDialog(QWidget* parent, ProviderContainer& scope, const ProviderDetail& provider,
    ProviderSaveCallback save)
{
    auto* form = new EditForm;
    form->provider = provider;
    form->save = std::move(save);
    const std::optional<ProviderPreset> preset = presetOf(scope, provider.presetId);
    const QList<ProviderCapability> offered =
        preset && !preset->supportedCapabilities.isEmpty() ? preset->supportedCapabilities : kAllCapabilities;
    const auto requirement = preset ? preset->credentialRequirement : ProviderCredentialRequirement::unspecified;
    form->showCredential = preset ? (requirement == ProviderCredentialRequirement::required
                                        || requirement == ProviderCredentialRequirement::optional)
                                  : (provider.hasApiKey || provider.backendType >= 20);
    form->apiKeyRequired = preset && requirement == ProviderCredentialRequirement::required && !provider.hasApiKey;

    auto* content = new QWidget;
    auto* column = columnLayout(content, {0, 0, 0, 0}, 10);
    column->addWidget(themedLabel(t("settings.provider.capabilities"), styleLook(&TextTheme::titleSmall, onSurface())));
    form->chips = new ProviderCapabilityChips(offered, false, QStringLiteral("edit_"));
    form->chips->setSelected(provider.capabilities);
    column->addWidget(form->chips);
    form->capabilityError = themedLabel(t("settings.provider.capability_required"),
        styleLook(&TextTheme::bodySmall, [](const ThemeData& th) { return th.colorScheme.error; }), QStringLiteral("provider_capability_error"));
    form->capabilityError->hide();
    column->addWidget(form->capabilityError);
    QObject::connect(form->chips, &ProviderCapabilityChips::toggled, form, [form] { form->capabilityError->hide(); });
    form->manualTools = ManualToolCapability::from(provider.manualToolCapabilityOverride);
    form->toolEditor = new ModelToolCapabilityEditor;
    QObject::connect(form->toolEditor, &ModelToolCapabilityEditor::overrideChanged, form, [form](bool on) {
        form->manualTools.setOn(on);
        form->showToolCapabilities();
    });
    QObject::connect(form->toolEditor, &ModelToolCapabilityEditor::toolCallsChanged, form, [form](bool on) {
        form->manualTools.setToolCalls(on);
        form->showToolCapabilities();
    });
    QObject::connect(form->toolEditor, &ModelToolCapabilityEditor::parallelChanged, form, [form](bool on) {
        form->manualTools.setParallelToolCalls(on);
        form->showToolCapabilities();
    });
    form->showToolCapabilities();
    column->addWidget(form->toolEditor);

    auto field = [](const char* name, const QString& label, bool secret = false) {
        return new ProviderTextField(label, MCPDebugKeys::providerField(QString::fromLatin1(name)), secret);
    };
    form->name = field("edit_name", t("settings.provider.name", "名称 *"));
    form->name->setText(provider.name);
    column->addWidget(form->name);
    form->alias = field("edit_alias", t("settings.provider.alias", "别名"));
    form->alias->setText(provider.alias);
    column->addWidget(form->alias);
    form->catalog = new ProviderCatalogField(scope, provider.providerId);
    form->model = form->catalog->modelField();
    form->model->setText(provider.modelName);
    column->addWidget(form->catalog);
    if (provider.backendType == kOllamaBackendType)
        column->addWidget(ollamaContextBudgetHint());
    form->endpoint = field("edit_endpoint", t("settings.provider.api_endpoint", "API 端点"));
    form->endpoint->setText(provider.apiEndpoint);
    column->addWidget(form->endpoint);
    if (provider.presetId == QLatin1String("microsoft_translator")) {
        form->region = field("edit_service_region", t("settings.provider.service_region_optional", "服务区域（可选）"));
        form->region->setText(provider.serviceRegion);
        column->addWidget(form->region);
    }
    if (form->showCredential && providerRequiresCredentialId(provider.presetId)) {
        form->credentialId = field("edit_credential_id",
            tolvane::tr(providerCredentialIdKey(provider.presetId), providerCredentialIdFallback(provider.presetId)));
        form->credentialId->setText(provider.credentialId);
        column->addWidget(form->credentialId);
    }
    if (form->showCredential) {
        const QString label = provider.hasApiKey ? t("settings.provider.api_key_leave_empty", "API Key（留空不修改）")
            : form->apiKeyRequired                ? t("settings.provider.api_key", "API Key *")
                                                  : t("settings.provider.api_key_optional", "API Key（可选）");
        form->apiKey = field("edit_api_key", label, true);
        column->addWidget(form->apiKey);
    }
    for (ProviderTextField* watched : {form->endpoint, form->apiKey, form->region, form->credentialId}) {
        if (watched)
            QObject::connect(watched->lineEdit(), &QLineEdit::textChanged, form, [form] { form->updateCatalog(); });
    }
    QObject::connect(form->chips, &ProviderCapabilityChips::toggled, form, [form] { form->updateCatalog(); });
    form->updateCatalog();
    // No report until the first save answers.
    form->report = new ProviderValidationReportCard(QStringLiteral("edit_") + provider.providerId, {}, false);
    form->report->hide();
    column->addWidget(form->report);

    form->cancelButton = appButton(ButtonVariant::text, t("common.cancel", "取消"), QStringLiteral("provider_cancel"));
    form->saveButton = appButton(ButtonVariant::filled, t("common.save", "保存"), QStringLiteral("provider_save"));
    ResponsiveDialogSettings settings;
    settings.title = new DialogTitle(tolvane::tr(QStringLiteral("settings.provider.edit"), QStringLiteral("编辑 {name}"),
        {{QStringLiteral("name"), provider.name}}));
    settings.content = content;
    settings.actions = {form->cancelButton, form->saveButton};
    settings.scrollable = true;
    auto* dialog = new ResponsiveDialog(parent, settings);
    dialog->setObjectName(QStringLiteral("edit_provider_dialog"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    form->setParent(dialog);
    QObject::connect(form->cancelButton, &QPushButton::clicked, dialog, [dialog] { dialog->finishWith(false); });
    QPointer<ResponsiveDialog> guard(dialog);
    QObject::connect(form->saveButton, &QPushButton::clicked, dialog, [form, guard] {
        if (form->saving || !form->validate())
            return;
        launchGuarded(runSave(guard, form));
    });
    dialog->open();
    return dialog;
}

} // namespace tolvane
