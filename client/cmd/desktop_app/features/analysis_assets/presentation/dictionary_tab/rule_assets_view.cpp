/*
 * Joins two loads, the rule form's options and the asset list of the current language, into one
 * display state, and opens the rule dialog from it. A change in either load leads to showState,
 * which picks a single display for the list column. Adding goes straight to the dialog with an
 * empty pattern, while editing first fetches the asset's payload for its pattern. Both end in the
 * same save, which sends the identity typed in the form and a pattern made from the form's values.
 */
#include "features/analysis_assets/presentation/dictionary_tab/rule_assets_view.h"

#include "features/analysis_assets/presentation/dictionary_tab/asset_identity_form.h"
#include "features/analysis_assets/presentation/dictionary_tab/asset_list_column.h"
#include "features/analysis_assets/presentation/dictionary_tab/asset_list_parts.h"
#include "features/analysis_assets/presentation/dictionary_tab/resource_view_parts.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/layout/scrolling_column.h"
#include "features/analysis_assets/presentation/dictionary_tab/rule_form_view.h"
#include "features/analysis_assets/presentation/dictionary_tab/when_loaded.h"
#include "features/analysis_assets/state/analysis_asset_providers.h"
#include "features/analysis_assets/state/dictionary_query_providers.h"

#include "core/async/guarded_launch.h"
#include "core/i18n/tr.h"
#include "core/state/provider_container.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/feedback/empty_state.h"

#include <QGridLayout>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace tolvane {

namespace {

namespace pa = brivanta::client::plugins::analysis;

} // namespace

RuleAssetsView::RuleAssetsView(ProviderContainer& scope, QString language, RuleAssetsViewConfig config, QWidget* parent)
    : LanguageView(std::move(language), parent), scope_(scope), config_(std::move(config))
{
    setObjectName(QStringLiteral("analysis_rule_assets_view"));
    auto* column = columnLayout(this, {0, 12, 0, 0});
    list_ = new AssetListColumn(addScrollingColumn(column, 8),
        {.title = config_.title,
            .addKey = QStringLiteral("analysis_rule_toolbar_add"),
            .emptyState = [](const QString& text, QPushButton* add) { return new EmptyState(AppIcon::inbox, text, std::nullopt, add); },
            .emptyAddKey = QStringLiteral("analysis-rule-add-") + analysisRuleAssetKindName(config_.kind),
            .add = [this] { addNewRule(); },
            .edit = [this](const AnalysisTextAsset& asset) { editRuleAsset(asset); },
            .remove = [this](const AnalysisTextAsset& asset) { deleteAssetOnceConfirmed(scope_, this, asset); }});
    // The options don't depend on the analysis language, so this subscription is made once,
    // whereas the list's is replaced in languageChanged.
    optionsWatch_ = scope_.listen(analysisRuleFormOptionsProvider, this, [this] { showState(); });
    // setLanguage reacts only to a different language, so the first one has to be loaded from
    // here. list_ must exist by now, because showState uses it at once.
    languageChanged();
}

void RuleAssetsView::languageChanged()
{
    // Assigning to listWatch_ replaces the subscription to the previous language's list. showState
    // must then run directly, since the new list may already have a state to show.
    listWatch_ = scope_.listen(analysisTextAssetsProvider({config_.type, language()}), this, [this] { showState(); });
    showState();
}

void RuleAssetsView::showState()
{
    // The options are read first: with none, the list waits for them.
    const auto& options = scope_.read(analysisRuleFormOptionsProvider).state();
    const auto& assets = scope_.read(analysisTextAssetsProvider({config_.type, language()})).state();
    // Errors are tested before values, so a load that has both shows its failure. The options also
    // come before the list: if they failed and the list is there, the options' failure is shown.
    if (options.hasError())
        list_->showFailure(tolvane::tr(QStringLiteral("plugin_manager.assets.options_load_failed"), QStringLiteral("加载规则选项失败")));
    else if (!options.hasValue())
        list_->showLoading();
    else if (assets.hasError())
        list_->showFailure(tolvane::tr(QStringLiteral("plugin_manager.assets.load_failed"), QStringLiteral("加载失败")));
    else if (!assets.hasValue())
        list_->showLoading();
    else
        list_->showAssets(assets.value());
}

