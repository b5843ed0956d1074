/*
 * Carries out the text tools' requests through Qt's clipboard and the application's own dialogs.
 * An empty optional means there is nothing to go on with: no file chosen, or no text on the
 * clipboard.
 */
#include "features/document_tools/text/pages/common/text_tool_io.h"

#include "core/widgets/dialogs/file_dialog.h"
#include "core/widgets/dialogs/save_path_dialog.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace tolvane {

QCoro::Task<std::optional<QString>> QtTextToolIo::pickOpenFile(QString title, QStringList extensions,
                                                               QPointer<QWidget> parent)
{
    QStringList patterns;
    for (const QString& extension : extensions) {
        // {"txt", "md"} becomes the filter "*.txt *.md"; an empty list gives an empty filter.
        patterns << QStringLiteral("*.") + extension;
    }
    QCoro::Task<QStringList> asking = askFileDialog(parent,
        {.mode = FileDialogMode::openFile, .title = title, .filter = patterns.join(QLatin1Char(' '))});
    const QStringList chosen = co_await std::move(asking);
    if (chosen.isEmpty()) {
        co_return std::nullopt;
    }
    co_return chosen.constFirst();
}

QCoro::Task<std::optional<QString>> QtTextToolIo::pickSavePath(QString title, QString suggestedName,
                                                               QStringList extensions, QPointer<QWidget> parent)
{
    // The namespace is needed: inside this class the plain name finds the member function, which
    // hides the free one.
    return tolvane::pickSavePath(parent, title, suggestedName, extensions);
}

void QtTextToolIo::writeClipboard(const QString& text)
{
    QGuiApplication::clipboard()->setText(text);
}

std::optional<QString> QtTextToolIo::readClipboard()
{
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    // Both checks come before text(), so a missing or non-text clipboard gives none rather than an
    // empty string.
    if (!data || !data->hasText()) {
        return std::nullopt;
    }
    return data->text();
}

const Provider<std::shared_ptr<TextToolIo>> textToolIoProvider{
    "textToolIoProvider", [](Ref&) -> std::shared_ptr<TextToolIo> { return std::make_shared<QtTextToolIo>(); }};

}  // namespace tolvane
