#include "core/widgets/tool_page/file_result_card.h"

#include "core/i18n/tr.h"

namespace tolvane {

ToolResultCard::Style fileResultStyle(const FileResultKeys& keys)
{
    return {.glyphSize = 28,
            .glyphGap = 12,
            .messageLook = styleLook(&TextTheme::titleSmall, onSurface(), 1.0, 700),
            .actionsBeside = true,
            .actionSpacing = 8,
            .messageKey = keys.message,
            .detailKey = keys.detail,
            .closeKey = keys.close};
}

ToolResultCard* fileResultCard(FileResult result, QWidget* parent)
{
    ToolResultContent card;
    card.success = result.success;
    card.message = result.message;
    card.detail = result.detail;
    if (result.onOpenFile) {
        card.actions.append({result.keys.open,
                             tolvane::tr(QStringLiteral("tool_page.result.open_file"), QStringLiteral("Open")),
                             QStringLiteral("open_in_new"), std::move(result.onOpenFile)});
    }
    if (result.onOpenFolder) {
        card.actions.append({result.keys.folder,
                             tolvane::tr(QStringLiteral("tool_page.result.open_folder"), QStringLiteral("Folder")),
                             QStringLiteral("folder_open"), std::move(result.onOpenFolder)});
    }
    card.closeTooltip = tolvane::tr(QStringLiteral("tool_page.result.close"), QStringLiteral("Close"));
    card.onClose = std::move(result.onClose);
    return new ToolResultCard(fileResultStyle(result.keys), std::move(card), parent);
}

}  // namespace tolvane
