#include "core/widgets/tool_page/file_result_card.h"

#include "core/i18n/tr.h"

#include <utility>

namespace tolvane {

namespace {

// The prefix the card names its parts from before they take the names the result gives.
const QString kCardKeys = QStringLiteral("file_result");

// The result names each part on its own; a part given no name stays unnamed.
void nameParts(ToolResultCard& card, const FileResultKeys& keys)
{
    const std::pair<QStringView, const QString&> parts[] = {
        {u"result_message", keys.message}, {u"result_detail", keys.detail}, {u"result_close", keys.close}};
    for (const auto& [part, key] : parts) {
        if (auto* widget = card.findChild<QWidget*>(toolPartKey(kCardKeys, part))) {
            widget->setObjectName(key);
        }
    }
    card.setObjectName(QString());
}

}  // namespace

ToolResultCard::Style fileResultStyle()
{
    return {.layout = ToolResultCard::Layout::statusActionsBesideWhenWide,
            .glyphSize = 28,
            .glyphGap = 12,
            .messageLook = styleLook(&TextTheme::titleSmall, onSurface(), 1.0, 700),
            .actionSpacing = 8};
}

namespace {

ToolResultContent contentOf(FileResult result)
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
    card.onClose = std::move(result.onClose);
    return card;
}

}  // namespace

ToolResultCard* fileResultCard(FileResult result, QWidget* parent)
{
    const FileResultKeys keys = result.keys;
    auto* shown = new ToolResultCard(fileResultStyle(), contentOf(std::move(result)), kCardKeys, parent);
    nameParts(*shown, keys);
    return shown;
}

void showFileResult(ToolResultCard* card, FileResult result)
{
    const FileResultKeys keys = result.keys;
    const QString name = card->objectName();
    card->setContent(contentOf(std::move(result)));
    // A part the new result has for the first time takes its name as well; the card keeps its own.
    nameParts(*card, keys);
    card->setObjectName(name);
}

}  // namespace tolvane
