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
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
    auto finished = qCoro(dialog.data(), &QFileDialog::finished);
    const int result = co_await std::move(finished);
    if (!dialog || !parent || result != QDialog::Accepted || dialog->selectedFiles().isEmpty())
        co_return std::nullopt;
    co_return dialog->selectedFiles().constFirst();
}

} // namespace tolvane
