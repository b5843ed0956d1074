#pragma once

// Puts the attachment processing panel under the attachments of the composers built with these
// services. It is there while the draft holds a file, follows the project's provider, the run's
// state and the machine the node agent runs on, and writes its choices back into the draft.
//
//   installAttachmentProcessingPanel(services, scope, [](QWidget* context, llm::ProviderFilePolicy policy) {
//       ProviderFilesDialog::show(context, std::move(policy)); });

#include "features/conversation_tools/attachment_processing/attachment_processing_panel.h"

namespace tolvane {

struct ComposerServices;

// The scope must outlive the composers. Without `openProviderFiles` the manage button opens nothing.
void installAttachmentProcessingPanel(ComposerServices& services, ProviderContainer& scope,
    AttachmentProcessingPanel::ProviderFilesOpener openProviderFiles = {},
    AttachmentProcessingPanel::PolicyLoader loadPolicy = grpcProviderFilePolicyLoader());

} // namespace tolvane
