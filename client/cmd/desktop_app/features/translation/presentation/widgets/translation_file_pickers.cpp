#include "features/translation/presentation/widgets/translation_file_pickers.h"

#include <QCoroSignal>
#include <QFileDialog>

namespace tolvane {

namespace {

QCoro::Task<QStringList> runDialog(QPointer<QFileDialog> dialog)
{
    // Not deleted on close: the awaited signal reaches the dialog queued.
    dialog->open();
    const int result = co_await qCoro(dialog.data(), &QDialog::finished);
    QStringList chosen;
    if (dialog && result == QDialog::Accepted) {
        chosen = dialog->selectedFiles();
    }
    if (dialog) {
        dialog->deleteLater();
    }
    co_return chosen;
}

} // namespace

QCoro::Task<QStringList> pickTranslationFiles(QPointer<QWidget> parent, QString title, QStringList extensions, bool several)
{
    if (!parent) {
        co_return {};
    }
    QStringList patterns;
    for (const QString& extension : extensions) {
        patterns << QStringLiteral("*.") + extension;
    }
    QPointer<QFileDialog> dialog = new QFileDialog(parent, title, QString(), QStringLiteral("(%1)").arg(patterns.join(QLatin1Char(' '))));
    dialog->setFileMode(several ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
    QCoro::Task<QStringList> running = runDialog(dialog);
    co_return co_await std::move(running);
}

QCoro::Task<std::optional<QString>> pickTranslationFolder(QPointer<QWidget> parent, QString title)
{
    if (!parent) {
        co_return std::nullopt;
    }
    QPointer<QFileDialog> dialog = new QFileDialog(parent, title);
    dialog->setFileMode(QFileDialog::Directory);
    dialog->setOption(QFileDialog::ShowDirsOnly, true);
    QCoro::Task<QStringList> running = runDialog(dialog);
    const QStringList chosen = co_await std::move(running);
    if (chosen.isEmpty()) {
        co_return std::nullopt;
    }
    co_return chosen.front();
}

} // namespace tolvane
