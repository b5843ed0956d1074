/*
 * Gives a message for the two decode errors that carry a bound the picture passed, its frame size
 * or its frame count, and nullopt for every other one, so that the caller supplies its own
 * wording.
 */
#include "features/image_tools/services/raster/raster_refusal_text.h"

#include "features/image_tools/services/raster/raster_budget.h"

#include "core/i18n/tr.h"

namespace tolvane {

std::optional<QString> rasterRefusalText(const RasterDecodeError& error)
{
    // The choice rests on the error's dynamic type, so a caller must catch by reference: a copy
    // sliced to RasterDecodeError would match neither branch.
    if (const auto* size = dynamic_cast<const RasterFrameSizeError*>(&error)) {
        return tr(QStringLiteral("feedback.image_frame_too_large"),
                  QStringLiteral("图片画面 {width}×{height} 过大：每边最多 {side} 像素，面积最多 {megapixels} 百万像素"),
                  {{QStringLiteral("width"), size->canvas().width()},
                   {QStringLiteral("height"), size->canvas().height()},
                   {QStringLiteral("side"), kRasterMaxSide},
                   {QStringLiteral("megapixels"), kRasterMaxMegapixels}});
    }
    if (const auto* count = dynamic_cast<const RasterFrameCountError*>(&error)) {
        return tr(QStringLiteral("feedback.image_too_many_frames"), QStringLiteral("动画超过 {limit} 帧的上限"),
                  {{QStringLiteral("limit"), count->limit()}});
    }
    return std::nullopt;
}

}  // namespace tolvane
