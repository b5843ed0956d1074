#include "features/settings/model_providers/view/add_provider_page.h"

#include "features/settings/model_providers/forms/provider_endpoint_rules.h"
#include "features/settings/model_providers/state/provider_settings_providers.h"
#include "features/settings/model_providers/view/provider_capability_labels.h"
#include "features/settings/model_providers/view/model_tool_capability_editor.h"
#include "features/settings/model_providers/view/provider_form_parts.h"
#include "features/settings/model_providers/view/provider_model_field.h"
#include "features/settings/model_providers/view/provider_validation_report_card.h"

#include "features/chat/presentation/toolbar/provider_visuals.h"
#include "features/model_providers/catalog/provider_model_id.h"
#include "features/model_providers/data/provider_list_providers.h"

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
#include "core/widgets/layout/clear_layout.h"
#include "core/widgets/layout/flow_layout.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/input/input_look.h"
#include "core/widgets/feedback/shimmer.h"
#include "core/widgets/text/themed_text.h"
#include "core/widgets/cards/tinted_box.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace tolvane {

namespace {

bool takesKey(ProviderCredentialRequirement requirement)
{
    return requirement == ProviderCredentialRequirement::required || requirement == ProviderCredentialRequirement::optional;
}

QWidget* presetCard(const ProviderPreset& preset, std::function<void()> onTap)
{
    auto* card = new TintedBox([](const ThemeData& theme) {
        return TintedBox::Look{theme.colorScheme.surfaceContainerLow, {theme.colorScheme.outlineVariant, 1}, 12};
    });
    card->setObjectName(MCPDebugKeys::providerPreset(preset.presetId));
    card->setFixedSize(200, 182);
    card->setCursor(Qt::PointingHandCursor);
    QObject::connect(card, &TintedBox::clicked, card, std::move(onTap));
    auto* column = columnLayout(card, {14, 14, 14, 12}, 6);
    const QString id = preset.presetId;
    column->addWidget(glyphLabel(providerIcon(id), 28, [id](const ThemeData& theme) { return providerColor(theme, id); }));
    column->addWidget(themedElidedLabel(preset.displayName, 1, sizeLook(14, QFont::Bold, onSurface())));
    column->addStretch(1);
    column->addWidget(themedElidedLabel(preset.description, 2, styleLook(&TextTheme::bodySmall, onSurfaceVariant())));
    auto* tags = rowLayout(4);
    for (const ProviderCapability capability : preset.supportedCapabilities.mid(0, 3)) {
        auto color = [capability](const ThemeData& theme) { return providerCapabilityColor(theme, capability); };
        auto* tag = new TintedBox([color](const ThemeData& theme) {
            QColor fill = color(theme);
            fill.setAlphaF(0.12);
            return TintedBox::Look{fill, {}, 6};
        });
        auto* row = rowLayout(tag, {6, 1, 6, 1});
        row->addWidget(themedLabel(providerCapabilityShortLabel(capability), sizeLook(10, QFont::Medium, color)));
        tags->addWidget(tag);
    }
    tags->addStretch(1);
    column->addLayout(tags);
    return card;
}

} // namespace

AddProviderPage::AddProviderPage(ProviderContainer& scope, QWidget* parent)
    : SettingsSubPage(t("settings.provider.select_vendor", "选择 AI 厂商"), QStringLiteral("add_provider_back"), parent),
      scope_(scope), body_(new QWidget)
{
    setObjectName(QStringLiteral("add_provider_page"));
    new QVBoxLayout(body_);
    body_->layout()->setContentsMargins(0, 0, 0, 0);
    column()->addWidget(body_);
    column()->addStretch(1);
    connect(this, &SettingsSubPage::backRequested, this, [this] {
        if (preset_)
            backToGrid();
        else
            emit closeRequested();
    });
    presetsWatch_ = scope_.listen(presetListProvider, this, [this] {
        if (!preset_)
            rebuild();
    });
    launchGuarded(loadKeyGroups());
    rebuild();
}

QCoro::Task<void> AddProviderPage::loadKeyGroups()
{
    QPointer<AddProviderPage> self(this);
    std::shared_ptr<ProviderGateway> gateway = scope_.read(providerGatewayProvider);
    try {
        QList<ProviderKeyGroup> groups = co_await gateway->listKeyGroups();
        if (self) {
            keyGroups_ = std::move(groups);
            if (preset_)
                rebuild();
        }
    } catch (...) {
        // No dropdown then: the rest of the form works and no group is sent.
    }
}

