#include "features/image_tools/services/gif/gif_maker.h"

#include "core/image_codec/encoding/gif_writer.h"
#include "core/image_codec/raster/raster_budget.h"
#include "core/image_codec/raster/raster_ops.h"
#include "core/image_codec/raster/raster_refusal_text.h"

#include "core/file/output/output_name.h"
#include "core/file/output/safe_output_file.h"
#include "core/utils/app_errors.h"
#include "core/utils/posix_path.h"

#include <algorithm>

namespace tolvane {

namespace {

constexpr int kRestoreBackground = 2;
constexpr int kPaletteEntries = 256;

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

// Whether a picture holds palette colours a GIF can carry as they are: a table of at most 256
// entries, each opaque or fully transparent. A translucent entry has no GIF form; such a picture
// is quantised as any other.
bool keepsItsPalette(const QImage& image)
{
    if (image.format() != QImage::Format_Indexed8 && image.format() != QImage::Format_Mono
        && image.format() != QImage::Format_MonoLSB) {
        return false;
    }
    const QList<QRgb> table = image.colorTable();
    return !table.isEmpty() && table.size() <= kPaletteEntries
        && std::all_of(table.cbegin(), table.cend(), [](QRgb c) { return qAlpha(c) == 0 || qAlpha(c) == 255; });
}

// Exactly width × height palette indices, each taken from the nearest source pixel.
QImage resizedIndicesNearest(const QImage& source, int width, int height)
{
    width = std::max(1, width);
    height = std::max(1, height);
    QImage out(width, height, QImage::Format_Indexed8);
    out.setColorTable(source.colorTable());
    for (int y = 0; y < height; ++y) {
        const uchar* from = source.constScanLine(std::min(source.height() - 1, int(qint64(y) * source.height() / height)));
        uchar* to = out.scanLine(y);
        for (int x = 0; x < width; ++x) {
            to[x] = from[std::min(source.width() - 1, int(qint64(x) * source.width() / width))];
        }
    }
    return out;
}

// A palette picture as a frame of the screen's size with its own colours. The transparent index is
// the first entry whose alpha is 0; pixels of any later such entry take it, and a frame smaller
// than the screen is centred on it. Absent when the screen would show around the frame and the
// palette has neither a transparent entry nor room for one.
std::optional<GifIndexedFrame> ownPaletteFrame(const QImage& picture, QSize screen, int delayCs)
{
    QList<QRgb> palette = picture.colorTable();
    int transparent = -1;
    for (int i = 0; i < palette.size(); ++i) {
        if (qAlpha(palette[i]) == 0) {
            transparent = i;
            break;
        }
    }
    const bool covers = picture.width() >= screen.width() && picture.height() >= screen.height();
    if (transparent < 0 && !covers) {
        if (palette.size() == kPaletteEntries) {
            return std::nullopt;
        }
        transparent = int(palette.size());
        palette.append(qRgba(0, 0, 0, 0));
    }
    QList<uchar> remap(palette.size());
    for (int i = 0; i < palette.size(); ++i) {
        remap[i] = uchar(qAlpha(palette[i]) == 0 ? transparent : i);
    }
    GifIndexedFrame frame;
    frame.area = QRect(QPoint(0, 0), screen);
    frame.indices = QByteArray(qsizetype(screen.width()) * screen.height(), char(std::max(transparent, 0)));
    const QPoint offset((screen.width() - picture.width()) / 2, (screen.height() - picture.height()) / 2);
    const QRect shown = QRect(offset, picture.size()).intersected(frame.area);
    for (int y = shown.top(); y <= shown.bottom(); ++y) {
        const uchar* from = picture.constScanLine(y - offset.y());
        auto* to = reinterpret_cast<uchar*>(frame.indices.data()) + qsizetype(y) * screen.width();
        for (int x = shown.left(); x <= shown.right(); ++x) {
            const uchar index = from[x - offset.x()];
            to[x] = index < remap.size() ? remap[index] : index;
        }
    }
    // Entries past the picture's own colours are written black.
    while (palette.size() < kPaletteEntries) {
        palette.append(qRgb(0, 0, 0));
    }
    frame.palette = palette;
    frame.transparentIndex = transparent;
    frame.delayCs = delayCs;
    frame.disposal = kRestoreBackground;
    return frame;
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
    IndexedGif gif;
    gif.loopCount = repeatCountFor(request.loopEnabled, request.loopCount);
    std::optional<QString> refusal;
    qint64 indexBytes = 0;
    for (const GifMakerFrame& frame : request.frames) {
        QImage picture;
        try {
            picture = decodePictureFile(frame.path);
        } catch (const RasterDecodeError& error) {
            if (std::optional<QString> bound = rasterRefusalText(error)) {
                refusal = bound;
            }
            continue;  // left out without a message, as when it was added
        }
        const bool ownPalette = keepsItsPalette(picture);
        if (ownPalette) {
            picture = picture.convertToFormat(QImage::Format_Indexed8);
        }
        const QSize target(std::max(1, request.targetWidth), std::max(1, request.targetHeight));
        const QSize size = request.resizeEnabled ? target : picture.size();
        if (!gif.screen.isValid()) {
            gif.screen = size;
        }
        // The frames are held as indices until the file is written: one byte a pixel of the screen.
        indexBytes += qint64(gif.screen.width()) * gif.screen.height();
        if (indexBytes > kRasterBudgetBytes) {
            throw StateError(overBudgetText(request.frames.size(), gif.screen));
        }
        const int delayCs = delayCsFor(frame.durationMs);
        std::optional<GifIndexedFrame> kept;
        if (ownPalette) {
            kept = ownPaletteFrame(request.resizeEnabled ? resizedIndicesNearest(picture, target.width(), target.height()) : picture,
                                   gif.screen, delayCs);
        }
        if (!kept) {
            RasterImage image = toRaster(picture);
            picture = QImage();
            if (request.resizeEnabled) {
                image = resizeNearest(image, target.width(), target.height());
            }
            if (image.pixels.size() != gif.screen) {
                image = onCanvas(image, gif.screen);
            }
            kept = quantisedGifFrame(GifFrame{image, delayCs, kRestoreBackground});
        }
        gif.frames.append(std::move(*kept));
    }
    if (gif.frames.isEmpty()) {
        throw StateError(refusal.value_or(request.encodingFailedText));
    }
    return writeIndexedGif(gif);
}

QString GifMaker::createNow(const GifMakerRequest& request)
{
    const QByteArray bytes = encode(request);
    return SafeOutputFile::writeBytes(joinPosix(request.outputDir, {outputFileName(request.fileName)}), bytes);
}

}  // namespace tolvane
