/*
 * Shows one asset as a row of texts with two buttons, built once and then kept current by
 * bindings. Each binding reads asset_ again when assetChanged fires, so setAsset is the one way
 * new data reaches the labels. The buttons hand asset_ to the callbacks given at construction, and
 * the tile itself neither edits nor deletes anything.
 */
#include "features/analysis_assets/presentation/dictionary_tab/asset_tile.h"

#include "features/analysis_assets/presentation/dictionary_tab/asset_list_parts.h"
#include "features/analysis_assets/presentation/dictionary_tab/resource_view_parts.h"

#include "core/i18n/tr.h"
#include "core/widgets/binding/bound_part.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/layout/flow_layout.h"
#include "core/widgets/text/elided_label.h"
#include "core/widgets/text/themed_text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

namespace tolvane {

AssetTile::AssetTile(const AnalysisTextAsset& asset, Action edit, Action remove, QWidget* parent)
    : TintedBox(
          [](const ThemeData& t) {
              return TintedBox::Look{t.colorScheme.surfaceContainerLow, {t.colorScheme.outlineVariant, 1}, 12};
          },
          parent),
      asset_(asset)
{
    setObjectName(QStringLiteral("analysis_asset_tile"));
    // Names the signal that the bindings below follow; a text set without it would keep its first
    // value.
    const Follow shown(this, &AssetTile::assetChanged);
    auto* row = rowLayout(this, {16, 12, 16, 12});
    auto* texts = columnLayout(2);
    auto* name = resourceTitle(asset_.displayName);
    // QLabel guesses the format by default, so a name such as "<b>x</b>" would otherwise be drawn
    // as bold text instead of as typed.
    name->setTextFormat(Qt::PlainText);
    bindText(name, shown, [this] { return asset_.displayName; });
    texts->addWidget(name);
    auto* id = themedElidedLabel(asset_.assetId, 1, styleLook(&TextTheme::bodySmall, onSurfaceVariant()));
    bindText(id, shown, [this] { return asset_.assetId; });
    texts->addWidget(id);
    auto* facts = new QWidget;
    auto* flow = new FlowLayout(12, 4, facts);
    auto* entries = resourceHint(QString());
    bindText(entries, shown, [this] {
        return tolvane::tr(QStringLiteral("text_analysis.assets.entries"), QStringLiteral("条目 {count}"),
            {{QStringLiteral("count"), asset_.entryCount}});
    });
    flow->addWidget(entries);
    auto* sha = resourceHint(QString());
    bindText(sha, shown, [this] { return assetShaText(asset_.sha256); });
    // Without a checksum the text would be a bare "SHA ", so the label is hidden.
    bindShown(sha, shown, [this] { return !asset_.sha256.isEmpty(); });
    flow->addWidget(sha);
    auto* updated = resourceHint(QString());
    bindText(updated, shown, [this] {
        // The date is optional: the text function must not dereference an empty one, even though
        // the label is hidden then.
        return asset_.updatedAt ? asset_.updatedAt->toString(QStringLiteral("yyyy-MM-dd")) : QString();
    });
    bindShown(updated, shown, [this] { return asset_.updatedAt.has_value(); });
    flow->addWidget(updated);
    texts->addWidget(facts);
    row->addLayout(texts, 1);
    auto* editButton = appIconButton(IconButtonVariant::standard, QStringLiteral("edit"),
        tolvane::tr(QStringLiteral("text_analysis.edit"), QStringLiteral("编辑")), QStringLiteral("analysis_asset_edit"));
    // Passes the member, not the constructor's argument, so a press after setAsset acts on the
    // newer asset.
    connect(editButton, &QToolButton::clicked, this, [this, edit = std::move(edit)] { edit(asset_); });
    auto* deleteButton = dangerIconButton(QStringLiteral("delete"),
        tolvane::tr(QStringLiteral("text_analysis.delete"), QStringLiteral("删除")), QStringLiteral("analysis_asset_delete"));
    connect(deleteButton, &QToolButton::clicked, this, [this, remove = std::move(remove)] { remove(asset_); });
    row->addWidget(editButton);
    row->addWidget(deleteButton);
}

void AssetTile::setAsset(const AnalysisTextAsset& asset)
{
    // An equal asset emits nothing, so a reload without changes leaves the labels alone.
    if (asset == asset_)
        return;
    // Stored before the signal, because the bindings read asset_ while it is being emitted.
    asset_ = asset;
    emit assetChanged();
}

} // namespace tolvane
