#pragma once

// The GIF maker's settings panel: the global frame delay with its rate, looping and its count,
// resizing to a target size, and the output folder with the file name. Built once; `sync` shows
// the page's values.

#include "features/image_tools/presentation/pages/image_gif/gif_state.h"
#include "core/widgets/tool_page/tool_settings_panel.h"

#include <functional>

class QLabel;

namespace tolvane {

class ControlledSettingTextField;
class OutputLocationRow;
class SliderSettingTile;
class SwitchSettingTile;

struct GifPanelCallbacks {
    std::function<void(const std::function<void(GifSettings&)>&)> edit;
    std::function<void()> onSelectOutputDir;
    std::function<void(const QString&)> onFileNameChanged;
};

class GifSettingsPanel : public ToolSettingsPanel {
    Q_OBJECT
public:
    GifSettingsPanel(const GifSettings& settings, const QString& fileName, GifPanelCallbacks callbacks,
                     QWidget* parent = nullptr);
    void sync(const GifSettings& settings, const QString& fileName);

    QLabel* rateLabel() const { return rate_; }
    QLabel* loopText() const { return loopText_; }
    SliderSettingTile* loopCountSlider() const { return loopCount_; }
    SliderSettingTile* widthSlider() const { return width_; }

private:
    SliderSettingTile* delay_;
    QLabel* rate_;
    SwitchSettingTile* loop_;
    SliderSettingTile* loopCount_;
    QLabel* loopText_;
    SwitchSettingTile* resize_;
    SliderSettingTile* width_;
    SliderSettingTile* height_;
    OutputLocationRow* folder_;
    ControlledSettingTextField* name_;
};

}  // namespace tolvane