void AddProviderPage::selectPreset(const ProviderPreset& preset)
{
    apiKey_.clear();
    credentialId_.clear();
    region_.clear();
    preset_ = preset;
    name_ = preset.displayName;
    endpoint_ = preset.defaultApiEndpoint;
    capabilities_.clear();
    appliedModelId_.reset();
    report_.reset();
    manualTools_ = {};
    rebuild();
}

void AddProviderPage::backToGrid()
{
    preset_.reset();
    rebuild();
}

void AddProviderPage::rebuild()
{
    // Typed texts survive the rebuild.
    if (nameField_) {
        name_ = nameField_->text();
        alias_ = aliasField_->text();
        model_ = modelField_->text();
        endpoint_ = endpointField_->text();
        if (regionField_)
            region_ = regionField_->text();
        if (credentialField_)
            credentialId_ = credentialField_->text();
        if (apiKeyField_)
            apiKey_ = apiKeyField_->text();
    }
    nameField_ = aliasField_ = endpointField_ = regionField_ = credentialField_ = apiKeyField_ = nullptr;
    modelField_ = nullptr;
    chips_ = nullptr;
    toolEditor_ = nullptr;
    auto* column = static_cast<QVBoxLayout*>(body_->layout());
    clearLayout(column);
    if (preset_) {
        setTitle(tolvane::tr(QStringLiteral("settings.provider.configure"), QStringLiteral("配置 {name}"),
            {{QStringLiteral("name"), preset_->displayName}}));
        backButton()->setToolTip(t("settings.provider.back_to_vendor", "返回选择"));
        buildForm(column);
    } else {
        setTitle(t("settings.provider.select_vendor", "选择 AI 厂商"));
        backButton()->setToolTip(t("common.back", "返回"));
        buildGrid(column);
    }
}

void AddProviderPage::buildGrid(QVBoxLayout* column)
{
    const AsyncValue<QList<ProviderPreset>>& presets = scope_.read(presetListProvider).state();
    if (presets.isLoading() && !presets.hasValue() && !presets.hasError()) {
        for (int i = 0; i < 3; ++i)
            column->addWidget(new ShimmerListTile(40, 160, 240));
        return;
    }
    if (presets.hasError()) {
        QString message = t("settings.provider.failure.load_presets");
        try {
            std::rethrow_exception(presets.error());
        } catch (const ProviderSettingsException& failed) {
            message = tolvane::tr(providerSettingsFailureKey(failed.failure()));
        } catch (...) {
        }
        column->addWidget(glyphLabel(QStringLiteral("cloud_off"), 40, onSurfaceVariant()), 0, Qt::AlignHCenter);
        addAlignedText(column, themedLabel(message, styleLook(&TextTheme::bodyMedium, onSurfaceVariant()),
                              QStringLiteral("add_provider_presets_failure")), Qt::AlignHCenter);
        QPushButton* retry = appButton(ButtonVariant::outlined, t("common.retry", "重试"), QStringLiteral("add_provider_presets_retry"));
        setButtonIcon(retry, AppIcon::refresh);
        connect(retry, &QPushButton::clicked, this, [this] { scope_.invalidate(presetListProvider); });
        column->addWidget(retry, 0, Qt::AlignHCenter);
        return;
    }
    auto* grid = new QWidget;
    auto* flow = new FlowLayout(12, 12, grid);
    for (const ProviderPreset& preset : presets.value())
        flow->addWidget(presetCard(preset, [this, preset] { selectPreset(preset); }));
    column->addWidget(grid);
}

