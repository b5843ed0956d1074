#include "core/widgets/dialogs/save_path_dialog.h"

#include <QCoroSignal>
#include <QFileDialog>

namespace tolvane {

QCoro::Task<std::optional<QString>> pickSavePath(QPointer<QWidget> parent, QString title, QString suggestedName,
    QStringList extensions)
{
    if (!parent)
        co_return std::nullopt;
    QStringList patterns;
    for (const QString& extension : extensions)
        patterns << QStringLiteral("*.") + extension;
    QPointer<QFileDialog> dialog = new QFileDialog(parent, title, suggestedName, patterns.join(QLatin1Char(' ')));
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    // Not deleted on close: the awaited signal reaches the dialog queued, and a dialog deleted on
    // close is gone before it arrives, which would leave this wait unanswered for ever.
    dialog->open();
    const int result = co_await qCoro(dialog.data(), &QDialog::finished);
    std::optional<QString> chosen;
    if (dialog && result == QDialog::Accepted && !dialog->selectedFiles().isEmpty())
        chosen = dialog->selectedFiles().constFirst();
    if (dialog)
        dialog->deleteLater();
    co_return chosen;
}

} // namespace tolvane
