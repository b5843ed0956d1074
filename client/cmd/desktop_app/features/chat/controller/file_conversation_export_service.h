#pragma once

// The conversation export saved as a file: the platform's save dialog for a ".md" file, then the
// text written as UTF-8 on a worker, replacing what the file held.
//
//   FileConversationExportService saver(pickSavePath);
//   co_await saver.saveMarkdown(markdown, title, suggestedName);   // FileSystemError on failure

#include "features/chat/controller/conversation_export_service.h"

#include <QStringList>

#include <functional>
#include <optional>

namespace tolvane {

class FileConversationExportService : public ConversationExportService {
public:
    // A title, a suggested name and the allowed extensions; none when the user chose no file.
    using PickPath =
        std::function<QCoro::Task<std::optional<QString>>(QString title, QString suggestedName, QStringList extensions)>;

    explicit FileConversationExportService(PickPath pickPath) : pickPath_(std::move(pickPath)) {}

    QCoro::Task<ConversationSaveOutcome> saveMarkdown(
        QString markdown, QString dialogTitle, QString suggestedFileName) override;

private:
    PickPath pickPath_;
};

} // namespace tolvane
