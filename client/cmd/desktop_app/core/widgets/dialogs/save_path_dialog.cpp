/*
 * Turns the extensions into one filter string, awaits the save dialog and returns the first path
 * chosen, or none when the list comes back empty.
 */
#include "core/widgets/dialogs/save_path_dialog.h"

#include "core/widgets/dialogs/file_dialog.h"

namespace tolvane {

QCoro::Task<std::optional<QString>> pickSavePath(QPointer<QWidget> parent, QString title, QString suggestedName,
    QStringList extensions)
{
    // Extensions are passed without a dot: png and jpg become "*.png *.jpg".
    QStringList patterns;
    for (const QString& extension : extensions)
        patterns << QStringLiteral("*.") + extension;
    QCoro::Task<QStringList> asking = askFileDialog(parent,
        {.mode = FileDialogMode::save, .title = title, .start = suggestedName, .filter = patterns.join(QLatin1Char(' '))});
    const QStringList chosen = co_await std::move(asking);
    if (chosen.isEmpty())
        co_return std::nullopt;
    co_return chosen.constFirst();
}

} // namespace tolvane
