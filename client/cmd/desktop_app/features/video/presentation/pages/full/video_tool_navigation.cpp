/*
 * Maps a tool id to a newly built page by testing the ids in order and returning at the first
 * match. Ids with a page of their own come first, then the attachment tools, then the quick tools,
 * which share OneFileToolPage. Both lookups return an empty optional for an id they do not know,
 * and that is what passes control on to the next step.
 */
#include "features/video/presentation/pages/full/video_tool_navigation.h"

#include "features/video/presentation/pages/full/transcode_fallback_step.h"
#include "features/video/presentation/pages/full/video_quick_tools.h"
#include "features/video/presentation/pages/subtitle_generate/subtitle_generate_page.h"
#include "features/video/presentation/pages/subtitle_translate/subtitle_translate_page.h"
#include "features/video/presentation/pages/video_attachment/video_with_attachment_page.h"
#include "features/video/presentation/pages/video_color_adjust/video_color_adjust_page.h"
#include "features/video/presentation/pages/video_crop/video_crop_page.h"
#include "features/video/presentation/pages/video_filter/video_filter_page.h"
#include "features/video/presentation/pages/video_info/video_info_page.h"
#include "features/video/presentation/pages/video_merge/video_merge_page.h"
#include "features/video/presentation/pages/video_watermark/video_watermark_page.h"
#include "features/video/presentation/pages/video_rotate/video_rotate_page.h"
#include "features/video/presentation/pages/video_speed/video_speed_page.h"
#include "features/video/presentation/pages/video_split/video_split_page.h"
#include "features/video/presentation/pages/video_trim/video_trim_page.h"

#include "core/tool_pages/one_file_tool_page.h"

namespace tolvane {

// The page comes from a plain new and no pointer to it is kept here, so the caller has to take
// charge of it and must be ready for nullptr.
QWidget* buildVideoTool(const QString& id, const VideoToolContext& context)
{
    if (id == u"trim") {
        return new VideoTrimPage(context);
    }
    // The providers are optional and are dereferenced only after this test. Without them the id is
    // not rejected here but falls through to the lookups below; the same goes for
    // generate_subtitle.
    if (id == u"translate_subtitle" && context.providers) {
        return new SubtitleTranslatePage(*context.providers, context.feedback, context.picker, context.onBack,
                                         context.themeAnchor);
    }
    if (id == u"generate_subtitle" && context.providers) {
        return new SubtitleGeneratePage(*context.providers, context.feedback, context.onBack, context.themeAnchor);
    }
    if (id == u"info") {
        return new VideoInfoPage(context);
    }
    if (id == u"merge") {
        return new VideoMergePage(context);
    }
    if (id == u"text_watermark" || id == u"image_watermark" || id == u"video_watermark") {
        // The condition above admits three ids, so the last alternative can only be
        // text_watermark.
        const QString type = id == u"image_watermark" ? QStringLiteral("image")
                             : id == u"video_watermark" ? QStringLiteral("video")
                                                        : QStringLiteral("text");
        return new VideoWatermarkPage(context, type);
    }
    if (id == u"split") {
        return new VideoSplitPage(context);
    }
    if (id == u"crop") {
        return new VideoCropPage(context);
    }
    if (id == u"rotate" || id == u"flip") {
        // One page serves both ids: flip passes true as the second argument, rotate passes false.
        return new VideoRotatePage(context, id == u"flip", false);
    }
    if (id == u"speed") {
        return new VideoSpeedPage(context);
    }
    if (id == u"filter") {
        return new VideoFilterPage(context);
    }
    if (id == u"color_adjust") {
        return new VideoColorAdjustPage(context);
    }
    // Asked before the quick tools, so an id known to both would open the attachment page.
    if (auto tool = videoAttachmentTool(id, context.service)) {
        return new VideoWithAttachmentPage(context, std::move(*tool));
    }
    if (auto tool = videoQuickTool(id, context.service, context.onBack)) {
        // The back action already went into the tool, so the page is not given it again. The
        // fallback wraps the tool before the page receives it.
        return new OneFileToolPage(withTranscodeFallback(std::move(*tool), context.service), context.feedback,
                                   context.picker);
    }
    return nullptr;
}

}  // namespace tolvane
