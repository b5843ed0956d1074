/*
 * Resolves the target of a tapped link to at most one reference chunk. The id is cut out of the
 * href, the list is scanned for it, and chunks sharing it are compared as evidence. Whenever a
 * step fails the result is empty, so callers need to test only the optional.
 */
#include "features/chat/presentation/markdown/citation_links.h"

#include "features/chat/presentation/markdown/reference_file_identity.h"

#include <google/protobuf/util/message_differencer.h>

namespace tolvane {

namespace {

const QString kCitationPrefix = QStringLiteral("citation:");

bool sameFile(const std::optional<brivanta::facade::llm::ReferenceFile>& a,
              const std::optional<brivanta::facade::llm::ReferenceFile>& b)
{
    if (!a && !b)
        return true;
    // A file on just one side already makes the evidence differ.
    if (!a || !b)
        return false;
    // A file that could not be sent back to the node agent cannot vouch for the same evidence.
    if (!ReferenceFileIdentity::isUsable(*a) || !ReferenceFileIdentity::isUsable(*b))
        return false;
    auto left = *a;
    auto right = *b;
    for (auto* file : {&left, &right}) {
        file->clear_file_name();
        file->clear_provider_peer_ids();
    }
    return google::protobuf::util::MessageDifferencer::Equals(left, right);
}

}  // namespace

std::optional<QString> citationIdOf(const QString& href)
{
    if (!href.startsWith(kCitationPrefix))
        return std::nullopt;
    // "citation:12" gives "12"; "Citation:12" was turned away above because the prefix match is
    // case sensitive.
    const QString id = href.mid(kCitationPrefix.size());
    if (id.isEmpty())
        return std::nullopt;
    return id;
}

bool sameEvidence(const ReferenceChunk& a, const ReferenceChunk& b)
{
    return a.content == b.content && a.documentId == b.documentId && a.chunkId == b.chunkId
        && a.source == b.source && a.title == b.title && sameFile(a.file, b.file);
}

std::optional<ReferenceChunk> citedChunk(const QString& href, const QList<ReferenceChunk>& chunks)
{
    const auto id = citationIdOf(href);
    if (!id)
        return std::nullopt;
    // The scan runs on after a match, since a later duplicate can still disagree. A lone match is
    // compared with nothing, so an unusable file does not block its link.
    std::optional<ReferenceChunk> first;
    for (const auto& chunk : chunks) {
        if (chunk.citationId != *id)
            continue;
        if (!first)
            first = chunk;
        else if (!sameEvidence(*first, chunk))
            return std::nullopt;
    }
    return first;
}

}  // namespace tolvane
