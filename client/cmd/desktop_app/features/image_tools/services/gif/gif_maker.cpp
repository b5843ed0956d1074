#include "features/image_tools/services/gif/gif_maker.h"

#include "features/image_tools/services/encoding/gif_writer.h"
#include "features/image_tools/services/raster/raster_ops.h"

#include "core/file/output/lite_output_file_target.h"
#include "core/file/output/safe_output_file.h"
#include "core/utils/app_errors.h"
#include "core/utils/posix_path.h"

#include <algorithm>

namespace tolvane {

namespace {

constexpr int kRestoreBackground = 2;

// A frame of another size centred on a transparent canvas of the screen's size.
RasterImage onCanvas(const RasterImage& frame, QSize screen)
{
    RasterImage canvas;
    canvas.channels = 4;
    canvas.pixels = QImage(screen, QImage::Format_RGBA8888);
    canvas.pixels.fill(Qt::transparent);
    blendOver(canvas, frame, (screen.width() - frame.width()) / 2, (screen.height() - frame.height()) / 2);
    return canvas;
}

}  // namespace

RasterImage resizeNearest(const RasterImage& source, int width, int height)
{
    width = std::max(1, width);
    height = std::max(1, height);
    RasterImage out = blankResizeTarget(source, width, height);
    const int sw = source.width();
    const int sh = source.height();
    for (int y = 0; y < height; ++y) {
        const uchar* from = source.pixels.constScanLine(std::min(sh - 1, int(qint64(y) * sh / height)));
        auto* to = reinterpret_cast<quint32*>(out.pixels.scanLine(y));
        const auto* row = reinterpret_cast<const quint32*>(from);
        for (int x = 0; x < width; ++x) {
            to[x] = row[std::min(sw - 1, int(qint64(x) * sw / width))];
        }
    }
    return out;
}

int GifMaker::repeatCountFor(bool loopEnabled, int loopCount)
{
    return loopEnabled ? loopCount : 1;
}

QString GifMaker::outputFileName(const QString& name)
{
    return LiteOutputFileTarget::normalizeFileName(QStringLiteral("gif"), QStringLiteral("animation"),
                                                   name + QStringLiteral(".gif"));
}

QByteArray GifMaker::encode(const GifMakerRequest& request)
{
    QList<GifFrame> frames;
    QSize screen;
    for (const GifMakerFrame& frame : request.frames) {
        RasterImage image;
        try {
            image = decodeRasterFile(frame.path);
        } catch (const RasterDecodeError&) {
            continue;  // left out without a message, as when it was added
        }
        if (request.resizeEnabled) {
            image = resizeNearest(image, request.targetWidth, request.targetHeight);
        }
        if (!screen.isValid()) {
            screen = image.pixels.size();
        } else if (image.pixels.size() != screen) {
            image = onCanvas(image, screen);
        }
        frames.append(GifFrame{image, delayCsFor(frame.durationMs), kRestoreBackground});
    }
    if (frames.isEmpty()) {
        throw StateError(request.encodingFailedText);
    }
    return writeGif(frames, repeatCountFor(request.loopEnabled, request.loopCount));
}

QString GifMaker::createNow(const GifMakerRequest& request)
{
    const QByteArray bytes = encode(request);
    return SafeOutputFile::writeBytes(joinPosix(request.outputDir, {outputFileName(request.fileName)}), bytes);
}

}  // namespace tolvane
