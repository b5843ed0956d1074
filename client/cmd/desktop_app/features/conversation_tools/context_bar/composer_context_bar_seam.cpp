/*
 * Installs a factory that creates a context bar for a composer and connects the two in both
 * directions: the bar's request toggles the attachment panel, and the composer's state changes
 * update the bar.
 */
#include "features/conversation_tools/context_bar/composer_context_bar_seam.h"

#include "features/conversation_tools/context_bar/composer_context_bar.h"

#include "features/chat/presentation/composer/chat_input.h"
#include "features/chat/presentation/composer/composer_services.h"

namespace tolvane {

void installComposerContextBar(ComposerServices& services, ProviderContainer& scope)
{
    services.contextBar = [&scope](ChatInput& composer) -> QWidget* {
        auto* bar = new ComposerContextBar(scope);
        QObject::connect(bar, &ComposerContextBar::attachmentsToggleRequested, &composer, &ChatInput::toggleAttachments);
        // With the bar as context object, the connection ends when either side is destroyed.
        QObject::connect(&composer, &ChatInput::stateChanged, bar,
            [bar, input = &composer] { bar->setAttachmentsOpen(input->attachmentsShown()); });
        // The signal reports only later changes, so the state at creation is copied here.
        bar->setAttachmentsOpen(composer.attachmentsShown());
        return bar;
    };
}

} // namespace tolvane
