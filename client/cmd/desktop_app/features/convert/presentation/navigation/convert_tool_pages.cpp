#include "features/convert/presentation/navigation/convert_tool_pages.h"

#include "features/convert/data/coordinator/grpc_advanced_image_convert_executor.h"
#include "features/convert/presentation/batch_image_convert/batch_image_convert_page.h"
#include "features/convert/presentation/format_detection/format_detection_page.h"
#include "features/convert/presentation/image_convert/image_convert_page.h"
#include "features/convert/presentation/tool_page/convert_tool_page.h"
#include "features/video/data/video_grpc_service.h"

namespace tolvane {

namespace {

std::shared_ptr<AdvancedImageConvertExecutor> nodeAgentExecutor()
{
    return std::make_shared<GrpcAdvancedImageConvertExecutor>(ConvertAdvancedGrpcService::instance());
}

ConvertToolServices nodeAgentServices()
{
    return {VideoGrpcService::instance(), ConvertAdvancedGrpcService::instance()};
}

}  // namespace

QWidget* buildConvertToolPage(const QString& id, const ConvertToolContext& context)
{
    if (id == QLatin1String("convert_image")) {
        return new ImageConvertPage(context.feedback, context.picker, nodeAgentExecutor(), context.onBack);
    }
    if (id == QLatin1String("batch_convert_image")) {
        return new BatchImageConvertPage(context.feedback, context.picker, nodeAgentExecutor(), context.onBack);
    }
    if (id == QLatin1String("detect_format")) {
        return new FormatDetectionPage(context.feedback, context.picker, context.onBack);
    }
    if (id == QLatin1String("gif_to_video")) {
        return new ConvertToolPage({QStringLiteral("GIF 转视频"), QStringLiteral("将 GIF 动画转换为视频"),
                                    QStringLiteral("video_file"), {QStringLiteral("gif")}, {QStringLiteral("MP4")},
                                    QStringLiteral("MP4")},
                                   context.feedback, context.picker, nodeAgentServices(), context.onBack);
    }
    if (id == QLatin1String("convert_document")) {
        return new ConvertToolPage({QStringLiteral("文档转换"), QStringLiteral("通用文档格式转换"), QStringLiteral("description"),
                                    {QStringLiteral("docx"), QStringLiteral("pdf"), QStringLiteral("md"), QStringLiteral("txt"),
                                     QStringLiteral("rtf")},
                                    {QStringLiteral("PDF"), QStringLiteral("DOCX"), QStringLiteral("TXT")}, QStringLiteral("PDF")},
                                   context.feedback, context.picker, nodeAgentServices(), context.onBack);
    }
    return nullptr;
}

}  // namespace tolvane
