#pragma once

// Builds the GIF maker's file: every frame decoded by its content (undecodable ones left out),
// turned upright by its orientation entry (resized or not: the page shows it upright) and, when
// asked, resized to the target size by nearest sampling; a frame of another size than the first is
// centred on a transparent canvas of the first one's size. A palette picture keeps its own colours
// (its transparent index the first entry of alpha 0); any other frame is quantised with NeuQuant
// and dithered. Each frame restores the background after it and lasts its duration in hundredths
// of a second (truncated). The frames' indices stay within the raster budget together. The file is
// named <name>.gif in the output folder and never replaces another.
//
//   const QString written = GifMaker::createNow({.frames = {{"/p/a.png", 100}, {"/p/b.png", 100}},
//                                                .outputDir = "/out", .fileName = "animation"});

#include "core/image_codec/raster/raster_image.h"

#include <QList>
#include <QString>

namespace tolvane {

struct GifMakerFrame {
    QString path;
    int durationMs = 100;
};

struct GifMakerRequest {
    QList<GifMakerFrame> frames;
    bool loopEnabled = true;
    int loopCount = 0;
    bool resizeEnabled = false;
    int targetWidth = 480;
    int targetHeight = 320;
    QString outputDir;
    QString fileName = QStringLiteral("animation");
    QString encodingFailedText = QStringLiteral("GIF 编码失败");
};

class GifMaker {
public:
    GifMaker() = delete;

    // The repeat count written: the loop count while looping, else 1 (0 repeats for ever).
    static int repeatCountFor(bool loopEnabled, int loopCount);
    static int delayCsFor(int durationMs) { return durationMs / 10; }
    // "<name>.gif", kept inside the folder.
    static QString outputFileName(const QString& name);
    // The GIF bytes; a StateError with the failure text when no frame decodes (with the bound's
    // reason when a bound refused the frames), or with the budget's when the frames pass it.
    static QByteArray encode(const GifMakerRequest& request);
    // Encodes and writes; returns the path written. Blocking: run it on a worker.
    static QString createNow(const GifMakerRequest& request);
};

// Exactly width × height, each pixel taken from the nearest source pixel.
RasterImage resizeNearest(const RasterImage& source, int width, int height);

}  // namespace tolvane
