#pragma once

// Holds the execution events of one plan to the protocol: one started event with the plan's
// reference, deltas and segments only for the request's own ordinals, each segment once,
// progress only for files and never past its total, and one final that accounts for every
// segment. Any other event throws a protocol failure; finish() without a final throws unknown.
//
//   TranslationCollector collector(request, plan);
//   collector.add(event);                       // for each event
//   TranslationResult result = collector.finish();

#include "features/translation/domain/operation/translation_result.h"

#include "brivanta/facade/translation/plan.pb.h"

#include <map>
#include <set>
#include <vector>

namespace tolvane {

class TranslationCollector {
public:
    TranslationCollector(Frozen<brivanta::facade::translation::PrepareTranslationRequest> request,
        Frozen<brivanta::facade::translation::PreparedTranslation> plan);

    void add(const brivanta::facade::translation::TranslationEvent& event);
    TranslationResult finish() const;

    bool started() const { return started_; }

private:
    bool isItemOrdinal(std::uint64_t ordinal) const;

    Frozen<brivanta::facade::translation::PrepareTranslationRequest> request_;
    Frozen<brivanta::facade::translation::PreparedTranslation> plan_;
    std::set<std::uint64_t> itemOrdinals_;
    std::map<std::uint64_t, Frozen<brivanta::facade::translation::TranslationSegmentResult>> segments_;
    bool started_ = false;
    Frozen<brivanta::facade::translation::TranslationFinal> final_;
};

} // namespace tolvane