// Does nothing until the options are there, because the form's selects are filled from them.
void RuleAssetsView::addNewRule()
{
    const auto& options = scope_.read(analysisRuleFormOptionsProvider).state();
    if (options.hasValue())
        showRuleDialog(options.value(), std::nullopt, pa::AnalysisExtractionRulePattern());
}

void RuleAssetsView::editRuleAsset(const AnalysisTextAsset& asset)
{
    const auto& options = scope_.read(analysisRuleFormOptionsProvider).state();
    if (options.hasValue())
        loadAndEditRuleAsset(options.value(), asset);
}

void RuleAssetsView::loadAndEditRuleAsset(const AnalysisRuleFormOptions& options, const AnalysisTextAsset& asset)
{
    // The tile's asset is opened through its payload, which holds the rule pattern. The key also
    // carries the space active at the moment of the click.
    const AnalysisAssetContentKey key{asset.assetId, config_.type, language(), readActiveAnalysisSpaceId(scope_)};
    QPointer<RuleAssetsView> self(this);
    // options and asset are copied into the callback, as the references may point into provider
    // state that changes before the payload arrives. The view may be gone by then too, hence the
    // guarded pointer.
    whenLoaded<AnalysisAssetPayload>(scope_.read(analysisAssetPayloadProvider(key)), this,
        [self, options, asset](const AnalysisAssetPayload& payload) {
            if (self)
                self->showRuleDialog(options, asset, payload->extraction_rule_pattern());
        });
}

void RuleAssetsView::showRuleDialog(const AnalysisRuleFormOptions& options, const std::optional<AnalysisTextAsset>& asset,
    const pa::AnalysisExtractionRulePattern& pattern)
{
    // Shared by the form, which writes each edit into it, and the save handler, which reads it. No
    // widget has to be asked for its value on saving.
    auto fields = std::make_shared<RuleFormFields>(RuleFormFields::fromPattern(config_.kind, pattern, options));
    const AssetIdentityForm form = assetIdentityForm(this,
        {tolvane::tr(QStringLiteral("text_analysis.rules.asset_id"), QStringLiteral("规则标识")),
            QStringLiteral("analysis-rule-asset-id-input"), QStringLiteral("analysis-rule-name-input"),
            QStringLiteral("analysis-rule-file-name-input")},
        asset, {config_.defaultAssetId, config_.title, config_.defaultFileName});
    // The rule form takes the first free row under the identity fields and spans both columns of
    // the grid.
    form.grid->addWidget(new RuleFormView(config_.kind, fields, options), form.nextRow, 0, 1, 2);

    const QString kindName = analysisRuleAssetKindName(config_.kind);
    auto* save = resourceButton(static_cast<int>(ButtonVariant::filled), QString(),
        tolvane::tr(QStringLiteral("text_analysis.save"), QStringLiteral("保存")), QStringLiteral("analysis-rule-save-") + kindName);
    QPointer<ResponsiveDialog> dialog = openResourceFormDialog(this, assetDialogTitle(asset.has_value(), config_.title),
        form.content, save, QStringLiteral("analysis_rule_dialog"));
    connect(save, &QPushButton::clicked, dialog, [this, dialog, form, fields, pattern] {
        // An identity the form doesn't accept gives no value; the dialog then stays open with its
        // entries and nothing is saved.
        const std::optional<AssetIdentity> entered = form.entered();
        if (!entered)
            return;
        // The pattern the dialog was opened with is passed along with the fields; for a new rule
        // it is the empty one.
        auto rule = fields->toPattern(config_.kind, pattern);
        // The dialog closes before the save is launched and doesn't wait for its result.
        dialog->finishWith(true);
        launchGuarded(scope_.read(dictionaryOperationProvider)
                          .saveAnalysisRuleAsset(entered->assetId, config_.type, entered->displayName, entered->fileName,
                              language(), std::move(rule)));
    });
}

} // namespace tolvane
