#include "features/analysis_assets/presentation/dictionary_tab/text_assets_view.h"

#include "features/analysis_assets/presentation/dictionary_tab/asset_list_parts.h"
#include "features/analysis_assets/presentation/dictionary_tab/resource_view_parts.h"
#include "core/widgets/box_layout.h"
#include "core/widgets/scrolling_column.h"
#include "features/analysis_assets/presentation/dictionary_tab/when_loaded.h"
#include "features/analysis_assets/state/analysis_asset_providers.h"
#include "features/analysis_assets/state/dictionary_query_providers.h"

#include "core/async/guarded_launch.h"
#include "core/i18n/tr.h"
#include "core/state/provider_container.h"
#include "core/widgets/app_buttons.h"
#include "core/widgets/clear_layout.h"
#include "core/widgets/empty_state.h"
#include "core/widgets/themed_text_field.h"

#include <QLabel>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace tolvane {

namespace {

constexpr int kCompactWidth = 600;

} // namespace

TextAssetsView::TextAssetsView(ProviderContainer& scope, QString language, TextAssetsViewConfig config, QWidget* parent)
    : LanguageView(std::move(language), parent), scope_(scope), config_(std::move(config))
{
    setObjectName(QStringLiteral("analysis_text_assets_view"));
    auto* column = columnLayout(this, {0, 12, 0, 0});
    body_ = addScrollingColumn(column, 8);
    languageChanged();
}

void TextAssetsView::languageChanged()
{
    watch_ = scope_.listen(analysisTextAssetsProvider({config_.type, language()}), this, [this] { rebuild(); });
    rebuild();
}

void TextAssetsView::rebuild()
{
    clearLayout(body_);
    const auto& assets = scope_.read(analysisTextAssetsProvider({config_.type, language()})).state();
    if (!showAssetListLoadState(body_, assets.hasError(), assets.hasValue(),
            tolvane::tr(QStringLiteral("plugin_manager.assets.load_failed"), QStringLiteral("加载失败"))))
        return;
    auto addNew = [this] { showAssetDialog(std::nullopt, config_.templateText); };
    body_->addWidget(assetToolbar(config_.title, assets.value().size(), addNew, QStringLiteral("analysis_asset_add")));
    if (assets.value().isEmpty()) {
        auto* add = resourceButton(static_cast<int>(ButtonVariant::filled), QStringLiteral("add"),
            tolvane::tr(QStringLiteral("text_analysis.add"), QStringLiteral("添加")), QStringLiteral("analysis_asset_add_empty"));
        connect(add, &QPushButton::clicked, this, addNew);
        body_->addWidget(EmptyState::list(tolvane::tr(QStringLiteral("text_analysis.assets.none"), QStringLiteral("暂无")) + config_.title, add), 1);
        return;
    }
    for (const AnalysisTextAsset& asset : assets.value()) {
        body_->addWidget(assetTile(
            asset, [this, asset] { loadAndEditAsset(asset); },
            assetDeleteAction(scope_, this, asset)));
    }
    body_->addStretch(1);
}

void TextAssetsView::loadAndEditAsset(const AnalysisTextAsset& asset)
{
    const AnalysisAssetContentKey key{asset.assetId, config_.type, language(), readActiveAnalysisSpaceId(scope_)};
    QPointer<TextAssetsView> self(this);
    whenLoaded<QString>(scope_.read(analysisTextAssetContentProvider(key)), this, [self, asset](const QString& content) {
        if (self)
            self->showAssetDialog(asset, content);
    });
}

void TextAssetsView::showAssetDialog(const std::optional<AnalysisTextAsset>& asset, const QString& content)
{
    const bool compact = window() && window()->width() < kCompactWidth;
    auto* form = new QWidget;
    auto* grid = new QGridLayout(form);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(12);
    auto* id = resourceField(QStringLiteral("Asset ID"), QStringLiteral("analysis-asset-id-input"),
        asset ? asset->assetId : config_.defaultAssetId);
    auto* name = resourceField(tolvane::tr(QStringLiteral("text_analysis.assets.name"), QStringLiteral("名称")),
        QStringLiteral("analysis-asset-name-input"), asset ? asset->displayName : config_.title);
    auto* fileName = resourceField(tolvane::tr(QStringLiteral("text_analysis.assets.file_name"), QStringLiteral("文件名")),
        QStringLiteral("analysis-asset-file-name-input"),
        asset && !asset->fileName.isEmpty() ? asset->fileName : config_.defaultFileName);
    grid->addWidget(id, 0, 0, 1, compact ? 2 : 1);
    grid->addWidget(name, compact ? 1 : 0, compact ? 0 : 1, 1, compact ? 2 : 1);
    grid->addWidget(fileName, compact ? 2 : 1, 0, 1, 2);
    grid->addWidget(resourceHint(tolvane::tr(QStringLiteral("text_analysis.assets.content"), QStringLiteral("内容"))), compact ? 3 : 2, 0, 1, 2);
    auto* body = resourceTextArea(QString(), compact ? 16 : 24, QStringLiteral("analysis-asset-content-input"), content);
    body->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    body->setLineWrapMode(QPlainTextEdit::NoWrap);
    const int line = QFontMetrics(body->font()).lineSpacing();
    body->setMinimumHeight(line * (compact ? 16 : 24));
    body->setMaximumHeight(line * (compact ? 24 : 36));
    grid->addWidget(body, compact ? 4 : 3, 0, 1, 2);

    auto* save = resourceButton(static_cast<int>(ButtonVariant::filled), QString(),
        tolvane::tr(QStringLiteral("text_analysis.save"), QStringLiteral("保存")), QStringLiteral("analysis-asset-save-button"));
    const QString title = (asset ? tolvane::tr(QStringLiteral("text_analysis.edit"), QStringLiteral("编辑"))
                                 : tolvane::tr(QStringLiteral("text_analysis.add"), QStringLiteral("添加")))
        + config_.title;
    QPointer<ResponsiveDialog> dialog =
        openResourceFormDialog(this, title, form, save, QStringLiteral("analysis_asset_dialog"));
    connect(save, &QPushButton::clicked, dialog, [this, dialog, id, name, fileName, body] {
        const QString assetId = id->lineEdit()->text().trimmed();
        const QString displayName = name->lineEdit()->text().trimmed();
        if (assetId.isEmpty() || displayName.isEmpty())
            return;
        const QString text = body->toPlainText();
        const QString file = fileName->lineEdit()->text().trimmed();
        dialog->finishWith(true);
        launchGuarded(scope_.read(dictionaryOperationProvider)
                          .saveAnalysisTextAsset(assetId, config_.type, text, displayName, file, language()));
    });
}

} // namespace tolvane
