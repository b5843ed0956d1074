#include "features/video/presentation/pages/full/transcode_fallback_step.h"

#include "core/tool_facades/video_grpc_service.h"

#include "core/services/error_record.h"

namespace tolvane {

SingleFileToolConfig withTranscodeFallback(SingleFileToolConfig config,
                                                           VideoGrpcService& service)
{
    if (config.onProcess || config.onProcessWithProgress) {
        return config;
    }
    config.onProcess = [&service](QString input, QString output) -> QCoro::Task<SingleFileRunResult> {
        auto call = service.transcode(std::move(input), std::move(output));
        const auto reply = co_await std::move(call);
        SingleFileRunResult result;
        result.success = reply.success();
        result.outputPath = QString::fromStdString(reply.output_file());
        if (reply.has_error()) {
            result.message = safePublicMessage(reply.error());
        }
        co_return result;
    };
    return config;
}

}  // namespace tolvane
