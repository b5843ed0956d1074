#pragma once

// The configurations of the catalogue's single-file tools whose work the node agent does: the
// Word, Excel, PowerPoint, Markdown, text and information tools, and PDF compression, encryption
// and decryption. Absent for any other id. Each call starts from fresh tool state (passwords empty).

#include "core/tool_pages/single_file_tool_config.h"

#include <optional>

namespace tolvane {
struct ThemeData;
}

namespace tolvane::document_tools {

std::optional<SingleFileToolConfig> generalSingleFileTool(const QString& id, const ThemeData& theme);
std::optional<SingleFileToolConfig> pdfSingleFileTool(const QString& id, const ThemeData& theme);

}  // namespace tolvane::document_tools