void AddProviderPage::buildForm(QVBoxLayout* column)
{
    const ProviderPreset& preset = *preset_;
    auto* hint = themedLabel(t("settings.provider.step_back_hint", "第 2 步 / 共 2 步 — 点击 ← 返回选择"),
        styleLook(&TextTheme::bodySmall, onSurfaceVariant()));
    column->addWidget(hint);
    column->addWidget(themedLabel(t("settings.provider.capabilities"), styleLook(&TextTheme::titleSmall, onSurface())));
    chips_ = new ProviderCapabilityChips(preset.supportedCapabilities, true);
    chips_->setSelected(capabilities_);
    connect(chips_, &ProviderCapabilityChips::toggled, this, [this] {
        capabilities_ = chips_->selected();
        appliedModelId_.reset();
        capabilityError_->hide();
    });
    column->addWidget(chips_);
    capabilityError_ = themedLabel(t("settings.provider.capability_required"),
        styleLook(&TextTheme::bodySmall, [](const ThemeData& th) { return th.colorScheme.error; }), QStringLiteral("provider_capability_error"));
    capabilityError_->hide();
    column->addWidget(capabilityError_);
    toolEditor_ = new ModelToolCapabilityEditor;
    connect(toolEditor_, &ModelToolCapabilityEditor::overrideChanged, this, [this](bool on) {
        manualTools_.setOn(on);
        showToolCapabilities();
    });
    connect(toolEditor_, &ModelToolCapabilityEditor::toolCallsChanged, this, [this](bool on) {
        manualTools_.setToolCalls(on);
        showToolCapabilities();
    });
    connect(toolEditor_, &ModelToolCapabilityEditor::parallelChanged, this, [this](bool on) {
        manualTools_.setParallelToolCalls(on);
        showToolCapabilities();
    });
    showToolCapabilities();
    column->addWidget(toolEditor_);

    auto field = [](const char* name, const QString& label, bool secret = false) {
        return new ProviderTextField(label, MCPDebugKeys::providerField(QString::fromLatin1(name)), secret);
    };
    nameField_ = field("name", t("settings.provider.name", "名称 *"));
    nameField_->setText(name_);
    column->addWidget(nameField_);
    aliasField_ = field("alias", t("settings.provider.alias_optional", "别名（可选）"));
    aliasField_->setText(alias_);
    column->addWidget(aliasField_);
    modelField_ = new ProviderModelField(MCPDebugKeys::providerField(QStringLiteral("model")));
    modelField_->setText(model_);
    QList<ProviderModelOption> options;
    for (const ProviderRecommendedModel& option : preset.recommendedModelOptions)
        options.append({option.modelId, QString()});
    if (options.isEmpty()) {
        for (const QString& id : preset.recommendedModels)
            options.append({id, QString()});
    }
    modelField_->setInputs(QStringLiteral("create_") + preset.presetId, std::nullopt, std::move(options));
    modelField_->setValidator([](const QString& text) {
        return isValidProviderModelId(text) ? std::nullopt : std::optional(t("settings.provider.model.invalid"));
    });
    connect(modelField_, &ProviderModelField::edited, this, &AddProviderPage::manualModelChanged);
    connect(modelField_, &ProviderModelField::committed, this, &AddProviderPage::selectModel);
    column->addWidget(modelField_);
    column->addWidget(themedLabel(t("settings.provider.model.saved_discovery"), styleLook(&TextTheme::bodySmall, onSurfaceVariant())));
    if (preset.backendType == kOllamaBackendType)
        column->addWidget(ollamaContextBudgetHint());
    endpointField_ = field("endpoint", t("settings.provider.api_endpoint", "API 端点"));
    endpointField_->setText(endpoint_);
    column->addWidget(endpointField_);
    if (preset.presetId == QLatin1String("microsoft_translator")) {
        regionField_ = field("service_region", t("settings.provider.service_region_optional", "服务区域（可选）"));
        regionField_->setText(region_);
        column->addWidget(regionField_);
    }
    if (takesKey(preset.credentialRequirement)) {
        if (providerRequiresCredentialId(preset.presetId)) {
            credentialField_ = field("credential_id",
                tolvane::tr(providerCredentialIdKey(preset.presetId), providerCredentialIdFallback(preset.presetId)));
            credentialField_->setText(credentialId_);
            column->addWidget(credentialField_);
        }
        const bool required = preset.credentialRequirement == ProviderCredentialRequirement::required;
        apiKeyField_ = field("api_key", required ? t("settings.provider.api_key", "API Key *")
                                                 : t("settings.provider.api_key_optional", "API Key（可选）"), true);
        apiKeyField_->setText(apiKey_);
        column->addWidget(apiKeyField_);
    }
    if (keyGroups_ && !keyGroups_->isEmpty()) {
        column->addWidget(themedLabel(t("settings.provider.key_group_optional", "Key 轮询组（可选）"),
            styleLook(&TextTheme::labelLarge, onSurface())));
        auto* groups = new QComboBox;
        groups->setObjectName(QStringLiteral("provider_key_group"));
        applyInputLook(groups);
        groups->addItem(t("settings.provider.no_key_group", "无 Key 轮询组"), QString());
        for (const ProviderKeyGroup& group : *keyGroups_)
            groups->addItem(group.name, group.groupId);
        groups->setCurrentIndex(std::max(0, groups->findData(keyGroupId_.value_or(QString()))));
        connect(groups, &QComboBox::activated, this, [this, groups](int index) {
            const QString id = groups->itemData(index).toString();
            keyGroupId_ = id.isEmpty() ? std::nullopt : std::optional(id);
        });
        column->addWidget(groups);
    }
    if (report_)
        column->addWidget(new ProviderValidationReportCard(QStringLiteral("add_provider"), *report_, false));
    create_ = appButton(ButtonVariant::filled, t("settings.provider.create", "创建 Provider"), QStringLiteral("provider_create"));
    setButtonGlyph(create_, QStringLiteral("check"));
    create_->setEnabled(!submitting_);
    connect(create_, &QPushButton::clicked, this, [this] { launchGuarded(submit()); });
    column->addWidget(create_);
}

