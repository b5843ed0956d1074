/*
 * Gives a one-file tool without a call a coroutine that awaits the service's transcode() and turns
 * the reply into a OneFileReply.
 */
#include "features/video/presentation/pages/full/transcode_fallback_step.h"

#include "core/tool_facades/video_grpc_service.h"
#include "core/tool_pages/one_file_card_body.h"

#include "core/services/error_record.h"

namespace tolvane {

OneFileTool withTranscodeFallback(OneFileTool tool, VideoGrpcService& service)
{
    if (tool.call) {
        return tool;
    }
    // The step holds `service` by reference, so the service has to outlive the returned tool and
    // its runs.
    tool.call = stepCall([&service](QString input, QString output) -> QCoro::Task<OneFileReply> {
        auto call = service.transcode(std::move(input), std::move(output));
        const auto reply = co_await std::move(call);
        OneFileReply result;
        result.success = reply.success();
        result.written = QString::fromStdString(reply.output_file());
        if (reply.has_error()) {
            result.error = safePublicMessage(reply.error());
        }
        co_return result;
    });
    return tool;
}

}  // namespace tolvane
