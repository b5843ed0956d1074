#pragma once

// The toolbar ("<title> · <count>" and "添加") and the list tile of the text and rule asset views.

#include "features/analysis_assets/domain/analysis_asset_view_models.h"

#include <functional>

class QLabel;
class QVBoxLayout;
class QWidget;

namespace tolvane {

QWidget* assetToolbar(const QString& title, int count, std::function<void()> add, const QString& addKey);
// The same around a title label the caller made (and sets).
QWidget* assetToolbar(QLabel* title, std::function<void()> add, const QString& addKey);

// "暂无" and the assets' title, as the empty list says it.
QString noAssetsText(const QString& title);
QWidget* assetTile(const AnalysisTextAsset& asset, std::function<void()> edit, std::function<void()> remove);
// "SHA " and the first 12 characters; the update date as yyyy-MM-dd.
QString assetShaText(const QString& sha256);
// The delete confirmation of an asset: title "删除<name>", the id as content.
void confirmAssetDelete(QWidget* context, const AnalysisTextAsset& asset, std::function<void()> confirmed);

class ProviderContainer;

// While a list has no value, fills `body` with `failureText` as an error state or with the
// loading rows; true when the list is there to show.
bool showAssetListLoadState(QVBoxLayout* body, bool failed, bool loaded, const QString& failureText);
// The tile's delete action: after the confirmation, deletes the asset through the dictionary
// operations.
std::function<void()> assetDeleteAction(ProviderContainer& scope, QWidget* context, const AnalysisTextAsset& asset);
// The same action, done at once.
void deleteAssetOnceConfirmed(ProviderContainer& scope, QWidget* context, const AnalysisTextAsset& asset);

} // namespace tolvane
