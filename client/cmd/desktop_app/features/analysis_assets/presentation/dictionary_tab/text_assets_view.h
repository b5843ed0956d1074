#pragma once

// The text assets of one type and language (entity dictionary, aliases, relation predicates, KG
// schema, model profile): a list of tiles, and a dialog that edits an asset's id, name, file name
// and content; a new asset starts from the view's defaults and template. The list
// (asset_list_column.h) is built once and shown by the state of its load.

#include "features/analysis_assets/domain/analysis_asset_view_models.h"
#include "features/analysis_assets/presentation/dictionary_tab/language_view.h"

#include "core/state/subscription.h"

#include <optional>

namespace tolvane {

class AssetListColumn;
class ProviderContainer;

struct TextAssetsViewConfig {
    AnalysisAssetType type;
    QString title;   // also the name of a new asset
    QString defaultAssetId;
    QString defaultFileName;
    QString templateText;
};

class TextAssetsView : public LanguageView {
    Q_OBJECT
public:
    TextAssetsView(ProviderContainer& scope, QString language, TextAssetsViewConfig config, QWidget* parent = nullptr);

    // None: a new asset.
    void showAssetDialog(const std::optional<AnalysisTextAsset>& asset, const QString& content);

protected:
    void languageChanged() override;

private:
    void showState();
    void loadAndEditAsset(const AnalysisTextAsset& asset);

    ProviderContainer& scope_;
    TextAssetsViewConfig config_;
    AssetListColumn* list_;
    Subscription watch_;
};

} // namespace tolvane
