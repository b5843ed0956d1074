/*
 * Opens the shared save dialog at the suggested name inside the download folder and hands back its
 * answer unchanged.
 */
#include "features/conversation_tools/reference_files/action/save_source_file_dialog.h"

#include "core/i18n/tr.h"
#include "core/widgets/dialogs/save_path_dialog.h"

#include <QDir>
#include <QStandardPaths>

namespace tolvane {

QCoro::Task<std::optional<QString>> pickSourceFileSavePath(QPointer<QWidget> parent, QString suggestedName)
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
    // A relative name is joined to the folder, while QDir::filePath returns an absolute one as it
    // is.
    QCoro::Task<std::optional<QString>> picking = pickSavePath(std::move(parent),
        tr(QStringLiteral("rag.save_source_file"), QStringLiteral("保存引用文件")), QDir(folder).filePath(suggestedName), {});
    co_return co_await picking;
}

} // namespace tolvane
