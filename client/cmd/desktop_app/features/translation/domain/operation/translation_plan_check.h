#pragma once

#include "brivanta/facade/translation/plan.pb.h"

#include <QDateTime>

namespace tolvane {

// Throws TranslationFailure(protocol) unless the plan belongs to its request, in this order:
// same scope, same target selection, same languages, a reference with an operation id and a
// 32-byte terms digest, a 32-byte source digest, an expiry after `now`, and (for a file request)
// an output configuration on both sides or on neither.
void checkTranslationPlan(const brivanta::facade::translation::PrepareTranslationRequest& request,
    const brivanta::facade::translation::PreparedTranslation& plan, const QDateTime& now);

// Whether the plan's expiry is set and lies after `now`.
bool translationPlanLive(const brivanta::facade::translation::PreparedTranslation& plan, const QDateTime& now);

// Whether any plan asks for text-processing or supplier-billing consent.
bool translationPlanNeedsConsent(const brivanta::facade::translation::PreparedTranslation& plan);

} // namespace tolvane
