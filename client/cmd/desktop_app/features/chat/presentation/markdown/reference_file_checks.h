#pragma once

// The completeness checks of a cited file's LAN identities and route ids, shared by the two views
// of a reference: the protocol message (ReferenceFileIdentity) and the client's record of it
// (ReferenceFile). Each caller first rules out a second source; these look at one identity only.
//
//   if (isCompleteLANShare(file.lan_shared())) ...

#include "brivanta/facade/llm/chat.pb.h"

#include <cstddef>

namespace tolvane {

inline constexpr std::size_t kReferenceDigestBytes = 32;

// Named peer and share (trimmed), a SHA-256 digest, a size, and 1 to 256 path segments that each
// name one entry below the share.
bool isCompleteLANShare(const brivanta::facade::llm::LANSharedReferenceFileIdentity& shared);

// Peer, knowledge base and file record named, with the execution identity's SHA-256 digest.
bool isCompleteLANIdentity(const brivanta::facade::llm::LANReferenceFileIdentity& lan);

// A route id of the current scheme: algorithm version 1, key epoch 1, a 32-byte digest.
template <typename Route>
bool isCurrentRouteId(const Route& route)
{
    return route.algorithm_version() == 1 && route.key_epoch() == 1
        && route.digest().size() == kReferenceDigestBytes;
}

} // namespace tolvane
