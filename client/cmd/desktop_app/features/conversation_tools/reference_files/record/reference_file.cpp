#include "features/conversation_tools/reference_files/record/reference_file.h"

namespace tolvane {

namespace {

constexpr int kDigestBytes = 32;
constexpr int kMaxPathSegments = 256;
constexpr std::size_t kMaxSegmentBytes = 255;

QByteArray bytesOf(const std::string& value)
{
    return QByteArray(value.data(), static_cast<qsizetype>(value.size()));
}

bool isTrimmedNonEmpty(const std::string& value)
{
    const QString text = QString::fromStdString(value);
    return !text.isEmpty() && text == text.trimmed();
}

// A segment names one entry below the share: never a way out of it or across drives.
bool isSafeSegment(const std::string& segment)
{
    if (segment.empty() || segment.size() > kMaxSegmentBytes || segment == "." || segment == "..")
        return false;
    return segment.find_first_of(std::string("/\\:\0", 4)) == std::string::npos;
}

template <class Route>
bool isCurrentRoute(const std::optional<Route>& route)
{
    return route && route->algorithm_version() == 1 && route->key_epoch() == 1
        && route->digest().size() == kDigestBytes;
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
        record.fileSha256 = bytesOf(file.local().file_sha256());
        record.sizeBytes = file.local().size_bytes();
    }
    if (file.has_remote()) {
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

bool ReferenceFile::hasOtherSource() const
{
    return !knowledgeBaseId.isEmpty() || !fileId.isEmpty() || !fileSha256.isEmpty() || sizeBytes != 0
        || knowledgeBaseRouteId || fileContentRouteId || !providerPeerIds.isEmpty();
}

bool ReferenceFile::isLocal() const
{
    return fileSha256.size() == kDigestBytes && sizeBytes >= 0 && !lan && !lanShared && !knowledgeBaseRouteId
        && !fileContentRouteId && providerPeerIds.isEmpty() && !knowledgeBaseId.isEmpty() && !fileId.isEmpty();
}

bool ReferenceFile::isLANShared() const
{
    if (hasOtherSource() || lan || !lanShared)
        return false;
    const auto& shared = *lanShared;
    if (!isTrimmedNonEmpty(shared.peer_node_id()) || !isTrimmedNonEmpty(shared.share_id())
        || shared.file_sha256().size() != kDigestBytes || shared.size_bytes() < 0)
        return false;
    const int segments = shared.path_segments_size();
    if (segments < 1 || segments > kMaxPathSegments)
        return false;
    for (const auto& segment : shared.path_segments()) {
        if (!isSafeSegment(segment))
            return false;
    }
    return true;
}

bool ReferenceFile::isLAN() const
{
    if (hasOtherSource())
        return false;
    if (isLANShared())
        return true;
    return lan && !lanShared && !lan->peer_node_id().empty() && !lan->knowledge_base_id().empty()
        && !lan->file_record_id().empty() && lan->execution_identity_sha256().size() == kDigestBytes;
}

bool ReferenceFile::isRemote() const
{
    if (!fileSha256.isEmpty() || sizeBytes != 0)
        return false;
    return !lan && !lanShared && knowledgeBaseId.isEmpty() && fileId.isEmpty() && !providerPeerIds.isEmpty()
        && isCurrentRoute(knowledgeBaseRouteId) && isCurrentRoute(fileContentRouteId);
}

} // namespace tolvane
