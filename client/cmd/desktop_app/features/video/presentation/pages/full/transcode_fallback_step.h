#pragma once

// What a one-file video tool runs when it gives no call of its own: a plain re-encode of the
// input into the output through the video service.
//
//   auto* page = new OneFileToolPage(withTranscodeFallback(std::move(tool), service), feedback, picker);

#include "core/tool_pages/one_file_tool.h"

namespace tolvane {

class VideoGrpcService;

// `tool` as given when it has a call; else with the re-encode as its call.
OneFileTool withTranscodeFallback(OneFileTool tool, VideoGrpcService& service);

}  // namespace tolvane
