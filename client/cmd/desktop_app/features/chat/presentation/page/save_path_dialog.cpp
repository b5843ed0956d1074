/*
 * Shows a save dialog and suspends the coroutine until the dialog finishes, then returns the first
 * selected file or nothing.
 */
#include "features/chat/presentation/page/save_path_dialog.h"

#include <QCoroSignal>
#include <QFileDialog>

namespace tolvane {

QCoro::Task<std::optional<QString>> pickSavePath(QPointer<QWidget> parent, QString title, QString suggestedName,
    QStringList extensions)
{
    if (!parent)
        co_return std::nullopt;
    QStringList patterns;
    // The extensions come without a dot: "md" and "txt" give the single filter "*.md *.txt".
    for (const QString& extension : extensions)
        patterns << QStringLiteral("*.") + extension;
    QPointer<QFileDialog> dialog = new QFileDialog(parent, title, suggestedName, patterns.join(QLatin1Char(' ')));
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
    const int result = co_await qCoro(dialog.data(), &QDialog::finished);
    // The dialog can be destroyed during the wait, so the pointer is tested before
    // selectedFiles().
    if (!dialog || result != QDialog::Accepted || dialog->selectedFiles().isEmpty())
        co_return std::nullopt;
    co_return dialog->selectedFiles().constFirst();
}

} // namespace tolvane
