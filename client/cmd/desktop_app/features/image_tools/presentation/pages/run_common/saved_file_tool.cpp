/*
 * Fills the feedback and folder hooks of a OneFileTool so that it reports its ends and asks for an
 * output folder. Both functions only store closures on the tool, so titles and texts are looked up
 * when a run calls them.
 */
#include "features/image_tools/presentation/pages/run_common/saved_file_tool.h"

#include "core/tool_pages/one_file_tool_page.h"

namespace tolvane {

void tellAsSavedFile(OneFileTool& tool, SavedFileRunTexts texts)
{
    const auto title = [texts] { return tolvane::tr(texts.doneTitleKey, texts.doneTitleFallback); };
    tool.failureText = [texts](const QString& reason) {
        return tolvane::tr(texts.failedKey, texts.failedFallback, {{QStringLiteral("error"), reason}});
    };
    tool.end.successFeedback = [texts, title](const OneFileReply& reply) {
        return reply.written.isEmpty() ? title() : savedFileMessage(texts, reply.written);
    };
    tool.end.successTitle = [title](const OneFileReply&) { return title(); };
    tool.end.failureAsFeedback = true;
}

// The closures keep a reference to `page`, so the tool must not call them after the page is gone.
// `missing` is asked anew at each call, so a folder set later ends the asking.
void askFolderWhenMissing(OneFileTool& tool, OneFileToolPage& page, std::function<bool()> missing,
                          std::function<void(const QString& folder)> onChosen)
{
    tool.chooseOutput = [&page] { return askFolder(page.picker(), &page); };
    tool.chosen = [missing = std::move(missing)]() -> std::optional<QString> {
        return missing() ? std::nullopt : std::optional<QString>(QString());  // empty: nothing to ask
    };
    tool.onChosen = std::move(onChosen);
}

}  // namespace tolvane
