/*
 * Turns a catalogue id into a newly built tool page by comparing it with the known ids in turn,
 * and answers null when none fits. Feedback, picker and back action come from the caller's
 * context, while the services come from shared instances picked here, so the pages themselves need
 * not know where a service is found. Some tools have a page class of their own; others share a
 * general page and differ only in the titles, formats and kind passed to it.
 */
#include "features/convert/presentation/navigation/convert_tool_pages.h"

#include "core/i18n/tr_literal.h"
#include "features/convert/data/coordinator/grpc_advanced_image_convert_executor.h"
#include "features/convert/presentation/audio_convert/audio_convert_page.h"
#include "features/convert/presentation/batch_convert/batch_convert_tool_page.h"
#include "features/convert/presentation/batch_image_convert/batch_image_convert_page.h"
#include "features/convert/presentation/format_detection/format_detection_page.h"
#include "features/convert/presentation/heic_convert/heic_convert_page.h"
#include "features/convert/presentation/ico_generate/ico_generate_page.h"
#include "features/convert/presentation/svg_convert/svg_convert_page.h"
#include "features/convert/presentation/image_convert/image_convert_page.h"
#include "features/convert/presentation/tool_page/convert_tool_page.h"
#include "features/convert/presentation/video_convert/video_convert_page.h"
#include "features/convert/presentation/video_to_gif/video_to_gif_page.h"
#include "core/tool_facades/video_grpc_service.h"

namespace tolvane {

namespace {

std::shared_ptr<AdvancedImageConvertExecutor> nodeAgentExecutor()
{
    // Each call makes a new executor around the one shared service, so two image pages do not
    // share an executor.
    return std::make_shared<GrpcAdvancedImageConvertExecutor>(ConvertAdvancedGrpcService::instance());
}

ConvertToolServices nodeAgentServices()
{
    return {VideoGrpcService::instance(), ConvertAdvancedGrpcService::instance()};
}

}  // namespace

QWidget* buildConvertToolPage(const QString& id, const ConvertToolContext& context)
{
    // Ids are compared exactly, including case. The pages are created without a parent, so the
    // caller has to take ownership of the widget it gets.
    if (id == QLatin1String("convert_image")) {
        return new ImageConvertPage(context.feedback, context.picker, nodeAgentExecutor(), context.onBack);
    }
    if (id == QLatin1String("batch_convert_image")) {
        return new BatchImageConvertPage(context.feedback, context.picker, nodeAgentExecutor(), context.onBack);
    }
    // This page is given no conversion service, unlike the others built here.
    if (id == QLatin1String("detect_format")) {
        return new FormatDetectionPage(context.feedback, context.picker, context.onBack);
    }
    // The general page is told what it accepts and offers: input extensions in lower case, target
    // formats in upper case, and last one format out of those targets. Here MP4 is the only
    // target, so it is also that last value.
    if (id == QLatin1String("gif_to_video")) {
        return new ConvertToolPage({t("convert.tool.gif_to_video.title", "GIF 转视频"),
                                    t("convert.tool.gif_to_video.subtitle", "将 GIF 动画转换为视频"), QStringLiteral("video_file"), {QStringLiteral("gif")}, {QStringLiteral("MP4")},
                                    QStringLiteral("MP4")},
                                   context.feedback, context.picker, nodeAgentServices(), context.onBack);
    }
    // The lists differ on purpose of use: md and rtf are accepted as input but are not among the
    // targets.
    if (id == QLatin1String("convert_document")) {
        return new ConvertToolPage({t("convert.tool.document.title", "文档转换"),
                                    t("convert.tool.document.subtitle", "通用文档格式转换"), QStringLiteral("description"),
                                    {QStringLiteral("docx"), QStringLiteral("pdf"), QStringLiteral("md"), QStringLiteral("txt"),
                                     QStringLiteral("rtf")},
                                    {QStringLiteral("PDF"), QStringLiteral("DOCX"), QStringLiteral("TXT")}, QStringLiteral("PDF")},
                                   context.feedback, context.picker, nodeAgentServices(), context.onBack);
    }
    // The kind tells the shared batch page which sort of file it handles. Input and target lists
    // are independent: flv and wmv can only be read, and WEBM can only be written.
    if (id == QLatin1String("batch_convert_video")) {
        return new BatchConvertToolPage({BatchConvertKind::video, t("convert.tool.batch_video.title", "批量视频转换"),
                                         t("convert.tool.batch_video.subtitle", "一次性转换多个视频"),
                                         {"mp4", "avi", "mkv", "mov", "flv", "wmv"}, {"MP4", "AVI", "MKV", "MOV", "WEBM"},
                                         QStringLiteral("MP4")},
                                        context.feedback, context.picker, nodeAgentServices(), context.onBack);
    }
    // Here aac and m4a appear only as input and OPUS only as a target.
    if (id == QLatin1String("batch_convert_audio")) {
        return new BatchConvertToolPage({BatchConvertKind::audio, t("convert.tool.batch_audio.title", "批量音频转换"),
                                         t("convert.tool.batch_audio.subtitle", "一次性转换多个音频文件"),
                                         {"mp3", "wav", "aac", "flac", "ogg", "m4a"},
                                         {"MP3", "WAV", "FLAC", "OGG", "OPUS"}, QStringLiteral("MP3")},
                                        context.feedback, context.picker, nodeAgentServices(), context.onBack);
    }
    // The formats equal those of the single document tool but are written out again, so a format
    // added to one has to be added to the other as well.
    if (id == QLatin1String("batch_convert_document")) {
        return new BatchConvertToolPage({BatchConvertKind::document, t("convert.tool.batch_document.title", "批量文档转换"),
                                         t("convert.tool.batch_document.subtitle", "一次性转换多个文档"),
                                         {"docx", "pdf", "md", "txt", "rtf"}, {"PDF", "DOCX", "TXT"}, QStringLiteral("PDF")},
                                        context.feedback, context.picker, nodeAgentServices(), context.onBack);
    }
    // The audio page works through the video service, the same shared instance that the two video
    // pages below receive.
    if (id == QLatin1String("convert_audio")) {
        return new AudioConvertPage(context.feedback, context.picker, VideoGrpcService::instance(), context.onBack);
    }
    if (id == QLatin1String("convert_video")) {
        return new VideoConvertPage(context.feedback, context.picker, VideoGrpcService::instance(), context.onBack);
    }
    if (id == QLatin1String("video_to_gif")) {
        return new VideoToGifPage(context.feedback, context.picker, VideoGrpcService::instance(), context.onBack);
    }
    if (id == QLatin1String("convert_heic")) {
        return new HeicConvertPage(context.feedback, context.picker, ConvertAdvancedGrpcService::instance(), context.onBack);
    }
    if (id == QLatin1String("convert_svg")) {
        return new SvgConvertPage(context.feedback, context.picker, ConvertAdvancedGrpcService::instance(), context.onBack);
    }
    // The catalogue id differs from the page's own tool key, which is "convert_ico"; this
    // comparison needs the catalogue's spelling.
    if (id == QLatin1String("convert_to_ico")) {
        return new IcoGeneratePage(context.feedback, context.picker, ConvertAdvancedGrpcService::instance(), context.onBack);
    }
    // An unknown id is reported by the null result alone; ConvertPage::openTool turns it into a
    // warning for the user.
    return nullptr;
}

}  // namespace tolvane
