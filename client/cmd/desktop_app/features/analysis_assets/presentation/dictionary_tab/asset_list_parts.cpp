/*
 * Builds the pieces that asset lists and tiles share: a toolbar that stacks when narrow, two short
 * texts, and the delete flow. A delete takes two steps: a dialog names the asset, then its confirm
 * button runs a callback that starts the deletion through the dictionary operations. No state is
 * kept here between calls.
 */
#include "features/analysis_assets/presentation/dictionary_tab/asset_list_parts.h"

#include "features/analysis_assets/presentation/dictionary_tab/resource_view_parts.h"

#include "features/analysis_assets/state/dictionary_query_providers.h"

#include "core/async/guarded_launch.h"
#include "core/i18n/joined_text.h"
#include "core/i18n/tr.h"
#include "core/state/provider_container.h"
#include "core/widgets/input/app_buttons.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

namespace tolvane {

namespace {

constexpr int kAssetListCompactWidth = 600;
constexpr int kShaShown = 12;

// Text above the button when narrow, one row otherwise.
class AssetToolbar : public QWidget {
public:
    AssetToolbar(QLabel* title, QPushButton* add)
    {
        layout_ = new QBoxLayout(QBoxLayout::LeftToRight, this);
        layout_->setContentsMargins(0, 0, 0, 0);
        layout_->addWidget(title, 1);
        // The title's stretch takes the spare width, and the left alignment keeps the button at
        // its own width when the two are stacked.
        layout_->addWidget(add, 0, Qt::AlignLeft);
    }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QWidget::resizeEvent(event);
        // Chosen from the width just set: 599 stacks the two, 600 puts them in one row.
        layout_->setDirection(width() < kAssetListCompactWidth ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
    }

private:
    QBoxLayout* layout_;
};

} // namespace

QWidget* assetToolbar(QLabel* title, std::function<void()> add, const QString& addKey)
{
    auto* button = resourceButton(static_cast<int>(ButtonVariant::filled), QStringLiteral("add"),
        tolvane::tr(QStringLiteral("text_analysis.add"), QStringLiteral("添加")), addKey);
    QObject::connect(button, &QPushButton::clicked, button, std::move(add));
    return new AssetToolbar(title, button);
}

QString noAssetsText(const QString& title)
{
    return joinedParts({tolvane::tr(QStringLiteral("text_analysis.assets.none"), QStringLiteral("暂无")), title}, QString());
}

// A shorter checksum is kept whole, and an empty one gives a bare "SHA ", which AssetTile hides.
QString assetShaText(const QString& sha256)
{
    return QStringLiteral("SHA ") + sha256.left(kShaShown);
}

void confirmAssetDelete(QWidget* context, const AnalysisTextAsset& asset, std::function<void()> confirmed)
{
    auto* content = resourceBody(asset.assetId);
    auto* confirm = resourceButton(static_cast<int>(ButtonVariant::filled), QString(),
        tolvane::tr(QStringLiteral("text_analysis.delete"), QStringLiteral("删除")), QStringLiteral("analysis_asset_delete_confirm"));
    QPointer<ResponsiveDialog> dialog = openResourceFormDialog(context,
        tolvane::tr(QStringLiteral("text_analysis.delete"), QStringLiteral("删除")) + asset.displayName, content, confirm,
        QStringLiteral("analysis_asset_delete_dialog"));
    // With the dialog as context the handler goes when the dialog does; closing it any other way
    // does not reach confirmed.
    QObject::connect(confirm, &QPushButton::clicked, dialog, [dialog, confirmed = std::move(confirmed)] {
        dialog->finishWith(true);
        confirmed();
    });
}

void deleteAssetOnceConfirmed(ProviderContainer& scope, QWidget* context, const AnalysisTextAsset& asset)
{
    // The asset is copied because the tile may be set to another reading while the dialog is open;
    // scope is held by reference and has to outlive the dialog.
    confirmAssetDelete(context, asset, [&scope, asset] {
        launchGuarded(scope.read(dictionaryOperationProvider)
                          .deleteAnalysisTextAsset(asset.assetId, asset.type, asset.displayName, asset.language));
    });
}

} // namespace tolvane
