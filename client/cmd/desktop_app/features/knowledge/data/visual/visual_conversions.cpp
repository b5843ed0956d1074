/*
 * Turns visual index replies into the app's plain records, and a locator back into its message.
 * Each inbound conversion finishes its checks before it returns, so a caller gets either a
 * complete record or a VisualFormatError. Configurations pass both of their identities through the
 * identity check; file states and hits are converted on their own. The functions share no mutable
 * state and can be called in any order. A hit's locator keeps all six of its fields, so it can
 * later be sent back to name the same asset.
 */
#include "features/knowledge/data/visual/visual_conversions.h"

#include "features/knowledge/data/visual/visual_format_error.h"

#include <cmath>

namespace tolvane {

namespace {

// Length of a raw SHA-256 digest; the same digest written as 64 hex characters fails the size
// checks.
constexpr std::size_t kDigestBytes = 32;

} // namespace

// Only the key survives. The model, revisions, dimension and digests are checked and then dropped,
// because the app compares vector spaces by key alone.
VisualIdentity identityFromProto(const kb::VisualSpaceIdentity& identity)
{
    const bool valid = !identity.key().empty() && !identity.model_id().empty()
        && !identity.model_revision().empty() && !identity.image_preprocessing_revision().empty()
        && !identity.text_preprocessing_revision().empty() && identity.dimension() > 0
        && identity.assets_sha256().size() == kDigestBytes
        && identity.image_preprocessing_sha256().size() == kDigestBytes
        && identity.text_preprocessing_sha256().size() == kDigestBytes
        && identity.normalization() == kb::VISUAL_NORMALIZATION_L2 && identity.metric() == kb::VISUAL_METRIC_COSINE;
    if (!valid)
        throw VisualFormatError("Invalid visual model identity");
    return VisualIdentity{identity.key()};
}

// A reply about another knowledge base is refused rather than stored under the id that was asked
// for.
VisualConfigurationSnapshot configurationFromProto(
    const kb::VisualConfigurationResponse& reply, const std::string& expectedKnowledgeBaseId)
{
    const auto& c = reply.configuration();
    if (c.knowledge_base_id() != expectedKnowledgeBaseId)
        throw VisualFormatError("Invalid visual configuration");
    // An enabled index must name its revision and its vector space. A disabled one may lack both,
    // and `identity` then stays empty.
    if (c.enabled() && (c.revision().empty() || !c.has_identity()))
        throw VisualFormatError("Invalid visual configuration");
    VisualConfigurationSnapshot snapshot;
    snapshot.configuration.knowledgeBaseId = expectedKnowledgeBaseId;
    snapshot.configuration.revision = c.revision();
    snapshot.configuration.enabled = c.enabled();
    // Validated even while disabled.
    if (c.has_identity())
        snapshot.configuration.identity = identityFromProto(c.identity());
    // Required in every reply: an unset message reads as one with an empty key, which the identity
    // check refuses.
    snapshot.builtinIdentity = identityFromProto(reply.builtin_identity());
    return snapshot;
}

VisualFileStatus fileFromProto(const kb::VisualFileStatus& status)
{
    VisualFileStatus out;
    out.fileRecordId = status.file_record_id();
    out.assetCount = static_cast<int>(status.asset_count());
    // Switching on the integer lets a state number without a case here, such as one added to the
    // protocol later, reach the default and throw instead of passing as a known phase.
    switch (static_cast<int>(status.state())) {
    case kb::VISUAL_FILE_STATE_DISABLED: out.phase = VisualFilePhase::disabled; break;
    case kb::VISUAL_FILE_STATE_PENDING: out.phase = VisualFilePhase::pending; break;
    case kb::VISUAL_FILE_STATE_PROCESSING: out.phase = VisualFilePhase::processing; break;
    case kb::VISUAL_FILE_STATE_READY: out.phase = VisualFilePhase::ready; break;
    case kb::VISUAL_FILE_STATE_FAILED: out.phase = VisualFilePhase::failed; break;
    case kb::VISUAL_FILE_STATE_CANCELLED: out.phase = VisualFilePhase::cancelled; break;
    case kb::VISUAL_FILE_STATE_NOT_APPLICABLE: out.phase = VisualFilePhase::notApplicable; break;
    case kb::VISUAL_FILE_STATE_STALE: out.phase = VisualFilePhase::stale; break;
    default: throw VisualFormatError("Unknown visual file state");
    }
    return out;
}

VisualHit hitFromProto(const kb::VisualSearchHit& hit)
{
    const auto& l = hit.locator();
    const auto& b = hit.bounds();
    const bool locatorComplete = !l.knowledge_base_id().empty() && !l.file_record_id().empty()
        && !l.asset_id().empty() && !l.source_sha256().empty() && !l.generation().empty()
        && !l.model_key().empty();
    const bool cosineValid = std::isfinite(hit.cosine()) && hit.cosine() >= -1.0 && hit.cosine() <= 1.0;
    // A box must cover at least one pixel and may touch the image's edge: in an image 100 wide, x
    // 90 with width 10 fits, while x 91 with width 10 ends at 101 and is refused.
    const bool sized = hit.width() >= 1 && hit.height() >= 1 && b.width() >= 1 && b.height() >= 1;
    // Summed in 64 bits: two large unsigned values must not wrap into range.
    const bool inside = std::uint64_t{b.x()} + b.width() <= hit.width()
        && std::uint64_t{b.y()} + b.height() <= hit.height();
    if (!locatorComplete || !cosineValid || !sized || !inside)
        throw VisualFormatError("Invalid visual hit");
    VisualHit out;
    // Filled by position in the struct's declared order, which differs from the message's. All six
    // are strings, so a swapped pair would still compile.
    out.locator = VisualAssetLocator{l.asset_id(), l.file_record_id(), l.generation(), l.knowledge_base_id(),
        l.model_key(), l.source_sha256()};
    out.fileName = hit.file_name();
    out.page = static_cast<int>(hit.page());
    out.width = static_cast<int>(hit.width());
    out.height = static_cast<int>(hit.height());
    // The rectangle's order is height, width, x, y.
    out.bounds = VisualRectangle{static_cast<int>(b.height()), static_cast<int>(b.width()),
        static_cast<int>(b.x()), static_cast<int>(b.y())};
    out.cosine = hit.cosine();
    return out;
}

// Copies without checking; a locator taken from hitFromProto already has all six fields non-empty.
kb::VisualAssetLocator locatorToProto(const VisualAssetLocator& locator)
{
    kb::VisualAssetLocator out;
    out.set_knowledge_base_id(locator.knowledgeBaseId);
    out.set_file_record_id(locator.fileRecordId);
    out.set_asset_id(locator.assetId);
    out.set_source_sha256(locator.sourceSha256);
    out.set_generation(locator.generation);
    out.set_model_key(locator.modelKey);
    return out;
}

} // namespace tolvane
