#pragma once

// The tile of one text or rule asset in its list: name, id, entry count, checksum and date, with
// edit and delete. A list keeps one tile per asset id and sets it to the asset read again, so a
// reload changes only what changed; the buttons act on the asset the tile shows at the press.

#include "features/analysis_assets/domain/analysis_asset_view_models.h"

#include "core/widgets/cards/tinted_box.h"

#include <functional>

namespace tolvane {

class AssetTile : public TintedBox {
    Q_OBJECT
public:
    using Action = std::function<void(const AnalysisTextAsset&)>;

    AssetTile(const AnalysisTextAsset& asset, Action edit, Action remove, QWidget* parent = nullptr);

    const AnalysisTextAsset& asset() const { return asset_; }
    void setAsset(const AnalysisTextAsset& asset);

signals:
    void assetChanged();

private:
    AnalysisTextAsset asset_;
};

} // namespace tolvane
