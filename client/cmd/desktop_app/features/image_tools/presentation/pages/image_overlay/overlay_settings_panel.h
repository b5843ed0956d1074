#pragma once

// The overlay page's settings panel: the 3 × 3 anchor grid, the selected upper layer's opacity
// (only while a layer above the base is selected) and the output folder with the suffix.

#include "features/image_tools/presentation/pages/image_overlay/overlay_state.h"
#include "core/widgets/tool_page/tool_settings_panel.h"

#include <functional>

namespace tolvane {

class ChoiceTile;
class ControlledSettingTextField;
class OutputLocationRow;
class SliderSettingTile;

struct OverlayPanelCallbacks {
    std::function<void(const QString&)> onPositionChanged;
    std::function<void(double)> onLayerOpacityChanged;  // a percentage, 0..100
    std::function<void()> onSelectOutputDir;
    std::function<void(const QString&)> onSuffixChanged;
};

class OverlaySettingsPanel : public ToolSettingsPanel {
    Q_OBJECT
public:
    static const QStringList& anchors();

    OverlaySettingsPanel(const QString& suffix, OverlayPanelCallbacks callbacks, QWidget* parent = nullptr);
    void sync(const QString& position, std::optional<int> selectedIndex, const QList<OverlayImage>& layers,
              const QString& outputDir, const QString& suffix);

    QList<ChoiceTile*> anchorTiles() const { return tiles_; }
    QWidget* layerSection() const { return layerSection_; }
    SliderSettingTile* opacitySlider() const { return opacity_; }

private:
    QList<ChoiceTile*> tiles_;
    QWidget* layerSection_;
    SliderSettingTile* opacity_;
    OutputLocationRow* folder_;
    ControlledSettingTextField* suffix_;
};

}  // namespace tolvane
