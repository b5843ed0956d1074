#pragma once

// The catalogue's quick tools: fourteen one-file tools on the document tools' single-file page,
// each with its texts, accepted files, output extension, options and its one node-agent call.
// Option values belong to the opened page and start at their defaults on every opening.
//
//   auto config = videoQuickToolConfig("thumbnail", VideoGrpcService::instance(), theme);

#include "core/tool_pages/single_file_tool_config.h"

#include <optional>

namespace tolvane {

class VideoGrpcService;
struct ThemeData;

// None for an id that is not a one-file quick tool.
std::optional<SingleFileToolConfig> videoQuickToolConfig(const QString& id, VideoGrpcService& service,
                                                                         const ThemeData& theme);

}  // namespace tolvane
