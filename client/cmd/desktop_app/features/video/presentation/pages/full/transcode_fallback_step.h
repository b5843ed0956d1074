#pragma once

// What a one-file video tool runs when it gives no processing step of its own: a plain re-encode
// of the input into the output through the video service.
//
//   auto* page = new SingleFileToolPage(withTranscodeFallback(std::move(config), service), ...);

#include "features/document_tools/presentation/pages/single_file/single_file_tool_config.h"

namespace tolvane {

class VideoGrpcService;

// `config` as given when it has a step; else with the re-encode as its step.
document_tools::SingleFileToolConfig withTranscodeFallback(document_tools::SingleFileToolConfig config,
                                                           VideoGrpcService& service);

}  // namespace tolvane
