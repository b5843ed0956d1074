#include "features/convert/presentation/navigation/convert_tool_pages.h"

#include "features/convert/data/coordinator/grpc_advanced_image_convert_executor.h"
#include "features/convert/presentation/batch_image_convert/batch_image_convert_page.h"
#include "features/convert/presentation/format_detection/format_detection_page.h"
#include "features/convert/presentation/image_convert/image_convert_page.h"

namespace tolvane {

namespace {

std::shared_ptr<AdvancedImageConvertExecutor> nodeAgentExecutor()
{
    return std::make_shared<GrpcAdvancedImageConvertExecutor>(ConvertAdvancedGrpcService::instance());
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
    return nullptr;
}

}  // namespace tolvane
