/*
 * Fills a vertical layout with an asset list and switches it between loading, failed and listed.
 * The constructor creates the fixed parts once; afterwards the three public methods update their
 * data and go through show(), which alone sets visibility and the trailing space. Its shown signal
 * then refreshes the bound title, so the count has to be stored before show() runs.
 */
#include "features/analysis_assets/presentation/dictionary_tab/asset_list_column.h"

#include "features/analysis_assets/presentation/dictionary_tab/language_view.h"

#include "features/analysis_assets/presentation/dictionary_tab/asset_list_parts.h"
#include "features/analysis_assets/presentation/dictionary_tab/resource_view_parts.h"

#include "core/i18n/joined_text.h"
#include "core/i18n/tr.h"
#include "core/widgets/binding/bound_part.h"
#include "core/widgets/feedback/empty_state.h"
#include "core/widgets/input/app_buttons.h"

#include <QLabel>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace tolvane {

// Tiles are matched to assets by assetId, so ids must be unique within a list. The factory
// captures this and takes the edit and remove callbacks from parts_ whenever it makes a tile.
AssetListColumn::AssetListColumn(QVBoxLayout* body, AssetListParts parts)
    : body_(body), parts_(std::move(parts)),
      tiles_({.keyOf = [](const AnalysisTextAsset& asset) { return asset.assetId; },
          .make = [this](const AnalysisTextAsset& asset) { return new AssetTile(asset, parts_.edit, parts_.remove); },
          .update = [](AssetTile* tile, const AnalysisTextAsset& asset) { tile->setAsset(asset); },
          .reuse = [](AssetTile* tile, const AnalysisTextAsset& asset) { tile->setAsset(asset); },
          .spares = LanguageView::kRowsKeptForAnotherLanguage})
{
    failed_ = EmptyState::error(QString());
    loading_ = resourceLoadingRows();
    auto* title = resourceTitle(QString());
    // Evaluated again on each shown signal, giving for example the title, " · " and 3.
    bindText(title, Follow(this, &AssetListColumn::shown), [this] {
        return joinedParts({textInForce(parts_.title), QString::number(count_)}, QStringLiteral(" · "));
    });
    toolbar_ = assetToolbar(title, parts_.add, parts_.addKey);
    auto* add = resourceButton(static_cast<int>(ButtonVariant::filled), QStringLiteral("add"),
        tolvane::tr(QStringLiteral("text_analysis.add"), QStringLiteral("添加")), parts_.emptyAddKey);
    // The button is also the connection's context, so the callback is disconnected when the button
    // goes.
    QObject::connect(add, &QPushButton::clicked, add, parts_.add);
    empty_ = parts_.emptyState(noAssetsText(parts_.title), add);
    bindText(empty_->titleLabel(), Follow(), [this] { return noAssetsText(textInForce(parts_.title)); });
    body_->addWidget(failed_);
    body_->addWidget(loading_);
    body_->addWidget(toolbar_);
    body_->addWidget(empty_, 1);
    // The tiles go between the empty state and this end, which takes the rest of the height below
    // the tiles or the loading rows, and none below an empty state or a failure.
    body_->addStretch(1);
    // The layout owns this spacer; show() resizes it through the borrowed pointer, so it must stay
    // in the layout.
    tail_ = body_->itemAt(body_->count() - 1)->spacerItem();
    // Ties the column's lifetime to the widget that holds the layout, so the layout has to be on a
    // widget already.
    setParent(body_->parentWidget());
    // Comes last because show() touches every part created above.
    show(State::loading);
}

void AssetListColumn::showFailure(const QString& text)
{
    // The tiles and the count of the last list stay as they are; show() only hides them.
    failed_->titleLabel()->setText(text);
    show(State::failed);
}

void AssetListColumn::showLoading()
{
    show(State::loading);
}

void AssetListColumn::showAssets(const QList<AnalysisTextAsset>& assets)
{
    count_ = assets.size();
    // The position is looked up each time, so the tiles follow the empty state whatever stands
    // above it.
    placeInOrder(body_, tiles_.sync(assets), body_->indexOf(empty_) + 1);
    show(State::listed);
}

void AssetListColumn::show(State state)
{
    const bool listed = state == State::listed;
    // An empty list is still listed: the toolbar stays visible and the empty state joins it.
    const bool none = listed && count_ == 0;
    for (AssetTile* tile : tiles_.widgets())
        tile->setVisible(listed);
    failed_->setVisible(state == State::failed);
    loading_->setVisible(state == State::loading);
    toolbar_->setVisible(listed);
    empty_->setVisible(none);
    const bool fills = state == State::loading || (listed && !none);
    tail_->changeSize(0, 0, QSizePolicy::Minimum, fills ? QSizePolicy::Expanding : QSizePolicy::Fixed);
    // A spacer's changed size takes effect only after its layout is invalidated.
    body_->invalidate();
    emit shown();
}

} // namespace tolvane
