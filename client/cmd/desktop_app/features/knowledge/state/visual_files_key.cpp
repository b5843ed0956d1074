/*
 * Builds a normalised key for a file list and orders keys by the authority's fields, then the
 * knowledge base, then the ids.
 */
#include "features/knowledge/state/visual_files_key.h"

#include <tuple>

namespace tolvane {

VisualFilesKey::VisualFilesKey(VisualAuthority authority, QString knowledgeBaseId, QStringList fileRecordIds)
    : authority_(std::move(authority)), knowledgeBaseId_(std::move(knowledgeBaseId)),
      fileRecordIds_(std::move(fileRecordIds))
{
    // The ids b, a, b end up as a, b, which equals the key built from a, b.
    fileRecordIds_.sort();
    fileRecordIds_.removeDuplicates();
}

bool VisualFilesKey::operator<(const VisualFilesKey& other) const
{
    return std::tie(authority_.generation, authority_.profileId, authority_.revision, authority_.spaceId,
               knowledgeBaseId_, fileRecordIds_)
        < std::tie(other.authority_.generation, other.authority_.profileId, other.authority_.revision,
            other.authority_.spaceId, other.knowledgeBaseId_, other.fileRecordIds_);
}

} // namespace tolvane
