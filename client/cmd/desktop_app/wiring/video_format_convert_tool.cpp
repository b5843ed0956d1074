/*
 * Builds the conversion page for one card id of the video catalogue and returns null for the rest,
 * joining fixed video texts and format lists to the services and callbacks in the caller's
 * context.
 */
#include "wiring/video_format_convert_tool.h"

#include "features/convert/presentation/tool_page/convert_tool_page.h"
#include "features/video/presentation/pages/common/video_tool_context.h"

#include "core/i18n/tr.h"
#include "core/tool_facades/convert_advanced_grpc_service.h"

namespace tolvane {

QWidget* buildVideoFormatConvertTool(const QString& id, const VideoToolContext& context)
{
    if (id != u"format_convert") {
        return nullptr;
    }
    // No parent is passed, so the caller has to place or delete the page. The lists differ: flv
    // and wmv stand only in the first, WEBM only in the second.
    return new ConvertToolPage(
        {tolvane::tr(QStringLiteral("video_tools.full.format_convert_page_title"), QStringLiteral("Video format conversion")),
         tolvane::tr(QStringLiteral("video_tools.full.format_convert_page_desc"), QStringLiteral("Convert video formats")),
         QStringLiteral("video_library"),
         {QStringLiteral("mp4"), QStringLiteral("avi"), QStringLiteral("mkv"), QStringLiteral("mov"), QStringLiteral("flv"),
          QStringLiteral("wmv")},
         {QStringLiteral("MP4"), QStringLiteral("AVI"), QStringLiteral("MKV"), QStringLiteral("MOV"), QStringLiteral("WEBM")},
         QStringLiteral("MP4")},
        context.feedback, context.picker, {context.service, ConvertAdvancedGrpcService::instance()}, context.onBack);
}

}  // namespace tolvane
