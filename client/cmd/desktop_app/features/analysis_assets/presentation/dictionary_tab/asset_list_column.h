#pragma once

// The list of the text and rule asset views, in the view's scrolling column: a failure, the
// loading rows, or the toolbar ("<title> · <count>" and "添加") above the tiles or the empty state.
// Every part is built once and shown by the list's state; a tile is kept per asset id
// (asset_tile.h), and the tiles of the assets listed last stay out of sight while the list is read
// again.
//
//   list_ = std::make_unique<AssetListColumn>(body, AssetListParts{...});
//   assets.hasError() ? list_->showFailure(text) : !assets.hasValue() ? list_->showLoading() : list_->showAssets(assets.value());

#include "features/analysis_assets/presentation/dictionary_tab/asset_tile.h"

#include "core/widgets/layout/keyed_widgets.h"

#include <QObject>

#include <functional>

class QPushButton;
class QSpacerItem;
class QVBoxLayout;

namespace tolvane {

class EmptyState;

struct AssetListParts {
    QString title;  // from the tables: read in the language in force
    QString addKey;
    // The empty list's state around its own add button.
    std::function<EmptyState*(const QString& text, QPushButton* add)> emptyState;
    QString emptyAddKey;
    std::function<void()> add;
    AssetTile::Action edit;
    AssetTile::Action remove;
};

class AssetListColumn final : public QObject {
    Q_OBJECT
public:
    AssetListColumn(QVBoxLayout* body, AssetListParts parts);

    void showFailure(const QString& text);
    void showLoading();
    void showAssets(const QList<AnalysisTextAsset>& assets);

signals:
    void shown();

private:
    enum class State { failed, loading, listed };
    void show(State state);

    QVBoxLayout* body_;
    AssetListParts parts_;
    EmptyState* failed_;
    QWidget* loading_;
    QWidget* toolbar_;
    EmptyState* empty_;
    QSpacerItem* tail_;
    KeyedWidgets<AnalysisTextAsset, AssetTile> tiles_;
    qsizetype count_ = 0;
};

} // namespace tolvane
