#pragma once

// The settings of the video-to-GIF page: width, frame rate, colours, loop count, palette
// optimisation and the output preview, whose estimate is a plain formula of those values.

#include "features/convert/presentation/components/output_preview_box.h"

#include "core/widgets/binding/bound_part.h"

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

// The panel's sections, made once, showing `settings` and `durationSeconds` (the page's own) at
// each change `follow` tells; the preview, last, is handed out in `preview` too.
QList<QWidget*> gifConvertSettingsPanel(const VideoGifSettings& settings, const double& durationSeconds,
                                        const VideoGifSettingsCallbacks& callbacks, const Follow& follow, OutputPreviewBox*& preview);

}  // namespace tolvane
