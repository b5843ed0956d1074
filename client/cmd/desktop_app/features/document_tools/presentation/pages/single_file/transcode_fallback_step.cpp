/*
 * Wraps the video service's transcode call as a run step and copies the reply's flag, output path
 * and public error words into the run result.
 */
#include "features/document_tools/presentation/pages/single_file/transcode_fallback_step.h"

#include "features/video/data/video_grpc_service.h"

#include "core/services/error_record.h"

namespace tolvane::document_tools {

SingleFileRunStep transcodeFallbackStep(VideoGrpcService& service)
{
    // The service is captured by reference and must outlive every copy of the step.
    return [&service](QString input, QString output) -> QCoro::Task<SingleFileRunResult> {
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
}

}  // namespace tolvane::document_tools
