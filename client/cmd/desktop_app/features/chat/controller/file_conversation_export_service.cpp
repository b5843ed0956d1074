/*
 * Asks for a path first and writes only once one is chosen, so a cancelled save touches no file; a
 * failure of the dialog or the write is thrown to the caller.
 */
#include "features/chat/controller/file_conversation_export_service.h"

#include "features/chat/controller/text_file_writer.h"

#include "core/async/run_on_worker.h"

namespace tolvane {

QCoro::Task<ConversationSaveOutcome> FileConversationExportService::saveMarkdown(
    QString markdown, QString dialogTitle, QString suggestedFileName)
{
    if (!pickPath_)
        co_return ConversationSaveOutcome::cancelled;
    auto picking = pickPath_(std::move(dialogTitle), std::move(suggestedFileName), QStringList{QStringLiteral("md")});
    const std::optional<QString> path = co_await std::move(picking);
    // Trimming only tests for blankness; the path is used as picked.
    if (!path || path->trimmed().isEmpty())
        co_return ConversationSaveOutcome::cancelled;
    auto writing = runOnWorker([target = *path, text = std::move(markdown)] { writeTextFile(target, text); });
    co_await std::move(writing);
    co_return ConversationSaveOutcome::saved;
}

} // namespace tolvane
