#include "features/document_tools/text/pages/common/text_tool_io.h"

#include "core/widgets/dialogs/save_path_dialog.h"

#include <QClipboard>
#include <QCoroSignal>
#include <QFileDialog>
#include <QGuiApplication>
#include <QMimeData>

namespace tolvane {

QCoro::Task<std::optional<QString>> QtTextToolIo::pickOpenFile(QString title, QStringList extensions,
                                                               QPointer<QWidget> parent)
{
    if (!parent) {
        co_return std::nullopt;
    }
    QStringList patterns;
    for (const QString& extension : extensions) {
        patterns << QStringLiteral("*.") + extension;
    }
    QPointer<QFileDialog> dialog = new QFileDialog(parent, title, {}, patterns.join(QLatin1Char(' ')));
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setFileMode(QFileDialog::ExistingFile);
    // Not deleted on close: the awaited signal arrives queued (see pickSavePath).
    dialog->open();
    const int result = co_await qCoro(dialog.data(), &QDialog::finished);
    std::optional<QString> chosen;
    if (dialog && result == QDialog::Accepted && !dialog->selectedFiles().isEmpty()) {
        chosen = dialog->selectedFiles().constFirst();
    }
    if (dialog) {
        dialog->deleteLater();
    }
    co_return chosen;
}

QCoro::Task<std::optional<QString>> QtTextToolIo::pickSavePath(QString title, QString suggestedName,
                                                               QStringList extensions, QPointer<QWidget> parent)
{
    return tolvane::pickSavePath(parent, title, suggestedName, extensions);
}

void QtTextToolIo::writeClipboard(const QString& text)
{
    QGuiApplication::clipboard()->setText(text);
}

std::optional<QString> QtTextToolIo::readClipboard()
{
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    if (!data || !data->hasText()) {
        return std::nullopt;
    }
    return data->text();
}

const Provider<std::shared_ptr<TextToolIo>> textToolIoProvider{
    "textToolIoProvider", [](Ref&) -> std::shared_ptr<TextToolIo> { return std::make_shared<QtTextToolIo>(); }};

}  // namespace tolvane
