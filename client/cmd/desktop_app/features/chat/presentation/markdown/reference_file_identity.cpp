#include "features/chat/presentation/markdown/reference_file_identity.h"

#include <QString>

namespace tolvane {

namespace {

using File = ReferenceFileIdentity::File;

constexpr std::size_t kDigestBytes = 32;
constexpr int kMaxPathSegments = 256;
constexpr std::size_t kMaxSegmentBytes = 255;

// The identity fields live in the protocol's one-of; a record carries them only under `local`
// and `remote`.
bool hasOtherSource(const File& file)
{
    if (file.has_local()) {
        const auto& local = file.local();
        if (!local.knowledge_base_id().empty() || !local.file_id().empty() || !local.file_sha256().empty()
            || local.size_bytes() != 0)
            return true;
    }
    if (file.has_remote()
        && (file.remote().has_knowledge_base_route_id() || file.remote().has_file_content_route_id()))
        return true;
    return file.provider_peer_ids_size() > 0;
}

bool isTrimmedNonEmpty(const std::string& value)
{
    const QString text = QString::fromStdString(value);
    return !text.isEmpty() && text == text.trimmed();
}

bool isSafeSegment(const std::string& segment)
{
    if (segment.empty() || segment.size() > kMaxSegmentBytes || segment == "." || segment == "..")
        return false;
    return segment.find_first_of(std::string("/\\:\0", 4)) == std::string::npos;
}

template <typename Route>
bool isCurrentRoute(bool present, const Route& route)
{
    return present && route.algorithm_version() == 1 && route.key_epoch() == 1
        && route.digest().size() == kDigestBytes;
}

}  // namespace

bool ReferenceFileIdentity::isLocal(const File& file)
{
    if (!file.has_local() || file.provider_peer_ids_size() > 0)
        return false;
    const auto& local = file.local();
    return local.file_sha256().size() == kDigestBytes && local.size_bytes() >= 0
        && !local.knowledge_base_id().empty() && !local.file_id().empty();
}

bool ReferenceFileIdentity::isLANShared(const File& file)
{
    if (hasOtherSource(file) || !file.has_lan_shared())
        return false;
    const auto& shared = file.lan_shared();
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

bool ReferenceFileIdentity::isLAN(const File& file)
{
    if (hasOtherSource(file))
        return false;
    if (isLANShared(file))
        return true;
    if (!file.has_lan())
        return false;
    const auto& lan = file.lan();
    return !lan.peer_node_id().empty() && !lan.knowledge_base_id().empty() && !lan.file_record_id().empty()
        && lan.execution_identity_sha256().size() == kDigestBytes;
}

bool ReferenceFileIdentity::isRemote(const File& file)
{
    if (!file.has_remote() || file.provider_peer_ids_size() == 0)
        return false;
    const auto& remote = file.remote();
    return isCurrentRoute(remote.has_knowledge_base_route_id(), remote.knowledge_base_route_id())
        && isCurrentRoute(remote.has_file_content_route_id(), remote.file_content_route_id());
}

}  // namespace tolvane