void AddProviderPage::showToolCapabilities()
{
    toolEditor_->setValues({preset_->presetId == kCustomOpenAiPresetId,
        manualTools_.on ? ModelToolCapabilitySource::manualOverride : ModelToolCapabilitySource::conservativeFallback,
        manualTools_.on, manualTools_.toolCalls, manualTools_.parallelToolCalls});
}

void AddProviderPage::selectModel(const QString& modelId)
{
    if (!preset_ || !modelField_)
        return;
    modelField_->setText(modelId);
    for (const ProviderRecommendedModel& option : preset_->recommendedModelOptions) {
        if (option.modelId == modelId) {
            appliedModelId_ = modelId;
            capabilities_ = option.capabilities;
            chips_->setSelected(capabilities_);
            capabilityError_->hide();
            return;
        }
    }
    appliedModelId_.reset();
    capabilities_.clear();
    chips_->setSelected(capabilities_);
}

void AddProviderPage::manualModelChanged(const QString& text)
{
    // The capabilities follow the model: typing drops what a pick or the chips had chosen.
    if (appliedModelId_ == text || (!appliedModelId_ && capabilities_.isEmpty()))
        return;
    appliedModelId_.reset();
    capabilities_.clear();
    chips_->setSelected(capabilities_);
}

bool AddProviderPage::validate()
{
    ProviderFormCheck check;
    check.required(nameField_, t("settings.provider.name_required", "请输入名称"));
    check.include(modelField_->validate());
    const std::optional<QString> endpointError = addProviderEndpointError(endpointField_->text(), preset_->backendType,
        apiKeyField_ ? apiKeyField_->text() : QString(), preset_->presetId);
    check.field(endpointField_, endpointError ? std::optional(tolvane::tr(*endpointError)) : std::nullopt);
    check.required(credentialField_, t("settings.provider.credential_id_required", "请输入身份标识"));
    if (preset_->credentialRequirement == ProviderCredentialRequirement::required)
        check.required(apiKeyField_, t("settings.provider.api_key_required", "请输入 API Key"));
    const bool noCapability = capabilities_.isEmpty();
    capabilityError_->setVisible(noCapability);
    return check.valid() && !noCapability;
}

QCoro::Task<void> AddProviderPage::submit()
{
    if (!preset_ || submitting_ || !validate())
        co_return;
    auto optionalText = [](const ProviderTextField* field) -> std::optional<QString> {
        if (!field || field->text().trimmed().isEmpty())
            return std::nullopt;
        return field->text().trimmed();
    };
    NewProvider draft;
    draft.presetId = preset_->presetId;
    draft.name = nameField_->text().trimmed();
    draft.alias = optionalText(aliasField_);
    draft.backendType = preset_->backendType;
    draft.capabilities = capabilities_;
    draft.modelName = modelField_->text().trimmed();
    draft.apiEndpoint = optionalText(endpointField_);
    draft.apiKey = typedSecret(apiKeyField_ ? apiKeyField_->text() : QString());
    draft.serviceRegion = optionalText(regionField_);
    draft.credentialId = optionalText(credentialField_);
    draft.keyGroupId = keyGroupId_;
    draft.manualToolCapabilityOverride = manualTools_.toSend();
    submitting_ = true;
    create_->setEnabled(false);
    QPointer<AddProviderPage> self(this);
    ProviderSettingsNotifier& providers = scope_.read(providerSettingsProvider);
    std::optional<ProviderMutationResult> result;
    std::optional<QString> error;
    try {
        result = co_await providers.addProvider(std::move(draft));
    } catch (const ProviderSettingsException& failed) {
        error = tolvane::tr(providerSettingsFailureKey(failed.failure()));
    } catch (...) {
        reportProviderSettingsFailure(ProviderSettingsFailure::createProvider, std::current_exception());
        error = tolvane::tr(providerSettingsFailureKey(ProviderSettingsFailure::createProvider));
    }
    if (!self)
        co_return;
    submitting_ = false;
    if (error) {
        create_->setEnabled(true);
        ScaffoldMessengerX::showError(this, *error);
        co_return;
    }
    report_ = result->validationReport;
    if (result->validationPassed) {
        emit closeRequested();
        co_return;
    }
    rebuild();
}

} // namespace tolvane
