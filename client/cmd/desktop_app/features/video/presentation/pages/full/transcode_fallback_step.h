#pragma once

// What a one-file video tool runs when it gives no processing step of its own: a plain re-encode
// of the input into the output through the video service.
//
//   auto* page = new SingleFileToolPage(withTranscodeFallback(std::move(config), service), ...);

#include "core/tool_pages/single_file_tool_config.h"

namespace tolvane {

class VideoGrpcService;

// `config` as given when it has a step; else with the re-encode as its step.
SingleFileToolConfig withTranscodeFallback(SingleFileToolConfig config,
                                                           VideoGrpcService& service);

}  // namespace tolvane
