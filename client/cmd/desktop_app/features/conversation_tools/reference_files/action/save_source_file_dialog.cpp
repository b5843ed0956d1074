#include "features/conversation_tools/reference_files/action/save_source_file_dialog.h"

#include "core/i18n/tr.h"

#include <QCoro/QCoroSignal>
#include <QDir>
#include <QFileDialog>
#include <QStandardPaths>

namespace tolvane {

QCoro::Task<std::optional<QString>> pickSourceFileSavePath(QPointer<QWidget> parent, QString suggestedName)
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
    QPointer<QFileDialog> dialog = new QFileDialog(parent, tr(QStringLiteral("rag.save_source_file"),
        QStringLiteral("保存引用文件")), QDir(folder).filePath(suggestedName));
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    // Not deleted on close: the awaited signal reaches the dialog queued, and a dialog deleted on
    // close is gone before it arrives, which would leave this wait unanswered for ever.
    dialog->open();
    auto finished = qCoro(dialog.data(), &QFileDialog::finished);
    const int result = co_await std::move(finished);
    std::optional<QString> chosen;
    if (dialog && parent && result == QDialog::Accepted && !dialog->selectedFiles().isEmpty())
        chosen = dialog->selectedFiles().constFirst();
    if (dialog)
        dialog->deleteLater();
    co_return chosen;
}

} // namespace tolvane
