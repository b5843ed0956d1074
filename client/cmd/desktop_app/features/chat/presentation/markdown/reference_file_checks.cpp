/*
 * Checks LAN identities field by field and rejects at the first one that fails. Digest and segment
 * lengths are counted in bytes of the stored string, not in characters.
 */
#include "features/chat/presentation/markdown/reference_file_checks.h"

#include <QString>

#include <string>

namespace tolvane {

namespace {

constexpr int kMaxPathSegments = 256;
constexpr std::size_t kMaxSegmentBytes = 255;

bool isTrimmedNonEmpty(const std::string& value)
{
    // Trimming must change nothing: "peer " with a trailing space fails, as does an empty or
    // all-blank value.
    const QString text = QString::fromStdString(value);
    return !text.isEmpty() && text == text.trimmed();
}

// A segment names one entry below the share: never a way out of it or across drives.
bool isSafeSegment(const std::string& segment)
{
    if (segment.empty() || segment.size() > kMaxSegmentBytes || segment == "." || segment == "..")
        return false;
    // The explicit length 4 keeps the NUL in the set; built from the bare literal, the string
    // would end before it.
    return segment.find_first_of(std::string("/\\:\0", 4)) == std::string::npos;
}

} // namespace

bool isCompleteLANShare(const brivanta::facade::llm::LANSharedReferenceFileIdentity& shared)
{
    if (!isTrimmedNonEmpty(shared.peer_node_id()) || !isTrimmedNonEmpty(shared.share_id())
        || shared.file_sha256().size() != kReferenceDigestBytes || shared.size_bytes() < 0)
        return false;
    // An empty path gives 0 segments and is refused; 256 still passes.
    const int segments = shared.path_segments_size();
    if (segments < 1 || segments > kMaxPathSegments)
        return false;
    for (const auto& segment : shared.path_segments()) {
        if (!isSafeSegment(segment))
            return false;
    }
    return true;
}

bool isCompleteLANIdentity(const brivanta::facade::llm::LANReferenceFileIdentity& lan)
{
    return !lan.peer_node_id().empty() && !lan.knowledge_base_id().empty() && !lan.file_record_id().empty()
        && lan.execution_identity_sha256().size() == kReferenceDigestBytes;
}

} // namespace tolvane
