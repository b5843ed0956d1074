#include "core/widgets/tool_page/file_result_card.h"

#include "core/i18n/tr.h"

namespace tolvane {

ToolResultCard::Style fileResultStyle()
{
    return {.layout = ToolResultCard::Layout::status,
            .padding = {16, 16, 16, 16},
            .spacing = 12,
            .radius = 12,
            .tintFill = 0.08,
            .tintBorder = 0.3,
            .glyphSize = 28,
            .glyphGap = 12,
            .lineSpacing = 4,
            .messageLook = styleLook(&TextTheme::titleSmall, onSurface(), 1.0, 700),
            .actionsBeside = true,
            .compactBelow = 600,
            .actionSpacing = 8,
            .messageKey = QStringLiteral("document_tools_result_message"),
            .detailKey = QStringLiteral("document_tools_result_detail"),
            .closeKey = QStringLiteral("document_tools_result_close")};
}

ToolResultCard* fileResultCard(FileResult result, QWidget* parent)
{
    ToolResultContent card;
    card.success = result.success;
    card.message = result.message;
    card.detail = result.detail;
    if (result.onOpenFile) {
        card.actions.append({QStringLiteral("document_tools_result_open"),
                             tolvane::tr(QStringLiteral("tool_page.result.open_file"), QStringLiteral("Open")),
                             QStringLiteral("open_in_new"), std::move(result.onOpenFile)});
    }
    if (result.onOpenFolder) {
        card.actions.append({QStringLiteral("document_tools_result_folder"),
                             tolvane::tr(QStringLiteral("tool_page.result.open_folder"), QStringLiteral("Folder")),
                             QStringLiteral("folder_open"), std::move(result.onOpenFolder)});
    }
    card.closeTooltip = tolvane::tr(QStringLiteral("tool_page.result.close"), QStringLiteral("Close"));
    card.onClose = std::move(result.onClose);
    return new ToolResultCard(fileResultStyle(), std::move(card), parent);
}

}  // namespace tolvane
