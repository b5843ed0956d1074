#include "features/document_tools/presentation/widgets/document_tool_style.h"

#include "core/widgets/feedback/snack_bar_clearance.h"
#include "core/widgets/layout/box_layout.h"

namespace tolvane::document_tools {

DocumentRunFoot documentRunFoot(ToolRunBase& run, ToolRunBar::Params bar, int spacing)
{
    auto* foot = new QWidget;
    // The progress block stays in sight of the snack bar that tells the run's end, as the button does.
    keepSnackBarsAbove(foot);
    auto* column = columnLayout(foot, ToolRunBar::kColumnMargins, spacing);
    column->addWidget(new ToolRunProgressBlock(percentAtEndProgressStyle(), run));
    bar.margins = QMargins{};
    auto* start = new ToolRunBar(std::move(bar));
    column->addWidget(start);
    return {foot, start};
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
