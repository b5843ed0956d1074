#pragma once

// The top of the text and rule asset dialogs: the asset's id and name side by side (stacked when
// the window is narrow) and its file name under them, on a grid with 12-pixel spacing. An existing
// asset fills the fields; a new one starts from the view's defaults.
//
//   AssetIdentityForm form = assetIdentityForm(this, keys, asset, defaults);
//   form.grid->addWidget(body, form.nextRow, 0, 1, 2);
//   if (const std::optional<AssetIdentity> entered = form.entered()) save(entered->assetId, ...);

#include "features/analysis_assets/domain/analysis_asset_view_models.h"

#include <QString>

#include <optional>

class QGridLayout;
class QWidget;

namespace tolvane {

class ThemedTextField;

// The id field's label and the automation keys of the three fields.
struct AssetIdentityKeys {
    QString idLabel;
    QString idKey;
    QString nameKey;
    QString fileNameKey;
};

// What a new asset's fields start with.
struct AssetIdentityDefaults {
    QString assetId;
    QString displayName;
    QString fileName;
};

// The trimmed texts of the three fields.
struct AssetIdentity {
    QString assetId;
    QString displayName;
    QString fileName;
};

struct AssetIdentityForm {
    QWidget* content = nullptr;
    QGridLayout* grid = nullptr;
    bool compact = false;   // the window is narrower than the dialog's two columns want
    int nextRow = 0;        // the first free grid row, under the file name
    ThemedTextField* id = nullptr;
    ThemedTextField* name = nullptr;
    ThemedTextField* fileName = nullptr;

    // None while the id or the name is empty: the dialog stays open.
    std::optional<AssetIdentity> entered() const;
};

// `view` is the list view opening the dialog; its window's width decides the compact layout.
AssetIdentityForm assetIdentityForm(const QWidget* view, const AssetIdentityKeys& keys,
    const std::optional<AnalysisTextAsset>& asset, const AssetIdentityDefaults& defaults);

// "编辑<title>" for an existing asset, "添加<title>" for a new one.
QString assetDialogTitle(bool editing, const QString& title);

} // namespace tolvane
