/*
 * Copies a protobuf reference into a ReferenceFile and then classifies it by which fields are
 * filled. fromProto() does not validate; the predicates do, and a record mixing the fields of
 * several sources matches none of them. At most one of local, LAN and remote holds for a record.
 */
#include "features/conversation_tools/reference_files/record/reference_file.h"

#include "features/chat/presentation/markdown/reference_file_checks.h"

namespace tolvane {

namespace {

constexpr int kDigestBytes = int(kReferenceDigestBytes);

QByteArray bytesOfString(const std::string& value)
{
    // The explicit size keeps zero bytes inside a binary digest, where a C string would end.
    return QByteArray(value.data(), static_cast<qsizetype>(value.size()));
}

// An absent route counts as not current.
template <class Route>
bool isCurrentRoute(const std::optional<Route>& route)
{
    return route && isCurrentRouteId(*route);
}

} // namespace

ReferenceFile ReferenceFile::fromProto(const brivanta::facade::llm::ReferenceFile& file)
{
    ReferenceFile record;
    if (file.has_lan())
        record.lan = file.lan();
    if (file.has_lan_shared())
        record.lanShared = file.lan_shared();
    record.spaceId = QString::fromStdString(file.space_id());
    if (file.has_local()) {
        record.knowledgeBaseId = QString::fromStdString(file.local().knowledge_base_id());
        record.fileId = QString::fromStdString(file.local().file_id());
        record.fileSha256 = bytesOfString(file.local().file_sha256());
        record.sizeBytes = file.local().size_bytes();
    }
    if (file.has_remote()) {
        // Presence is carried over, so an unset route stays nullopt instead of becoming a default
        // id.
        if (file.remote().has_knowledge_base_route_id())
            record.knowledgeBaseRouteId = file.remote().knowledge_base_route_id();
        if (file.remote().has_file_content_route_id())
            record.fileContentRouteId = file.remote().file_content_route_id();
    }
    record.fileName = QString::fromStdString(file.file_name());
    for (const auto& peer : file.provider_peer_ids())
        record.providerPeerIds.append(QString::fromStdString(peer));
    return record;
}

// Space id and file name are not counted, as they name no source. Any non-zero size counts, even a
// negative one.
bool ReferenceFile::hasOtherSource() const
{
    return !knowledgeBaseId.isEmpty() || !fileId.isEmpty() || !fileSha256.isEmpty() || sizeBytes != 0
        || knowledgeBaseRouteId || fileContentRouteId || !providerPeerIds.isEmpty();
}

bool ReferenceFile::isLocal() const
{
    // A size of 0 passes, so an empty file can be local, but the digest must have its full length.
    return fileSha256.size() == kDigestBytes && sizeBytes >= 0 && !lan && !lanShared && !knowledgeBaseRouteId
        && !fileContentRouteId && providerPeerIds.isEmpty() && !knowledgeBaseId.isEmpty() && !fileId.isEmpty();
}

bool ReferenceFile::isLANShared() const
{
    if (hasOtherSource() || lan || !lanShared)
        return false;
    return isCompleteLANShare(*lanShared);
}

bool ReferenceFile::isLAN() const
{
    if (hasOtherSource())
        return false;
    // Accepts either a complete share or a complete LAN identity; with both present neither branch
    // holds.
    if (isLANShared())
        return true;
    return lan && !lanShared && isCompleteLANIdentity(*lan);
}

bool ReferenceFile::isRemote() const
{
    if (!fileSha256.isEmpty() || sizeBytes != 0)
        return false;
    // Needs at least one peer and both routes current; one route alone is not enough.
    return !lan && !lanShared && knowledgeBaseId.isEmpty() && fileId.isEmpty() && !providerPeerIds.isEmpty()
        && isCurrentRoute(knowledgeBaseRouteId) && isCurrentRoute(fileContentRouteId);
}

} // namespace tolvane
