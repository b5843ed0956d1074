#pragma once

// The result card of a tool run that wrote a file: a check or error badge, the message and a detail line, and
// the buttons open (when `onOpenFile`), folder (when `onOpenFolder`) and close, on the tool page's
// result card; below its compact width the buttons sit on their own row.

#include "core/widgets/tool_page/tool_result_card.h"

#include <functional>

namespace tolvane {

// The automation keys of the card's parts, as the page's family names them; empty: unnamed.
struct FileResultKeys {
    QString message;
    QString detail;
    QString close;
    QString open;
    QString folder;
};

struct FileResult {
    bool success = false;
    QString message;
    QString detail;  // empty: none
    std::function<void()> onOpenFile;
    std::function<void()> onOpenFolder;
    std::function<void()> onClose;
    FileResultKeys keys;
};

ToolResultCard* fileResultCard(FileResult result, QWidget* parent = nullptr);
// A card of fileResultCard showing another result, in place: its texts and close button keep the
// names the card was made with, and its open buttons take the result's.
void showFileResult(ToolResultCard* card, FileResult result);

}  // namespace tolvane
