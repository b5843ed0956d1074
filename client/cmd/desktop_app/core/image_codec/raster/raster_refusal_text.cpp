/*
 * Chooses the message for a refused picture by the dynamic type of the decode error and words it
 * from the figures the error carries. An error of another type yields no text, and the caller
 * supplies its own.
 */
#include "core/image_codec/raster/raster_refusal_text.h"

#include "core/image_codec/raster/raster_budget.h"

#include "core/i18n/tr.h"
#include "core/picture/picture_refusal_text.h"

namespace tolvane {

QString overBudgetText(qint64 frames, QSize canvas)
{
    // Both texts share these arguments; the one for a still picture has no {frames} placeholder.
    const TrArgs args = {{QStringLiteral("frames"), frames},
                         {QStringLiteral("width"), canvas.width()},
                         {QStringLiteral("height"), canvas.height()},
                         {QStringLiteral("limit"), kRasterAllocationLimitMb}};
    if (frames > 1) {
        return tr(QStringLiteral("feedback.image_animation_too_large"),
                  QStringLiteral("动画有 {frames} 帧、画面 {width}×{height}，全部解码超过 {limit} MB 的内存上限"), args);
    }
    return tr(QStringLiteral("feedback.image_picture_too_large"),
              QStringLiteral("图片画面 {width}×{height} 过大，解码超过 {limit} MB 的内存上限"), args);
}

// The error has to arrive by reference: a copy made as a plain RasterDecodeError loses its derived
// type, and none of the casts would match.
std::optional<QString> rasterRefusalText(const RasterDecodeError& error)
{
    if (const auto* size = dynamic_cast<const RasterFrameSizeError*>(&error)) {
        return frameTooLargeText(size->canvas());
    }
    if (const auto* budget = dynamic_cast<const RasterBudgetError*>(&error)) {
        return overBudgetText(budget->frames(), budget->canvas());
    }
    if (const auto* count = dynamic_cast<const RasterFrameCountError*>(&error)) {
        return tr(QStringLiteral("feedback.image_too_many_frames"), QStringLiteral("动画超过 {limit} 帧的上限"),
                  {{QStringLiteral("limit"), count->limit()}});
    }
    return std::nullopt;
}

}  // namespace tolvane
