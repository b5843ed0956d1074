/*
 * Finds the feature by scanning the registry in order and wraps one SettingsTile, laid edge to
 * edge, that shows its texts and runs the tap action.
 */
#include "core/settings_rows/feature_list_tile.h"

#include "core/settings_rows/settings_tile.h"

#include "core/i18n/tr.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/text/glyph_icon.h"

#include <QVBoxLayout>

namespace tolvane {

FeatureListTile::FeatureListTile(FeatureId feature, const QString& leadingGlyph, const QString& trailingGlyph,
                                 std::function<void()> onTap, const QString& key, QWidget* parent)
    : QWidget(parent)
{
    auto* column = columnLayout(this, {0, 0, 0, 0});
    const FeatureInfo* info = nullptr;
    for (const FeatureInfo& candidate : FeatureRegistry::instance().features()) {
        if (candidate.id == feature) {
            info = &candidate;
            break;
        }
    }
    if (!info) {
        // The tile is never made here: tile_ stays null, the tap action is dropped with the
        // parameter, and the zero fixed size keeps the row empty even if a caller shows it again.
        setFixedSize(0, 0);
        hide();
        return;
    }
    tile_ = new SettingsTile(settingsGlyph(leadingGlyph),
        tolvane::tr(info->nameKey, info->name), tolvane::tr(info->descriptionKey, info->description),
        glyphLabel(trailingGlyph, 20, onSurfaceVariant()), std::move(onTap), key);
    column->addWidget(tile_);
}

} // namespace tolvane
