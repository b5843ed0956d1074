#include "features/settings/model_providers/view/add_provider_page.h"

#include "features/settings/model_providers/forms/provider_endpoint_rules.h"
#include "features/settings/model_providers/state/provider_settings_providers.h"
#include "features/settings/model_providers/view/provider_capability_labels.h"
#include "features/settings/model_providers/view/model_tool_capability_editor.h"
#include "features/settings/model_providers/view/provider_form_parts.h"
#include "features/settings/model_providers/view/provider_model_field.h"
#include "features/settings/model_providers/view/provider_validation_report_card.h"

#include "features/chat/presentation/toolbar/provider_visuals.h"
#include "features/model_providers/data/catalog/provider_model_id.h"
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
#include "core/widgets/binding/bound_part.h"
#include "core/widgets/input/combo_entries.h"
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

// A preset's card stands for what it shows: a preset listed again with other values gets a card of
// its own.
QString presetCardKey(const ProviderPreset& preset)
{
    QStringList parts{preset.presetId, preset.displayName, preset.description};
    for (const ProviderCapability capability : preset.supportedCapabilities.mid(0, 3))
        parts << providerCapabilityName(capability);
    return parts.join(QChar(0x1f));
}

QString presetFailureText(const std::exception_ptr& error)
{
    try {
        std::rethrow_exception(error);
    } catch (const ProviderSettingsException& failed) {
        return tolvane::tr(providerSettingsFailureKey(failed.failure()));
    } catch (...) {
    }
    return t("settings.provider.failure.load_presets");
}

} // namespace

AddProviderPage::AddProviderPage(ProviderContainer& scope, QWidget* parent)
    : SettingsSubPage(t("settings.provider.select_vendor", "选择 AI 厂商"), QStringLiteral("add_provider_back"), parent),
      scope_(scope),
      presetCards_({.keyOf = presetCardKey,
          .make = [this](const ProviderPreset& preset) { return presetCard(preset, [this, preset] { selectPreset(preset); }); },
          .update = {}})
{
    setObjectName(QStringLiteral("add_provider_page"));
    column()->addWidget(buildGrid());
    column()->addWidget(buildForm());
    column()->addStretch(1);
    connect(this, &SettingsSubPage::backRequested, this, [this] {
        if (preset_)
            backToGrid();
        else
            emit closeRequested();
    });
    presetsWatch_ = scope_.listen(presetListProvider, this, [this] { showPresets(); });
    launchGuarded(loadKeyGroups());
    showPresets();
    showStep();
}

QCoro::Task<void> AddProviderPage::loadKeyGroups()
{
    QPointer<AddProviderPage> self(this);
    std::shared_ptr<ProviderGateway> gateway = scope_.read(providerGatewayProvider);
    try {
        QList<ProviderKeyGroup> groups = co_await gateway->listKeyGroups();
        if (self) {
            keyGroups_ = std::move(groups);
            emit updated();
        }
    } catch (...) {
        // No dropdown then: the rest of the form works and no group is sent.
    }
}

void AddProviderPage::selectPreset(const ProviderPreset& preset)
{
    preset_ = preset;
    capabilities_.clear();
    appliedModelId_.reset();
    report_.reset();
    manualTools_ = {};
    // A vendor's form starts from its own name and endpoint and asks for its own credentials; the
    // alias, the model and the key group typed stay.
    nameField_->setText(preset.displayName);
    endpointField_->setText(preset.defaultApiEndpoint);
    regionField_->setText(QString());
    credentialField_->setText(QString());
    apiKeyField_->setText(QString());
    for (ProviderTextField* field : {nameField_, aliasField_, modelField_->textField(), endpointField_, regionField_, credentialField_, apiKeyField_})
        field->setError(std::nullopt);
    capabilityError_->hide();
    chips_->setOffered(preset.supportedCapabilities);
    chips_->setSelected(capabilities_);
    QList<ProviderModelOption> options;
    for (const ProviderRecommendedModel& option : preset.recommendedModelOptions)
        options.append({option.modelId, QString()});
    if (options.isEmpty()) {
        for (const QString& id : preset.recommendedModels)
            options.append({id, QString()});
    }
    modelField_->setInputs(QStringLiteral("create_") + preset.presetId, std::nullopt, std::move(options));
    if (takesCredentialId())
        credentialField_->setLabel(tolvane::tr(providerCredentialIdKey(preset.presetId), providerCredentialIdFallback(preset.presetId)));
    apiKeyField_->setLabel(preset.credentialRequirement == ProviderCredentialRequirement::required
            ? t("settings.provider.api_key", "API Key *")
            : t("settings.provider.api_key_optional", "API Key（可选）"));
    showToolCapabilities();
    showStep();
}

void AddProviderPage::backToGrid()
{
    preset_.reset();
    showStep();
}

bool AddProviderPage::takesRegion() const
{
    return preset_ && preset_->presetId == QLatin1String("microsoft_translator");
}

