/*
 * Lists the text assets of one configured type in the current language and opens a form to add or
 * edit one. The list column reports presses through callbacks: adding opens the form at once with
 * the template text, while editing first loads the content and opens the form when it arrives.
 * Saving closes the form and hands the entries to the dictionary operation. The list itself is
 * redrawn by showState from the watched provider.
 */
#include "features/analysis_assets/presentation/dictionary_tab/text_assets_view.h"

#include "features/analysis_assets/presentation/dictionary_tab/asset_identity_form.h"
#include "features/analysis_assets/presentation/dictionary_tab/asset_list_column.h"
#include "features/analysis_assets/presentation/dictionary_tab/asset_list_parts.h"
#include "features/analysis_assets/presentation/dictionary_tab/resource_view_parts.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/layout/scrolling_column.h"
#include "features/analysis_assets/presentation/dictionary_tab/when_loaded.h"
#include "features/analysis_assets/state/analysis_asset_providers.h"
#include "features/analysis_assets/state/dictionary_query_providers.h"

#include "core/async/guarded_launch.h"
#include "core/i18n/tr.h"
#include "core/state/provider_container.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/feedback/empty_state.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace tolvane {

TextAssetsView::TextAssetsView(ProviderContainer& scope, QString language, TextAssetsViewConfig config, QWidget* parent)
    : LanguageView(std::move(language), parent), scope_(scope), config_(std::move(config))
{
    setObjectName(QStringLiteral("analysis_text_assets_view"));
    auto* column = columnLayout(this, {0, 12, 0, 0});
    // The callbacks read config_, since the config parameter has been moved from. The column must
    // exist before languageChanged, which draws into it.
    list_ = new AssetListColumn(addScrollingColumn(column, 8),
        {.title = config_.title,
            .addKey = QStringLiteral("analysis_asset_add"),
            .emptyState = [](const QString& text, QPushButton* add) { return EmptyState::list(text, add); },
            .emptyAddKey = QStringLiteral("analysis_asset_add_empty"),
            .add = [this] { showAssetDialog(std::nullopt, config_.templateText); },
            .edit = [this](const AnalysisTextAsset& asset) { loadAndEditAsset(asset); },
            .remove = [this](const AnalysisTextAsset& asset) { deleteAssetOnceConfirmed(scope_, this, asset); }});
    languageChanged();
}

void TextAssetsView::languageChanged()
{
    // The provider is keyed by type and language together. The type stays as configured, so a new
    // language is what calls for a new watch.
    watch_ = scope_.listen(analysisTextAssetsProvider({config_.type, language()}), this, [this] { showState(); });
    showState();
}

void TextAssetsView::showState()
{
    const auto& assets = scope_.read(analysisTextAssetsProvider({config_.type, language()})).state();
    // The error is tested first, so a failure shows even if a value is present. An empty list is a
    // value and goes to showAssets.
    if (assets.hasError())
        list_->showFailure(tolvane::tr(QStringLiteral("plugin_manager.assets.load_failed"), QStringLiteral("加载失败")));
    else if (!assets.hasValue())
        list_->showLoading();
    else
        list_->showAssets(assets.value());
}

void TextAssetsView::loadAndEditAsset(const AnalysisTextAsset& asset)
{
    // The active space is part of the key, so content is looked up per space as well as per asset,
    // type and language.
    const AnalysisAssetContentKey key{asset.assetId, config_.type, language(), readActiveAnalysisSpaceId(scope_)};
    // The content may arrive after the view is gone; the pointer is null by then and no dialog
    // opens. The asset is captured as a copy for the same wait.
    QPointer<TextAssetsView> self(this);
    whenLoaded<QString>(scope_.read(analysisTextAssetContentProvider(key)), this, [self, asset](const QString& content) {
        if (self)
            self->showAssetDialog(asset, content);
    });
}

// With no asset the form starts from the configured id, title and file name. The content comes
// from the caller in both cases: the template for a new asset, the loaded text for an edit.
void TextAssetsView::showAssetDialog(const std::optional<AnalysisTextAsset>& asset, const QString& content)
{
    const AssetIdentityForm form = assetIdentityForm(this,
        {QStringLiteral("Asset ID"), QStringLiteral("analysis-asset-id-input"), QStringLiteral("analysis-asset-name-input"),
            QStringLiteral("analysis-asset-file-name-input")},
        asset, {config_.defaultAssetId, config_.title, config_.defaultFileName});
    const bool compact = form.compact;
    form.grid->addWidget(resourceHint(tolvane::tr(QStringLiteral("text_analysis.assets.content"), QStringLiteral("内容"))),
        form.nextRow, 0, 1, 2);
    auto* body = resourceTextArea(QString(), compact ? 16 : 24, QStringLiteral("analysis-asset-content-input"), content);
    body->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    body->setLineWrapMode(QPlainTextEdit::NoWrap);
    // Measured after setFont, because the line height depends on the fixed-width font. At 20
    // pixels a line the editor is 480 to 720 high, or 320 to 480 when compact.
    const int line = QFontMetrics(body->font()).lineSpacing();
    body->setMinimumHeight(line * (compact ? 16 : 24));
    body->setMaximumHeight(line * (compact ? 24 : 36));
    form.grid->addWidget(body, form.nextRow + 1, 0, 1, 2);

    auto* save = resourceButton(static_cast<int>(ButtonVariant::filled), QString(),
        tolvane::tr(QStringLiteral("text_analysis.save"), QStringLiteral("保存")), QStringLiteral("analysis-asset-save-button"));
    QPointer<ResponsiveDialog> dialog = openResourceFormDialog(this, assetDialogTitle(asset.has_value(), config_.title),
        form.content, save, QStringLiteral("analysis_asset_dialog"));
    // The form is a local, so the handler keeps its own copy to call entered() after this method
    // has returned.
    connect(save, &QPushButton::clicked, dialog, [this, dialog, form, body] {
        const std::optional<AssetIdentity> entered = form.entered();
        // Without a complete identity nothing is sent and the dialog stays open.
        if (!entered)
            return;
        // Taken as typed, without trimming, and read before the dialog is finished.
        const QString text = body->toPlainText();
        dialog->finishWith(true);
        // New and edited assets go through the same call; the id entered in the form is what names
        // the asset to save.
        launchGuarded(scope_.read(dictionaryOperationProvider)
                          .saveAnalysisTextAsset(entered->assetId, config_.type, text, entered->displayName,
                              entered->fileName, language()));
    });
}

} // namespace tolvane
