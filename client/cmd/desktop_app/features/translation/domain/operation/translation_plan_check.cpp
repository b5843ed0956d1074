/*
 * Judges a prepared translation plan purely from its arguments. The clock is passed in, and the
 * full check reuses the same expiry test, so both agree on what counts as expired.
 */
#include "features/translation/domain/operation/translation_plan_check.h"

#include "features/translation/domain/models/frozen_translation.h"
#include "features/translation/domain/models/translation_failure.h"

namespace tolvane {

namespace tl = brivanta::facade::translation;

bool translationPlanLive(const tl::PreparedTranslation& plan, const QDateTime& now)
{
    // A plan without an expiry counts as expired, so checkTranslationPlan() refuses it too.
    if (!plan.has_expires_at()) {
        return false;
    }
    // Both sides are in nanoseconds: an expiry of 1000 s and 500 ns is still later than a clock at
    // 1'000'000 ms.
    const qint64 expiresNs = plan.expires_at().seconds() * 1'000'000'000LL + plan.expires_at().nanos();
    return expiresNs > now.toMSecsSinceEpoch() * 1'000'000LL;
}

bool translationPlanNeedsConsent(const tl::PreparedTranslation& plan)
{
    return plan.billing().requires_text_processing_consent() || plan.billing().requires_supplier_billing_consent();
}

void checkTranslationPlan(const tl::PrepareTranslationRequest& request, const tl::PreparedTranslation& plan,
    const QDateTime& now)
{
    constexpr std::size_t kDigestBytes = 32;
    // A request without a file passes the last test whatever the plan says about file output.
    const bool ok = sameMessage(plan.scope(), request.scope())
        && sameMessage(plan.target().selection(), request.selection())
        && plan.source_language() == request.source_language() && plan.target_language() == request.target_language()
        && !plan.reference().operation_id().empty() && plan.reference().terms_sha256().size() == kDigestBytes
        && plan.source().sha256().size() == kDigestBytes && translationPlanLive(plan, now)
        && (!request.has_file() || request.file().has_output() == plan.has_file_output());
    if (!ok) {
        throw TranslationFailure(TranslationFailureKind::protocol);
    }
}

} // namespace tolvane
