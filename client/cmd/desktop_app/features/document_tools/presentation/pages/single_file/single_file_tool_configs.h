#pragma once

// The catalogue's one-file tools whose work the node agent does, declared on the card page that
// leaves through `back`: the Word, Excel, PowerPoint, Markdown, text and information tools, and PDF
// rotation, compression, encryption and decryption. Absent for any other id. Each call starts from
// fresh tool state (passwords empty).

#include "core/tool_pages/one_file_card_body.h"

#include <functional>
#include <optional>

namespace tolvane::document_tools {

std::optional<OneFileTool> generalSingleFileTool(const QString& id, std::function<void()> back);
std::optional<OneFileTool> pdfSingleFileTool(const QString& id, std::function<void()> back);

}  // namespace tolvane::document_tools
