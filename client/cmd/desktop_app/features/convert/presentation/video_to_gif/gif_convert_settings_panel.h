#pragma once

// The settings of the video-to-GIF page: width, frame rate, colours, loop count, palette
// optimisation and the output preview: the GIF's picture from the video's own size and an
// estimate of its bytes from its frames (features/convert/domain/gif_output_estimate.h).

#include "features/convert/presentation/components/output_preview_box.h"

#include "core/widgets/binding/bound_part.h"

#include <QList>
#include <QSize>
#include <QWidget>

#include <functional>
#include <optional>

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

// The defaults over 5 seconds of a 1280 × 720 video read 5 秒, 480 × 270 px, 15 FPS, 约 75 帧,
// 256 色, 约 2.3 MB; while the video's size is unknown, the width alone and an unknown estimate.
PreviewRows gifPreviewRows(double durationSeconds, const VideoGifSettings& settings, std::optional<QSize> video);

// The panel's sections, made once, showing `settings`, `durationSeconds` and `videoSize` (the page's own) at
// each change `follow` tells; the preview, last, is handed out in `preview` too.
QList<QWidget*> gifConvertSettingsPanel(const VideoGifSettings& settings, const double& durationSeconds,
                                        const std::optional<QSize>& videoSize, const VideoGifSettingsCallbacks& callbacks,
                                        const Follow& follow, OutputPreviewBox*& preview);

}  // namespace tolvane
