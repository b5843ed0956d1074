#include "features/document_tools/presentation/widgets/document_tool_style.h"

namespace tolvane::document_tools {

ToolRunProgressStyle documentProgressStyle()
{
    return percentAtEndProgressStyle();
}

ToolResultCard* documentResultCard(FileResult result, QWidget* parent)
{
    result.keys = {.message = QStringLiteral("document_tools_result_message"),
                   .detail = QStringLiteral("document_tools_result_detail"),
                   .close = QStringLiteral("document_tools_result_close"),
                   .open = QStringLiteral("document_tools_result_open"),
                   .folder = QStringLiteral("document_tools_result_folder")};
    return fileResultCard(std::move(result), parent);
}

}  // namespace tolvane::document_tools
