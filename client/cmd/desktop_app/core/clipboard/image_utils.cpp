#include "core/clipboard/image_utils.h"

#include "core/clipboard/system_text_clipboard.h"
#include "core/clipboard/text_clipboard_provider.h"
#include "core/feedback/scaffold_messenger_x.h"
#include "core/i18n/tr.h"
#include "core/state/provider_container.h"

#include <QPointer>
#include <QWidget>

namespace tolvane {

QCoro::Task<void> ImageUtils::copyToClipboard(const QWidget* context, QString text)
{
    const QPointer<const QWidget> view(context);
    ProviderContainer* container = ProviderContainer::of(context);
    // Held here so the write outlives a scope that goes away with the view.
    const std::shared_ptr<TextClipboard> clipboard =
        container ? container->read(textClipboardProvider) : std::make_shared<SystemTextClipboard>();
    co_await clipboard->writeText(std::move(text));
    // A view taken out of the tree finds no scope any more, so nothing is shown for it.
    if (view)
        ScaffoldMessengerX::showInfo(view, tr(QStringLiteral("common.copied_to_clipboard"), QStringLiteral("已复制到剪贴板")));
}

} // namespace tolvane