bool AddProviderPage::takesKey() const
{
    return preset_ && tolvane::takesKey(preset_->credentialRequirement);
}

bool AddProviderPage::takesCredentialId() const
{
    return takesKey() && providerRequiresCredentialId(preset_->presetId);
}

void AddProviderPage::showStep()
{
    if (preset_) {
        setTitle(tolvane::tr(QStringLiteral("settings.provider.configure"), QStringLiteral("配置 {name}"),
            {{QStringLiteral("name"), preset_->displayName}}));
        backButton()->setToolTip(t("settings.provider.back_to_vendor", "返回选择"));
    } else {
        setTitle(t("settings.provider.select_vendor", "选择 AI 厂商"));
        backButton()->setToolTip(t("common.back", "返回"));
    }
    emit updated();
}

QWidget* AddProviderPage::buildGrid()
{
    const Follow step(this, &AddProviderPage::updated);
    const Follow presets(scope_, presetListProvider);
    const auto state = [this]() -> const AsyncValue<QList<ProviderPreset>>& { return scope_.read(presetListProvider).state(); };
    const auto loading = [state] { return state().isLoading() && !state().hasValue() && !state().hasError(); };
    auto* grid = new QWidget;
    bindShown(grid, step, [this] { return !preset_.has_value(); });
    auto* column = columnLayout(grid, {0, 0, 0, 0});

    auto* shimmers = new QWidget;
    auto* shimmerColumn = columnLayout(shimmers, {0, 0, 0, 0});
    for (int i = 0; i < 3; ++i)
        shimmerColumn->addWidget(new ShimmerListTile(40, 160, 240));
    bindShown(shimmers, presets, loading);
    column->addWidget(shimmers);

    auto* failure = new QWidget;
    bindShown(failure, presets, [state, loading] { return !loading() && state().hasError(); });
    auto* failureColumn = columnLayout(failure, {0, 0, 0, 0});
    failureColumn->addWidget(glyphLabel(QStringLiteral("cloud_off"), 40, onSurfaceVariant()), 0, Qt::AlignHCenter);
    QLabel* message = themedLabel(QString(), styleLook(&TextTheme::bodyMedium, onSurfaceVariant()), QStringLiteral("add_provider_presets_failure"));
    bindText(message, presets, [state] { return state().hasError() ? presetFailureText(state().error()) : QString(); });
    addAlignedText(failureColumn, message, Qt::AlignHCenter);
    QPushButton* retry = appButton(ButtonVariant::outlined, t("common.retry", "重试"), QStringLiteral("add_provider_presets_retry"));
    setButtonIcon(retry, AppIcon::refresh);
    connect(retry, &QPushButton::clicked, this, [this] { scope_.invalidate(presetListProvider); });
    failureColumn->addWidget(retry, 0, Qt::AlignHCenter);
    column->addWidget(failure);

    auto* cards = new QWidget;
    bindShown(cards, presets, [state, loading] { return !loading() && !state().hasError(); });
    presetFlow_ = new FlowLayout(12, 12, cards);
    column->addWidget(cards);
    return grid;
}

void AddProviderPage::showPresets()
{
    const AsyncValue<QList<ProviderPreset>>& presets = scope_.read(presetListProvider).state();
    if (presets.hasError() || !presets.hasValue())
        return;
    const QList<QWidget*>& cards = presetCards_.sync(presets.value());
    bool inOrder = presetFlow_->count() == cards.size();
    for (int i = 0; inOrder && i < cards.size(); ++i)
        inOrder = presetFlow_->itemAt(i)->widget() == cards.at(i);
    if (inOrder)
        return;
    // A flow has no place to insert at: the cards kept are put back in the order listed.
    while (QLayoutItem* item = presetFlow_->takeAt(0))
        delete item;
    for (QWidget* card : cards)
        presetFlow_->addWidget(card);
}

