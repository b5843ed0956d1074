#pragma once

// Well-formed translation messages for tests, each a small variation away from a fault.
//
//   auto plan = samplePlan(request, "op-1", /*consent=*/true);
//   auto events = sampleTextEvents(plan, {"你好", "世界"});

#include "brivanta/facade/translation/execution.pb.h"
#include "brivanta/facade/translation/plan.pb.h"

#include <QDateTime>

#include <string>
#include <vector>

namespace tolvane::test {

std::string digest32(char fill = 'a');

// A selectable local-model target with a complete catalogue (en, zh, ja; auto allowed).
brivanta::facade::translation::TranslationTarget sampleLocalTarget(const std::string& modelId = "local-mt");
// A selectable provider target with a 32-byte configuration digest.
brivanta::facade::translation::TranslationTarget sampleProviderTarget(const std::string& providerId = "cloud",
    const std::string& modelId = "mt-large");

// The plan the node agent prepares for `request`: same scope, selection and languages, valid
// digests, created at `now` and expiring ten minutes later (unless `expires` is given).
brivanta::facade::translation::PreparedTranslation samplePlan(
    const brivanta::facade::translation::PrepareTranslationRequest& request, const std::string& operationId,
    bool textConsent = false, bool billingConsent = false, QDateTime expires = {});

brivanta::facade::translation::TranslationEvent startedEvent(const brivanta::facade::translation::PreparedTranslation& plan);
brivanta::facade::translation::TranslationEvent segmentEvent(const brivanta::facade::translation::PreparedTranslation& plan,
    std::uint64_t ordinal, const std::string& text, const std::string& detected = {});
brivanta::facade::translation::TranslationEvent finalEvent(const brivanta::facade::translation::PreparedTranslation& plan,
    std::uint64_t completedSegments, const std::string& outputPath = {}, const std::string& content = {});

} // namespace tolvane::test
