#pragma once

#include "features/translation/domain/models/frozen_translation.h"

#include "brivanta/facade/translation/execution.pb.h"

#include <QList>

namespace tolvane {

// The checked result of one plan: the segments (in the order of a texts request's items, else
// by ordinal) and the final.
struct TranslationResult {
    QList<Frozen<brivanta::facade::translation::TranslationSegmentResult>> segments;
    Frozen<brivanta::facade::translation::TranslationFinal> final;
};

} // namespace tolvane
