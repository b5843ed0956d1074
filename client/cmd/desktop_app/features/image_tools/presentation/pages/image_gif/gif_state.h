#pragma once

// What the GIF maker holds: its frames and the settings its panel edits, with initial values.

#include <QString>

namespace tolvane {

// One frame of the maker's list (the encoder's own frame type is GifFrame).
struct GifFrameItem {
    QString path;
    QString fileName;
    int width = 0;
    int height = 0;
    int durationMs = 100;
};

struct GifSettings {
    int frameDelayMs = 100;
    bool loopEnabled = true;
    int loopCount = 0;
    bool resizeEnabled = false;
    int targetWidth = 480;
    int targetHeight = 320;
    QString outputDir;
};

// "10.0 fps" for 100 ms.
QString gifFrameRateText(int delayMs);

}  // namespace tolvane
