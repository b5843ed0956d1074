#pragma once

// The settings of the video-to-GIF page: width, frame rate, colours, loop count, palette
// optimisation and the output preview, whose estimate is a plain formula of those values.

#include "features/convert/presentation/components/output_preview_box.h"

#include <QList>
#include <QWidget>

#include <functional>

namespace tolvane {

struct VideoGifSettings {
    int width = 480;
    int fps = 15;
    int colors = 256;
    int loopCount = 0;
    bool optimizePalette = true;
};

struct VideoGifSettingsCallbacks {
    std::function<void(int)> onWidthChanged;
    std::function<void(int)> onFpsChanged;
    std::function<void(int)> onColorsChanged;
    std::function<void(int)> onLoopCountChanged;
    std::function<void(bool)> onOptimizePaletteChanged;
};

// The defaults over 5 seconds read 5 秒, 480 × 270 px, 15 FPS, 约 75 帧, 256 色, 约 360.0 MB.
PreviewRows gifPreviewRows(double durationSeconds, const VideoGifSettings& settings);

class SliderSettingTile;
class SwitchSettingTile;

// The panel's parts, made once; syncGifSettings shows the settings on them.
struct VideoGifSettingsView {
    QList<QWidget*> sections;
    SliderSettingTile* width = nullptr;
    QWidget* fps = nullptr;
    QWidget* colors = nullptr;
    QWidget* loops = nullptr;
    SwitchSettingTile* optimize = nullptr;
    OutputPreviewBox* preview = nullptr;
};

VideoGifSettingsView gifConvertSettingsPanel(const VideoGifSettings& settings, double durationSeconds,
                                        const VideoGifSettingsCallbacks& callbacks);
void syncGifSettings(const VideoGifSettingsView& view, const VideoGifSettings& settings, double durationSeconds);

}  // namespace tolvane
