/*
 * Registers a factory that builds a processing panel for a composer and keeps the two in step. The
 * composer's stateChanged signal runs follow, which passes its project, attachments and run state
 * to the panel; the panel's choices go back through replaceAttachments.
 */
#include "features/conversation_tools/attachment_processing/attachment_processing_seam.h"

#include "features/chat/presentation/composer/chat_input.h"
#include "features/chat/presentation/composer/composer_services.h"

#include <QPointer>

namespace tolvane {

void installAttachmentProcessingPanel(ComposerServices& services, ProviderContainer& scope,
    AttachmentProcessingPanel::ProviderFilesOpener openProviderFiles, AttachmentProcessingPanel::PolicyLoader loadPolicy)
{
    // The factory runs after this function has returned, so the opener and the loader are copied,
    // while scope stays a reference.
    services.processingPanel = [&scope, openProviderFiles, loadPolicy](ChatInput& composer) -> QWidget* {
        // Guards the callbacks, which the panel can also run later from a timer or a finished
        // load.
        const QPointer<ChatInput> input(&composer);
        auto* panel = new AttachmentProcessingPanel(scope, loadPolicy,
            [input](PendingChatAttachments next) {
                if (input)
                    input->replaceAttachments(next);
            },
            openProviderFiles);
        const auto follow = [panel, input] {
            if (!input)
                return;
            const std::optional<ChatProject> project = input->currentProject();
            const PendingChatAttachments& attachments = input->attachments();
            const bool anyFile = std::any_of(attachments.begin(), attachments.end(),
                [](const PendingChatAttachment& attachment) { return !attachment.isFolder; });
            panel->setVisible(anyFile);
            // Filled by position in the order of AttachmentProcessingInputs. The last two are both
            // bool, so swapping them would still compile. No project gives an empty provider id,
            // for which the panel loads nothing.
            panel->setInputs({project ? project->providerId : QString(), attachments, !input->isGenerating(),
                input->isSameMachine()});
        };
        // The panel is the context object, so the connection ends with it and follow cannot use a
        // deleted panel.
        QObject::connect(&composer, &ChatInput::stateChanged, panel, follow);
        // Fills the panel at once, since the composer may already hold files before its next
        // signal.
        follow();
        return panel;
    };
}

} // namespace tolvane
