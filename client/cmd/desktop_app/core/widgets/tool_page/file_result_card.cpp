/*
 * Maps a FileResult onto the general ToolResultCard: a fixed style, the content, and the names of
 * its parts. A new card and a later update both go through contentOf, so the same rules decide
 * their buttons.
 */
#include "core/widgets/tool_page/file_result_card.h"

#include "core/i18n/tr.h"

#include <utility>

namespace tolvane {

namespace {

// The card's look: beside, the buttons moving under the texts when narrow.
ToolResultCard::Style fileResultStyle()
{
    return {.layout = ToolResultCard::Layout::statusActionsBesideWhenWide,
            .glyphSize = 28,
            .glyphGap = 12,
            .messageLook = styleLook(&TextTheme::titleSmall, onSurface(), 1.0, 700),
            .actionSpacing = 8};
}

// Takes the result by value so that its callbacks can be moved into the card's content. A button
// exists only when its callback is set, open before folder: with onOpenFolder alone, the card gets
// one action.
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

// The card and its figures stay unnamed; the rest takes the names the result gives.
ToolResultCard::Keys cardKeys(const FileResultKeys& keys)
{
    ToolResultCard::Keys named;
    named.message = keys.message;
    named.detail = keys.detail;
    named.close = keys.close;
    return named;
}

}  // namespace

ToolResultCard* fileResultCard(FileResult result, QWidget* parent)
{
    // Read before the call below: the order in which arguments are evaluated is unspecified, so
    // taking the keys there could read a result already moved from.
    const ToolResultCard::Keys keys = cardKeys(result.keys);
    return new ToolResultCard(fileResultStyle(), contentOf(std::move(result)), keys, parent);
}

void showFileResult(ToolResultCard* card, FileResult result)
{
    card->setContent(contentOf(std::move(result)));
}

}  // namespace tolvane
