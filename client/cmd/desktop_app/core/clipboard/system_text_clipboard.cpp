#include "core/clipboard/system_text_clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

#include <stdexcept>

namespace tolvane {

QCoro::Task<void> SystemTextClipboard::writeText(QString text)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard)
        throw std::runtime_error("no system clipboard");
    clipboard->setText(text, QClipboard::Clipboard);
    // Another owner or a platform without a clipboard leaves something else there.
    if (clipboard->text(QClipboard::Clipboard) != text)
        throw std::runtime_error("the system clipboard did not take the text");
    co_return;
}

} // namespace tolvane
