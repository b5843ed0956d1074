#pragma once

// What a one-file page runs when its tool gives no processing step: a plain re-encode of the
// input into the output through the video service.

#include "features/document_tools/presentation/pages/single_file/single_file_tool_config.h"

namespace tolvane {
class VideoGrpcService;
}

namespace tolvane::document_tools {

SingleFileRunStep transcodeFallbackStep(VideoGrpcService& service);

}  // namespace tolvane::document_tools
