#pragma once

// Saves the conversation's Markdown export where the user chooses. The controller uses the file
// saver; another saver can take its place (a test's, or one that shares instead of saving).
//
//   ConversationSaveOutcome outcome = co_await saver.saveMarkdown(markdown, dialogTitle, "a_b.md");

#include <QCoro/QCoroTask>
#include <QString>

namespace tolvane {

enum class ConversationSaveOutcome { saved, cancelled };

enum class ConversationExportActionOutcome { cancelled, failed, noContent, saved };

class ConversationExportService {
public:
    virtual ~ConversationExportService() = default;

    // Throws when the chosen file could not be written.
    virtual QCoro::Task<ConversationSaveOutcome> saveMarkdown(
        QString markdown, QString dialogTitle, QString suggestedFileName) = 0;
};

} // namespace tolvane
