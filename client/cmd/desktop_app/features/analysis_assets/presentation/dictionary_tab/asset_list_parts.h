#pragma once

// The pieces of the text and rule asset lists: the toolbar ("<title> · <count>" and "添加"), the
// empty list's text, the checksum as a tile shows it, and the delete confirmation.

#include "features/analysis_assets/domain/analysis_asset_view_models.h"

#include <functional>

class QLabel;
class QWidget;

namespace tolvane {

class ProviderContainer;

// The toolbar around a title label the caller made (and sets).
QWidget* assetToolbar(QLabel* title, std::function<void()> add, const QString& addKey);

// "暂无" and the assets' title, as the empty list says it.
QString noAssetsText(const QString& title);
// "SHA " and the first 12 characters.
QString assetShaText(const QString& sha256);
// The delete confirmation of an asset: title "删除<name>", the id as content.
void confirmAssetDelete(QWidget* context, const AnalysisTextAsset& asset, std::function<void()> confirmed);
// A tile's delete: after the confirmation, deletes the asset through the dictionary operations.
void deleteAssetOnceConfirmed(ProviderContainer& scope, QWidget* context, const AnalysisTextAsset& asset);

} // namespace tolvane
