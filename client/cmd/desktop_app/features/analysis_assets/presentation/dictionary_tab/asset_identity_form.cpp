/*
 * Builds the identity fields shared by the asset dialogs and reads them back. assetIdentityForm
 * creates the widgets, picks the wide or stacked layout once from the window's current width, and
 * reports the next free row for the dialog's own content. entered() later reads the live fields,
 * so it needs a form made there whose widgets still exist.
 */
#include "features/analysis_assets/presentation/dictionary_tab/asset_identity_form.h"

#include "features/analysis_assets/presentation/dictionary_tab/resource_view_parts.h"

#include "core/i18n/tr.h"
#include "core/widgets/input/themed_text_field.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QWidget>

namespace tolvane {

namespace {

constexpr int kCompactWidth = 600;
constexpr int kGridSpacing = 12;

} // namespace

std::optional<AssetIdentity> AssetIdentityForm::entered() const
{
    AssetIdentity identity{id->lineEdit()->text().trimmed(), name->lineEdit()->text().trimmed(),
        fileName->lineEdit()->text().trimmed()};
    // The file name may stay empty; it does not hold the dialog back.
    if (identity.assetId.isEmpty() || identity.displayName.isEmpty())
        return std::nullopt;
    return identity;
}

AssetIdentityForm assetIdentityForm(const QWidget* view, const AssetIdentityKeys& keys,
    const std::optional<AnalysisTextAsset>& asset, const AssetIdentityDefaults& defaults)
{
    AssetIdentityForm form;
    // A window 599 wide is stacked, one 600 wide is not.
    form.compact = view->window() && view->window()->width() < kCompactWidth;
    // Created without a parent, so the caller has to place it in a dialog; the fields become its
    // children through the grid.
    form.content = new QWidget;
    form.grid = new QGridLayout(form.content);
    form.grid->setContentsMargins(0, 0, 0, 0);
    form.grid->setSpacing(kGridSpacing);
    form.id = resourceField(keys.idLabel, keys.idKey, asset ? asset->assetId : defaults.assetId);
    form.name = resourceField(tolvane::tr(QStringLiteral("text_analysis.assets.name"), QStringLiteral("名称")), keys.nameKey,
        asset ? asset->displayName : defaults.displayName);
    // An existing asset without a file name gets the default one, unlike its id and name, which
    // are shown as stored.
    form.fileName = resourceField(tolvane::tr(QStringLiteral("text_analysis.assets.file_name"), QStringLiteral("文件名")),
        keys.fileNameKey, asset && !asset->fileName.isEmpty() ? asset->fileName : defaults.fileName);
    const bool compact = form.compact;
    // Wide: id and name share row 0, the file name spans row 1, and nextRow is 2. Compact: each
    // field spans both columns on rows 0, 1 and 2, and nextRow is 3.
    form.grid->addWidget(form.id, 0, 0, 1, compact ? 2 : 1);
    form.grid->addWidget(form.name, compact ? 1 : 0, compact ? 0 : 1, 1, compact ? 2 : 1);
    form.grid->addWidget(form.fileName, compact ? 2 : 1, 0, 1, 2);
    form.nextRow = compact ? 3 : 2;
    return form;
}

QString assetDialogTitle(bool editing, const QString& title)
{
    // Passing the title as a named argument lets a translation place it anywhere in the phrase.
    const TrArgs named{{QStringLiteral("title"), title}};
    return editing ? tolvane::tr(QStringLiteral("text_analysis.asset_dialog.edit"), QStringLiteral("编辑{title}"), named)
                   : tolvane::tr(QStringLiteral("text_analysis.asset_dialog.add"), QStringLiteral("添加{title}"), named);
}

} // namespace tolvane
