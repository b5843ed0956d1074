/*
 * Decodes a picture on a worker thread, shrinks it to a small sample and derives its colour
 * figures in one pass over the sample. That pass fills a histogram of coarse colour cells along
 * with running counts and sums; the histogram gives the leading colours, the rest the averages and
 * shares, all relative to the pixels that are not fully transparent. The counting keeps no state
 * between calls and can run on a decoded picture without the file step.
 */
#include "features/image_tools/local_tools/analysis/image_color_analysis_service.h"

#include "core/image_codec/files/local_image_io.h"
#include "core/image_codec/raster/raster_refusal_text.h"

#include "core/async/run_on_worker.h"
#include "core/file/file_system_error.h"
#include "core/i18n/tr.h"
#include "core/utils/app_errors.h"

#include <QHash>

#include <algorithm>
#include <cmath>

namespace tolvane {

std::array<double, 3> rgbToHsl(int red, int green, int blue)
{
    const double r = red / 255.0;
    const double g = green / 255.0;
    const double b = blue / 255.0;
    const double max = std::max({r, g, b});
    const double min = std::min({r, g, b});
    const double l = (max + min) / 2;
    // A grey has no hue, and leaving here avoids dividing by a zero d.
    if (max == min) {
        return {0, 0, l};
    }
    const double d = max - min;
    const double s = l > 0.5 ? d / (2 - max - min) : d / (max + min);
    double h;
    // The strongest channel picks the third of the circle: (255, 128, 0) gives about 0.502 / 6 ×
    // 360 = 30°. With red strongest and green below blue the hue would be negative, so a full turn
    // is added: (255, 0, 128) gives about 330°.
    if (max == r) {
        h = ((g - b) / d + (g < b ? 6 : 0)) / 6;
    } else if (max == g) {
        h = ((b - r) / d + 2) / 6;
    } else {
        h = ((r - g) / d + 4) / 6;
    }
    return {h * 360, s, l};
}

QString ImageColorAnalysisService::hueWord(double hue)
{
    // Red spans the zero point of the circle and is tested at both ends. The tests after it state
    // only their upper bound, so their order matters; 315 up to 345 is left for pink.
    if (hue < 15 || hue >= 345) {
        return tr(QStringLiteral("image_tools.result.hue.red"), QStringLiteral("红色"));
    }
    if (hue < 45) {
        return tr(QStringLiteral("image_tools.result.hue.orange"), QStringLiteral("橙色"));
    }
    if (hue < 75) {
        return tr(QStringLiteral("image_tools.result.hue.yellow"), QStringLiteral("黄色"));
    }
    if (hue < 150) {
        return tr(QStringLiteral("image_tools.result.hue.green"), QStringLiteral("绿色"));
    }
    if (hue < 210) {
        return tr(QStringLiteral("image_tools.result.hue.cyan"), QStringLiteral("青色"));
    }
    if (hue < 270) {
        return tr(QStringLiteral("image_tools.result.hue.blue"), QStringLiteral("蓝色"));
    }
    if (hue < 315) {
        return tr(QStringLiteral("image_tools.result.hue.purple"), QStringLiteral("紫色"));
    }
    return tr(QStringLiteral("image_tools.result.hue.pink"), QStringLiteral("粉色"));
}

ImageColorAnalysisService& ImageColorAnalysisService::instance()
{
    static ImageColorAnalysisService service;
    return service;
}

ImageColorAnalysis ImageColorAnalysisService::analyzeImage(const QImage& upright, int colorCount)
{
    // In proportion up to 1:8; a longer picture is squeezed along its length rather than sampled
    // in proportion (a 1 × 32,768 sliver at 150 × 4,915,200 pixels), each sample pixel still
    // standing for an equal share of the picture.
    const int height = std::clamp(int(std::round(double(kSampleWidth) * upright.height() / upright.width())), 1,
                                  kSampleWidth * kSampleMostLengths);
    // RGBA8888 fixes the byte order that the pixel loop reads by index. Fast scaling picks
    // existing pixels, where smooth scaling would blend neighbours into colours the picture does
    // not have.
    const QImage sample = upright.convertToFormat(QImage::Format_RGBA8888).scaled(kSampleWidth, height, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    QHash<quint32, qint64> cells;
    qint64 visible = 0, warm = 0, cool = 0, neutral = 0;
    double saturationSum = 0, lightnessSum = 0;
    for (int y = 0; y < sample.height(); ++y) {
        const uchar* row = sample.constScanLine(y);
        for (int x = 0; x < sample.width(); ++x) {
            const uchar* p = row + 4 * x;
            // Only full transparency excludes a pixel; a partly transparent one counts in full
            // with its stored colour.
            if (p[3] == 0) {
                continue;
            }
            // Each channel is rounded down to a multiple of 32, and the packed key is itself the
            // colour reported later: (200, 100, 30) becomes (192, 96, 0), and pure white shows as
            // (224, 224, 224).
            const quint32 cell = (quint32(p[0] / 32 * 32) << 16) | (quint32(p[1] / 32 * 32) << 8) | quint32(p[2] / 32 * 32);
            ++cells[cell];
            const auto [h, s, l] = rgbToHsl(p[0], p[1], p[2]);
            if (s >= 0.1) {
                (h < 60 || h > 300 ? warm : cool) += 1;
            } else {
                ++neutral;
            }
            ++visible;
            saturationSum += s;
            lightnessSum += l;
        }
    }
    // Past this point there is at least one cell, which the divisions by visible and the first()
    // below depend on.
    if (visible == 0) {
        throw StateError(tr(QStringLiteral("image_tools.result.no_visible_pixels"), QStringLiteral("图片没有可分析的可见像素")));
    }
    QList<QPair<quint32, qint64>> sorted;
    for (auto it = cells.cbegin(); it != cells.cend(); ++it) {
        sorted.append({it.key(), it.value()});
    }
    // QHash has no fixed iteration order, so equal counts are ordered by key to give the same list
    // on each run.
    std::sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) {
        return a.second != b.second ? a.second > b.second : a.first < b.first;
    });
    ImageColorAnalysis analysis;
    // At least one colour is kept even for a count of zero or less, and 512 is the number of
    // possible cells (8 × 8 × 8).
    const int wanted = std::clamp(colorCount, 1, 512);
    for (qsizetype i = 0; i < sorted.size() && i < wanted; ++i) {
        const quint32 cell = sorted[i].first;
        analysis.dominantColors.append({QColor(int(cell >> 16), int((cell >> 8) & 0xff), int(cell & 0xff)), double(sorted[i].second) / visible});
    }
    const QColor first = analysis.dominantColors.first().color;
    ColorStats& stats = analysis.stats;
    stats.dominantHue = hueWord(rgbToHsl(first.red(), first.green(), first.blue())[0]);
    // A group must beat both others outright; a tie between warm and cool, such as 40, 40 and 20,
    // reads as neutral.
    if (warm > cool && warm > neutral) {
        stats.colorTendency = tr(QStringLiteral("image_tools.result.tendency.warm"), QStringLiteral("暖色调"));
    } else if (cool > warm && cool > neutral) {
        stats.colorTendency = tr(QStringLiteral("image_tools.result.tendency.cool"), QStringLiteral("冷色调"));
    } else {
        stats.colorTendency = tr(QStringLiteral("image_tools.result.tendency.neutral"), QStringLiteral("中性色调"));
    }
    stats.avgBrightness = lightnessSum / visible;
    stats.avgSaturation = saturationSum / visible;
    // On a scale of 0 to 100, unlike the other figures, which run from 0 to 1: 64 used cells give
    // 12.5.
    stats.colorfulness = double(cells.size()) / 512 * 100;
    stats.warmRatio = double(warm) / visible;
    stats.coolRatio = double(cool) / visible;
    stats.neutralRatio = double(neutral) / visible;
    return analysis;
}

QCoro::Task<ImageColorAnalysis> ImageColorAnalysisService::analyze(QString path, int colorCount) const
{
    QCoro::Task<ImageColorAnalysis> working = runOnWorker([path, colorCount] {
        if (!localImageFileExists(path)) {
            throw FileSystemError(
                tr(QStringLiteral("image_tools.result.image_file_missing"), QStringLiteral("图片文件不存在")), path);
        }
        RasterImage decoded;  // upright: the decoder applies the orientation
        // Only decoding errors are reworded here, with the specific refusal text when there is
        // one; other exceptions pass through unchanged.
        try {
            decoded = decodeRaster(readLocalImageFile(path));
        } catch (const RasterDecodeError& error) {
            throw FormatError(rasterRefusalText(error).value_or(tr(QStringLiteral("image_tools.result.cannot_parse_path"),
                                 QStringLiteral("无法解析图片: {path}"), {{QStringLiteral("path"), path}})));
        }
        return analyzeImage(decoded.pixels, colorCount);
    });
    co_return co_await std::move(working);
}

}  // namespace tolvane
