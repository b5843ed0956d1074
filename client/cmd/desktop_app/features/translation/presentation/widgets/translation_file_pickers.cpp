/*
 * Wraps the shared file dialog in two coroutines, one answering with a list of files and one with
 * an optional folder.
 */
#include "features/translation/presentation/widgets/translation_file_pickers.h"

#include "core/widgets/dialogs/file_dialog.h"

namespace tolvane {

QCoro::Task<QStringList> pickTranslationFiles(QPointer<QWidget> parent, QString title, QStringList extensions, bool several)
{
    QStringList patterns;
    // Extensions come without a dot: "srt" and "vtt" become the filter "(*.srt *.vtt)".
    for (const QString& extension : extensions) {
        patterns << QStringLiteral("*.") + extension;
    }
    QCoro::Task<QStringList> asking = askFileDialog(parent,
        {.mode = several ? FileDialogMode::openFiles : FileDialogMode::openFile, .title = title,
            .filter = QStringLiteral("(%1)").arg(patterns.join(QLatin1Char(' ')))});
    co_return co_await std::move(asking);
}

QCoro::Task<std::optional<QString>> pickTranslationFolder(QPointer<QWidget> parent, QString title)
{
    QCoro::Task<QStringList> asking = askFileDialog(parent, {.mode = FileDialogMode::folder, .title = title});
    const QStringList chosen = co_await std::move(asking);
    // An empty answer means no folder was chosen, and front() would be invalid on it.
    if (chosen.isEmpty()) {
        co_return std::nullopt;
    }
    co_return chosen.front();
}

} // namespace tolvane