QWidget* AddProviderPage::buildForm()
{
    const Follow step(this, &AddProviderPage::updated);
    auto* form = new QWidget;
    bindShown(form, step, [this] { return preset_.has_value(); });
    auto* column = columnLayout(form, {0, 0, 0, 0});
    column->addWidget(themedLabel(t("settings.provider.step_back_hint", "第 2 步 / 共 2 步 — 点击 ← 返回选择"),
        styleLook(&TextTheme::bodySmall, onSurfaceVariant())));
    column->addWidget(themedLabel(t("settings.provider.capabilities"), styleLook(&TextTheme::titleSmall, onSurface())));
    chips_ = new ProviderCapabilityChips({}, true);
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
    column->addWidget(toolEditor_);

    auto field = [](const char* name, const QString& label, bool secret = false) {
        return new ProviderTextField(label, MCPDebugKeys::providerField(QString::fromLatin1(name)), secret);
    };
    nameField_ = field("name", t("settings.provider.name", "名称 *"));
    column->addWidget(nameField_);
    aliasField_ = field("alias", t("settings.provider.alias_optional", "别名（可选）"));
    column->addWidget(aliasField_);
    modelField_ = new ProviderModelField(MCPDebugKeys::providerField(QStringLiteral("model")));
    modelField_->setValidator([](const QString& text) {
        return isValidProviderModelId(text) ? std::nullopt : std::optional(t("settings.provider.model.invalid"));
    });
    connect(modelField_, &ProviderModelField::edited, this, &AddProviderPage::manualModelChanged);
    connect(modelField_, &ProviderModelField::committed, this, &AddProviderPage::selectModel);
    column->addWidget(modelField_);
    column->addWidget(themedLabel(t("settings.provider.model.saved_discovery"), styleLook(&TextTheme::bodySmall, onSurfaceVariant())));
    QWidget* ollamaHint = ollamaContextBudgetHint();
    bindShown(ollamaHint, step, [this] { return preset_ && preset_->backendType == kOllamaBackendType; });
    column->addWidget(ollamaHint);
    endpointField_ = field("endpoint", t("settings.provider.api_endpoint", "API 端点"));
    column->addWidget(endpointField_);
    regionField_ = field("service_region", t("settings.provider.service_region_optional", "服务区域（可选）"));
    bindShown(regionField_, step, [this] { return takesRegion(); });
    column->addWidget(regionField_);
    credentialField_ = field("credential_id", QString());
    bindShown(credentialField_, step, [this] { return takesCredentialId(); });
    column->addWidget(credentialField_);
    apiKeyField_ = field("api_key", QString(), true);
    bindShown(apiKeyField_, step, [this] { return takesKey(); });
    column->addWidget(apiKeyField_);

    const auto hasKeyGroups = [this] { return keyGroups_ && !keyGroups_->isEmpty(); };
    QLabel* groupsTitle = themedLabel(t("settings.provider.key_group_optional", "Key 轮询组（可选）"), styleLook(&TextTheme::labelLarge, onSurface()));
    bindShown(groupsTitle, step, hasKeyGroups);
    column->addWidget(groupsTitle);
    auto* groups = new QComboBox;
    groups->setObjectName(QStringLiteral("provider_key_group"));
    applyInputLook(groups);
    bindShown(groups, step, hasKeyGroups);
    bindValue(groups, step, [this] {
            QList<ComboEntry> entries{{t("settings.provider.no_key_group", "无 Key 轮询组"), QString()}};
            for (const ProviderKeyGroup& group : keyGroups_.value_or(QList<ProviderKeyGroup>{}))
                entries.append({group.name, group.groupId});
            return entries;
        },
        &setComboEntries);
    bindValue(groups, step, [this, groups] { return std::max(0, groups->findData(keyGroupId_.value_or(QString()))); },
        &QComboBox::setCurrentIndex, &QComboBox::currentIndex);
    connect(groups, &QComboBox::activated, this, [this, groups](int index) {
        const QString id = groups->itemData(index).toString();
        keyGroupId_ = id.isEmpty() ? std::nullopt : std::optional(id);
        emit updated();
    });
    column->addWidget(groups);

    // The report of the last attempt, until another vendor is chosen.
    reportCard_ = new ProviderValidationReportCard(QStringLiteral("add_provider"), {}, false);
    bindShown(reportCard_, step, [this] { return report_.has_value(); });
    column->addWidget(reportCard_);
    create_ = appButton(ButtonVariant::filled, t("settings.provider.create", "创建 Provider"), QStringLiteral("provider_create"));
    setButtonGlyph(create_, QStringLiteral("check"));
    bindEnabled(create_, step, [this] { return !submitting_; });
    connect(create_, &QPushButton::clicked, this, [this] { launchGuarded(submit()); });
    column->addWidget(create_);
    return form;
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
        takesKey() ? apiKeyField_->text() : QString(), preset_->presetId);
    check.field(endpointField_, endpointError ? std::optional(tolvane::tr(*endpointError)) : std::nullopt);
    check.required(takesCredentialId() ? credentialField_ : nullptr, t("settings.provider.credential_id_required", "请输入身份标识"));
    if (takesKey() && preset_->credentialRequirement == ProviderCredentialRequirement::required)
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
    draft.apiKey = typedSecret(takesKey() ? apiKeyField_->text() : QString());
    draft.serviceRegion = optionalText(takesRegion() ? regionField_ : nullptr);
    draft.credentialId = optionalText(takesCredentialId() ? credentialField_ : nullptr);
    draft.keyGroupId = keyGroupId_;
    draft.manualToolCapabilityOverride = manualTools_.toSend();
    submitting_ = true;
    emit updated();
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
        emit updated();
        ScaffoldMessengerX::showError(this, *error);
        co_return;
    }
    report_ = result->validationReport;
    if (result->validationPassed) {
        emit closeRequested();
        co_return;
    }
    reportCard_->setReport(*report_);
    emit updated();
}

} // namespace tolvane
