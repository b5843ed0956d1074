#pragma once

// The catalogue's quick tools: fourteen one-file tools on the one-file card page (leaving through
// `back`), each with its texts, accepted files, output extension, options and its one node-agent call.
// Option values belong to the opened page and start at their defaults on every opening.
//
//   auto tool = videoQuickTool("thumbnail", VideoGrpcService::instance(), back);

#include "core/tool_pages/one_file_tool.h"

#include <functional>
#include <optional>

namespace tolvane {

class VideoGrpcService;

// None for an id that is not a one-file quick tool.
std::optional<OneFileTool> videoQuickTool(const QString& id, VideoGrpcService& service, std::function<void()> back);

}  // namespace tolvane
