/*
 * Logs the decoder's message, then returns the text rasterRefusalText has for the error, or the
 * general "cannot parse" text when it has none.
 */
#include "features/image_tools/services/formats/undecodable_image_text.h"

#include "core/image_codec/raster/raster_refusal_text.h"

#include "core/i18n/tr.h"

namespace tolvane {

QString undecodableImageText(const RasterDecodeError& error, const TaggedLogger& log)
{
    log.w(QStringLiteral("图片解码失败: ") + QString::fromUtf8(error.what()));
    return rasterRefusalText(error).value_or(
        tr(QStringLiteral("image_tools.result.cannot_parse"), QStringLiteral("无法解析图片")));
}

}  // namespace tolvane
