/*
 * Passes one conversion on to the gRPC service and maps the reply onto the coordinator's result
 * type, leaving an optional empty where the reply carries nothing.
 */
#include "features/convert/data/coordinator/grpc_advanced_image_convert_executor.h"

#include "core/services/error_record.h"

namespace tolvane {

QCoro::Task<AdvancedImageConvertResult> GrpcAdvancedImageConvertExecutor::convertImage(QString inputPath,
                                                                                     QString outputPath, int quality,
                                                                                     QString targetFormat)
{
    auto call = service_.convertImage(inputPath, outputPath, quality, targetFormat);
    const auto response = co_await std::move(call);
    AdvancedImageConvertResult result;
    result.success = response.success();
    if (response.has_error()) {
        result.errorMessage = safePublicMessage(response.error());
    }
    // A string field that was not filled reads as empty, so empty means that no path was named,
    // and the caller falls back to the one it asked for.
    if (!response.output_file().empty()) {
        result.outputPath = QString::fromStdString(response.output_file());
    }
    co_return result;
}

}  // namespace tolvane
