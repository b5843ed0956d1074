/*
 * Validates a target listing in a single pass, reading the messages in place; a normal return
 * means every target passed each check.
 */
#include "features/translation/data/operation/translation_listing_check.h"

#include "features/translation/domain/models/frozen_translation.h"
#include "features/translation/domain/models/translation_failure.h"

#include <vector>

namespace tolvane {

namespace tl = brivanta::facade::translation;

void checkTranslationTargets(const google::protobuf::RepeatedPtrField<tl::TranslationTarget>& targets)
{
    constexpr std::size_t kDigestBytes = 32;
    // Holds pointers into the caller's messages, which outlive this local list, so no selection is
    // copied.
    std::vector<const tl::TranslationSelection*> seen;
    for (const tl::TranslationTarget& target : targets) {
        const tl::TranslationSelection& selection = target.selection();
        bool ok = selection.has_local_model() || selection.has_provider();
        ok = ok && target.backend() != tl::TRANSLATION_BACKEND_KIND_UNSPECIFIED;
        // Compares with every earlier selection, so 4 valid targets cost 0+1+2+3 = 6 comparisons.
        // Once ok is false, the && skips the remaining ones.
        for (const tl::TranslationSelection* earlier : seen) {
            ok = ok && !sameMessage(*earlier, selection);
        }
        if (ok && selection.has_provider()) {
            const tl::TranslationProvider& provider = selection.provider();
            ok = !provider.provider_id().empty() && !provider.model_id().empty()
                && provider.config_sha256().size() == kDigestBytes;
        }
        if (!ok) {
            throw TranslationFailure(TranslationFailureKind::protocol);
        }
        seen.push_back(&selection);
    }
}

} // namespace tolvane
