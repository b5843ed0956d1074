/*
 * Sorts a cited file into local, LAN or remote by which of its fields are filled; nothing is
 * looked up. The LAN tests first rule out local and remote data through hasOtherSource, while
 * isLocal and isRemote part from each other by the provider peer list, which must be empty for one
 * and filled for the other.
 */
#include "features/chat/presentation/markdown/reference_file_identity.h"

#include "features/chat/presentation/markdown/reference_file_checks.h"

namespace tolvane {

namespace {

using File = ReferenceFileIdentity::File;

// The identity fields live in the protocol's one-of; a record carries them only under `local`
// and `remote`.
bool hasOtherSource(const File& file)
{
    if (file.has_local()) {
        // An empty local record does not count as a source. A single filled field is enough, and a
        // size other than 0 counts as filled.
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

template <typename Route>
bool isCurrentRoute(bool present, const Route& route)
{
    // The presence flag is needed because reading an unset protobuf message field yields a default
    // instance instead of failing.
    return present && isCurrentRouteId(route);
}

}  // namespace

bool ReferenceFileIdentity::isLocal(const File& file)
{
    if (!file.has_local() || file.provider_peer_ids_size() > 0)
        return false;
    const auto& local = file.local();
    return local.file_sha256().size() == kReferenceDigestBytes && local.size_bytes() >= 0
        && !local.knowledge_base_id().empty() && !local.file_id().empty();
}

bool ReferenceFileIdentity::isLANShared(const File& file)
{
    if (hasOtherSource(file) || !file.has_lan_shared())
        return false;
    return isCompleteLANShare(file.lan_shared());
}

bool ReferenceFileIdentity::isLAN(const File& file)
{
    if (hasOtherSource(file))
        return false;
    // A complete share also counts as LAN, so a caller that must tell the two apart has to ask
    // isLANShared.
    if (isLANShared(file))
        return true;
    return file.has_lan() && isCompleteLANIdentity(file.lan());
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
