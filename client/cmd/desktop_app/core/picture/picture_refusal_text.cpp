/*
 * Builds the translated message for a refused frame from its size and the constants that
 * frameWithinBounds() checks, so the limits it names follow any change to them.
 */
#include "core/picture/picture_refusal_text.h"

#include "core/i18n/tr.h"
#include "core/picture/bounded_picture_reader.h"

namespace tolvane {

QString frameTooLargeText(QSize frame)
{
    return tr(QStringLiteral("feedback.image_frame_too_large"),
              QStringLiteral("图片画面 {width}×{height} 过大：每边最多 {side} 像素，面积最多 {megapixels} 百万像素"),
              {{QStringLiteral("width"), frame.width()},
               {QStringLiteral("height"), frame.height()},
               {QStringLiteral("side"), kPictureMaxSide},
               {QStringLiteral("megapixels"), kPictureMaxMegapixels}});
}

}  // namespace tolvane
