#include "features/analysis_assets/presentation/dictionary_tab/rule_assets_view.h"

#include "features/analysis_assets/presentation/dictionary_tab/asset_identity_form.h"
#include "features/analysis_assets/presentation/dictionary_tab/asset_list_parts.h"
#include "features/analysis_assets/presentation/dictionary_tab/asset_tile.h"
#include "features/analysis_assets/presentation/dictionary_tab/resource_view_parts.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/layout/scrolling_column.h"
#include "features/analysis_assets/presentation/dictionary_tab/rule_form_view.h"
#include "features/analysis_assets/presentation/dictionary_tab/when_loaded.h"
#include "features/analysis_assets/state/analysis_asset_providers.h"
#include "features/analysis_assets/state/dictionary_query_providers.h"

#include "core/async/guarded_launch.h"
#include "core/i18n/joined_text.h"
#include "core/i18n/tr.h"
#include "core/state/provider_container.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/binding/bound_part.h"
#include "core/widgets/feedback/empty_state.h"

#include <QGridLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace tolvane {

namespace {

namespace pa = brivanta::client::plugins::analysis;

} // namespace

RuleAssetsView::RuleAssetsView(ProviderContainer& scope, QString language, RuleAssetsViewConfig config, QWidget* parent)
    : LanguageView(std::move(language), parent), scope_(scope), config_(std::move(config)),
      tiles_({.keyOf = [](const AnalysisTextAsset& asset) { return asset.assetId; },
          .make =
              [this](const AnalysisTextAsset& asset) {
                  return new AssetTile(
                      asset, [this](const AnalysisTextAsset& shown) { editRuleAsset(shown); },
                      [this](const AnalysisTextAsset& shown) { deleteAssetOnceConfirmed(scope_, this, shown); });
              },
          .update = [](AssetTile* tile, const AnalysisTextAsset& asset) { tile->setAsset(asset); }})
{
    setObjectName(QStringLiteral("analysis_rule_assets_view"));
    auto* column = columnLayout(this, {0, 12, 0, 0});
    body_ = addScrollingColumn(column, 8);

    optionsFailed_ = EmptyState::error(
        tolvane::tr(QStringLiteral("plugin_manager.assets.options_load_failed"), QStringLiteral("加载规则选项失败")));
    assetsFailed_ = EmptyState::error(tolvane::tr(QStringLiteral("plugin_manager.assets.load_failed"), QStringLiteral("加载失败")));
    loading_ = resourceLoadingRows();
    auto* count = resourceTitle(QString());
    bindText(count, Follow(this, &RuleAssetsView::stateChanged), [this] {
        const auto& assets = scope_.read(analysisTextAssetsProvider({config_.type, this->language()})).state();
        const qsizetype listed = assets.hasValue() ? assets.value().size() : 0;
        return joinedParts({textInForce(config_.title), QString::number(listed)}, QStringLiteral(" · "));
    });
    toolbar_ = assetToolbar(count, [this] { addNewRule(); }, QStringLiteral("analysis_rule_toolbar_add"));
    auto* add = resourceButton(static_cast<int>(ButtonVariant::filled), QStringLiteral("add"),
        tolvane::tr(QStringLiteral("text_analysis.add"), QStringLiteral("添加")),
        QStringLiteral("analysis-rule-add-") + analysisRuleAssetKindName(config_.kind));
    connect(add, &QPushButton::clicked, this, [this] { addNewRule(); });
    empty_ = new EmptyState(AppIcon::inbox, noAssetsText(config_.title), std::nullopt, add);
    bindText(empty_->titleLabel(), Follow(), [this] { return noAssetsText(textInForce(config_.title)); });
    for (QWidget* part : {static_cast<QWidget*>(optionsFailed_), static_cast<QWidget*>(assetsFailed_), loading_, toolbar_})
        body_->addWidget(part);
    body_->addWidget(empty_, 1);
    // The tiles go between the empty state and this end, which takes the rest of the height below
    // a list or the loading rows and none below an empty state or a failure.
    body_->addStretch(1);
    tail_ = body_->itemAt(body_->count() - 1)->spacerItem();

    optionsWatch_ = scope_.listen(analysisRuleFormOptionsProvider, this, [this] { showState(); });
    languageChanged();
}

