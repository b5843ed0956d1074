/*
 * Formats a knowledge base's size and applies an edit to a copy, leaving the original untouched;
 * fields outside the edit, such as id and counts, carry over.
 */
#include "features/knowledge/domain/knowledge_base.h"

#include "core/labels/format_utils.h"

namespace tolvane {

QString KnowledgeBase::formattedSize() const
{
    return formatFileSize(totalSizeBytes);
}

KnowledgeBase KnowledgeBase::copyWith(Edit edit) const
{
    KnowledgeBase copy = *this;
    copy.name = std::move(edit.name);
    copy.labels = std::move(edit.labels);
    copy.enableNetworkSharing = edit.enableNetworkSharing;
    copy.analysisEngineConfig = std::move(edit.analysisEngineConfig);
    copy.chunkConfig = std::move(edit.chunkConfig);
    // An empty string that is given clears the description; only an absent one keeps it.
    if (edit.description)
        copy.description = std::move(*edit.description);
    if (edit.documentType)
        copy.documentType = std::move(*edit.documentType);
    if (edit.embeddingConfig)
        copy.embeddingConfig = std::move(edit.embeddingConfig);
    if (edit.ocrConfig)
        copy.ocrConfig = std::move(edit.ocrConfig);
    // Tested first, so a declaration supplied with sharing off is dropped too.
    if (!edit.enableNetworkSharing)
        copy.networkSharingDeclaration.reset();
    else if (edit.networkSharingDeclaration)
        copy.networkSharingDeclaration = std::move(edit.networkSharingDeclaration);
    return copy;
}

} // namespace tolvane
