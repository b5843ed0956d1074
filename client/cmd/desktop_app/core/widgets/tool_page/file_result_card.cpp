#include "core/widgets/tool_page/file_result_card.h"

#include "core/i18n/tr.h"

namespace tolvane {

ToolResultCard* fileResultCard(FileResult result, QWidget* parent)
{
    ToolResultCard::Params card;
    card.arrangement = ToolResultCard::Arrangement::beside;
    card.success = result.success;
    card.message = result.message;
    card.messageKey = QStringLiteral("document_tools_result_message");
    card.detail = result.detail;
    card.detailKey = QStringLiteral("document_tools_result_detail");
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
    card.closeKey = QStringLiteral("document_tools_result_close");
    card.closeTooltip = tolvane::tr(QStringLiteral("tool_page.result.close"), QStringLiteral("Close"));
    card.onClose = std::move(result.onClose);
    return new ToolResultCard(std::move(card), parent);
}

}  // namespace tolvane