void RuleAssetsView::languageChanged()
{
    listWatch_ = scope_.listen(analysisTextAssetsProvider({config_.type, language()}), this, [this] { showState(); });
    showState();
}

void RuleAssetsView::showState()
{
    const auto& options = scope_.read(analysisRuleFormOptionsProvider).state();
    const auto& assets = scope_.read(analysisTextAssetsProvider({config_.type, language()})).state();
    // The options are read first: with none, the list waits for them.
    const bool optionsFailed = options.hasError();
    const bool optionsLoaded = !optionsFailed && options.hasValue();
    const bool assetsFailed = optionsLoaded && assets.hasError();
    const bool listed = optionsLoaded && !assetsFailed && assets.hasValue();
    const bool loading = !optionsFailed && !assetsFailed && !listed;
    const bool empty = listed && assets.value().isEmpty();

    // Tiles of the assets listed last stay while a reload runs, out of sight.
    if (listed)
        placeInOrder(body_, tiles_.sync(assets.value()), body_->indexOf(empty_) + 1);
    for (AssetTile* tile : tiles_.widgets())
        tile->setVisible(listed);
    optionsFailed_->setVisible(optionsFailed);
    assetsFailed_->setVisible(assetsFailed);
    loading_->setVisible(loading);
    toolbar_->setVisible(listed);
    empty_->setVisible(empty);
    tail_->changeSize(0, 0, QSizePolicy::Minimum, loading || (listed && !empty) ? QSizePolicy::Expanding : QSizePolicy::Fixed);
    body_->invalidate();
    emit stateChanged();
}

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
    const AnalysisAssetContentKey key{asset.assetId, config_.type, language(), readActiveAnalysisSpaceId(scope_)};
    QPointer<RuleAssetsView> self(this);
    whenLoaded<AnalysisAssetPayload>(scope_.read(analysisAssetPayloadProvider(key)), this,
        [self, options, asset](const AnalysisAssetPayload& payload) {
            if (self)
                self->showRuleDialog(options, asset, payload->extraction_rule_pattern());
        });
}

void RuleAssetsView::showRuleDialog(const AnalysisRuleFormOptions& options, const std::optional<AnalysisTextAsset>& asset,
    const pa::AnalysisExtractionRulePattern& pattern)
{
    auto fields = std::make_shared<RuleFormFields>(RuleFormFields::fromPattern(config_.kind, pattern, options));
    const AssetIdentityForm form = assetIdentityForm(this,
        {tolvane::tr(QStringLiteral("text_analysis.rules.asset_id"), QStringLiteral("规则标识")),
            QStringLiteral("analysis-rule-asset-id-input"), QStringLiteral("analysis-rule-name-input"),
            QStringLiteral("analysis-rule-file-name-input")},
        asset, {config_.defaultAssetId, config_.title, config_.defaultFileName});
    form.grid->addWidget(new RuleFormView(config_.kind, fields, options), form.nextRow, 0, 1, 2);

    const QString kindName = analysisRuleAssetKindName(config_.kind);
    auto* save = resourceButton(static_cast<int>(ButtonVariant::filled), QString(),
        tolvane::tr(QStringLiteral("text_analysis.save"), QStringLiteral("保存")), QStringLiteral("analysis-rule-save-") + kindName);
    QPointer<ResponsiveDialog> dialog = openResourceFormDialog(this, assetDialogTitle(asset.has_value(), config_.title),
        form.content, save, QStringLiteral("analysis_rule_dialog"));
    connect(save, &QPushButton::clicked, dialog, [this, dialog, form, fields, pattern] {
        const std::optional<AssetIdentity> entered = form.entered();
        if (!entered)
            return;
        auto rule = fields->toPattern(config_.kind, pattern);
        dialog->finishWith(true);
        launchGuarded(scope_.read(dictionaryOperationProvider)
                          .saveAnalysisRuleAsset(entered->assetId, config_.type, entered->displayName, entered->fileName,
                              language(), std::move(rule)));
    });
}

} // namespace tolvane
