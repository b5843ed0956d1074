/*
 * Builds the overlay tool's settings: a grid of anchor tiles, an opacity slider for the selected
 * layer, and the output folder and suffix. What the user changes leaves through the callbacks
 * given to the constructor, and the page's state comes back in through sync. Tiles, glyphs and
 * anchor ids share one order, so a tile's index is enough to find its id.
 */
#include "features/image_tools/presentation/pages/image_overlay/overlay_settings_panel.h"

#include "features/image_tools/presentation/pages/composition_common/choice_tile.h"
#include "features/image_tools/presentation/widgets/output_folder_row.h"
#include "features/image_tools/presentation/pages/composition_common/panel_sections.h"
#include "features/image_tools/presentation/widgets/controlled_setting_text_field.h"
#include "features/image_tools/presentation/widgets/settings_section.h"
#include "features/image_tools/presentation/widgets/slider_setting_tile.h"

#include "core/i18n/tr_literal.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/cards/rounded_box.h"
#include "core/widgets/theme/theme_context.h"

#include <QGridLayout>
#include <QPainter>

namespace tolvane {

namespace {

// The backdrop of the anchor tiles; it looks its colour up at each paint, so a repaint is enough
// to follow the theme.
class GridBox : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        paintRoundedBox(painter, rect(), 12, themeOf(this).colorScheme.surfaceContainerLow);
    }
};

}  // namespace

// The ids run row by row from the top left, and the grid derives each place from that order. They
// are also the strings the preview maps to an alignment, so a renamed id would fall back to the
// centre there.
const QStringList& OverlaySettingsPanel::anchors()
{
    static const QStringList ids = {"topLeft", "top", "topRight", "left", "center", "right", "bottomLeft", "bottom", "bottomRight"};
    return ids;
}

OverlaySettingsPanel::OverlaySettingsPanel(const QString& suffix, OverlayPanelCallbacks callbacks, QWidget* parent)
    : ToolSettingsPanel(t("image_tools.overlay.settings_title", "叠加设置"), {newPanelColumn()}, nullptr, parent)
{
    setObjectName(QStringLiteral("overlay_settings_panel"));
    // Parallel to anchors() and read with the same index, so both lists must keep the same length
    // and order.
    const QStringList glyphs = {"north_west", "north", "north_east", "west", "center_focus_strong", "east", "south_west", "south", "south_east"};
    auto* grid = new GridBox;
    auto* layout = new QGridLayout(grid);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(8);
    for (int i = 0; i < anchors().size(); ++i) {
        const QString id = anchors()[i];
        // The tile's function holds its own copies of the callback and the id, as the loop's
        // variables and the callbacks parameter are gone by the time of a click.
        auto* tile = new ChoiceTile({}, glyphs[i], ChoiceTile::secondary(), [cb = callbacks.onPositionChanged, id] { cb(id); },
                                    QStringLiteral("overlay_anchor_") + id);
        tile->setMinimumHeight(44);
        // Three tiles a row: index 5, "right", lands in row 1, column 2.
        layout->addWidget(tile, i / 3, i % 3);
        tiles_.append(tile);
    }
    // The slider works in percent, while a layer's opacity is a fraction from 0 to 1; sync
    // converts on the way in.
    opacity_ = new SliderSettingTile({.label = t("image_tools.overlay.opacity", "不透明度"),
                                      .value = 100,
                                      .min = 0,
                                      .max = 100,
                                      .unit = QStringLiteral("%"),
                                      .onChanged = callbacks.onLayerOpacityChanged,
                                      .key = QStringLiteral("overlay_opacity")});
    layerSection_ = new SettingsSection({t("image_tools.overlay.layer_settings", "图层设置"), {}, QStringLiteral("tune"), {opacity_}});
    folder_ = outputFolderRow(callbacks.onSelectOutputDir, QStringLiteral("overlay_output_folder"), t("image_tools.common.select_output_dir", "点击选择输出目录"),
                                  FolderCheckMark::whenChosen);
    suffix_ = new ControlledSettingTextField(suffix, callbacks.onSuffixChanged,
                                             {t("image_tools.overlay.file_suffix", "文件后缀"), QStringLiteral("_overlay"),
                                              t("image_tools.common.leave_empty_default_suffix", "留空时将使用默认后缀"), {}},
                                             false, QStringLiteral("overlay_suffix_field"));
    auto* output = new QWidget;
    auto* outputColumn = columnLayout(output, {0, 0, 0, 0}, 16);
    outputColumn->addWidget(folder_);
    outputColumn->addWidget(suffix_);
    // Relies on the column passed to the base class being the first item of the list body's
    // layout; a widget placed before it would receive the sections instead.
    fillPanelColumn(listBody()->layout()->itemAt(0)->widget(),
                    {new SettingsSection({t("image_tools.overlay.position", "叠加位置"), {}, QStringLiteral("open_with"), {grid}}),
                     layerSection_,
                     new SettingsSection({t("image_tools.common.output_settings", "输出设置"), {}, QStringLiteral("folder_open"), {output}})});
}

void OverlaySettingsPanel::sync(const QString& position, std::optional<int> selectedIndex, const QList<OverlayImage>& layers,
                                const QString& outputDir, const QString& suffix)
{
    // A position that is not among the anchors leaves every tile unselected.
    for (int i = 0; i < tiles_.size(); ++i) {
        tiles_[i]->setSelected(anchors()[i] == position);
    }
    // The base has no opacity setting here: with three layers, indexes 1 and 2 show the section,
    // while 0, no selection or a stale index of 3 hide it. These tests also guard the read of
    // layers below.
    const bool upper = selectedIndex && *selectedIndex > 0 && *selectedIndex < layers.size();
    layerSection_->setVisible(upper);
    if (upper) {
        // An opacity of 0.35 is shown as 35. While the section is hidden the slider keeps its last
        // value, which is replaced here when an upper layer is selected again.
        opacity_->setValue(layers[*selectedIndex].opacity * 100);
    }
    folder_->setPlace(outputDir);
    suffix_->setValue(suffix);
}

}  // namespace tolvane
