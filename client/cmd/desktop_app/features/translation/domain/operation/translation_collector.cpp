/*
 * Checks the events of one translation against its request and plan, and gathers the result.
 * Events enter through add() in arrival order: one started event, then deltas, segments or
 * progress, then one final event, after which everything is refused. finish() builds the result
 * once the final event has been accepted.
 */
#include "features/translation/domain/operation/translation_collector.h"

#include "features/translation/domain/models/translation_failure.h"

namespace tolvane {

namespace tl = brivanta::facade::translation;

namespace {

[[noreturn]] void refuse()
{
    throw TranslationFailure(TranslationFailureKind::protocol);
}

} // namespace

TranslationCollector::TranslationCollector(Frozen<tl::PrepareTranslationRequest> request, Frozen<tl::PreparedTranslation> plan)
    : request_(std::move(request)), plan_(std::move(plan))
{
    // The set stays empty for a request without texts, whose segment ordinals are checked only for
    // repetition.
    if (request_->has_texts()) {
        for (const tl::TranslationTextInput& item : request_->texts().items()) {
            itemOrdinals_.insert(item.ordinal());
        }
    }
}

bool TranslationCollector::isItemOrdinal(std::uint64_t ordinal) const
{
    return itemOrdinals_.count(ordinal) > 0;
}

// Each check runs before the state it guards is changed, so a refused event leaves what was
// gathered as it was.
void TranslationCollector::add(const tl::TranslationEvent& event)
{
    if (event.operation_id() != plan_->reference().operation_id() || final_) {
        refuse();
    }
    if (event.has_started()) {
        if (started_ || !sameMessage(event.started().reference(), plan_->reference())
            || event.started().state() != tl::TRANSLATION_OPERATION_STATE_RUNNING) {
            refuse();
        }
        started_ = true;
        return;
    }
    // Nothing may come before the started event, and an error payload is refused even after it.
    if (!started_ || event.has_error()) {
        refuse();
    }
    const bool texts = request_->has_texts();
    switch (event.payload_case()) {
    case tl::TranslationEvent::kDelta:
        // Deltas are checked but not kept; the result is built from segments alone.
        if (texts && !isItemOrdinal(event.delta().ordinal())) {
            refuse();
        }
        return;
    case tl::TranslationEvent::kSegment: {
        const std::uint64_t ordinal = event.segment().ordinal();
        // Refuses a repeated ordinal explicitly, because emplace would silently keep the earlier
        // segment.
        if (segments_.count(ordinal) > 0 || (texts && !isItemOrdinal(ordinal))) {
            refuse();
        }
        segments_.emplace(ordinal, frozenTranslation(event.segment()));
        return;
    }
    case tl::TranslationEvent::kProgress:
        // Progress belongs to file requests only; 4 of 4 segments passes, 5 of 4 is refused.
        if (!request_->has_file() || event.progress().completed_segments() > event.progress().total_segments()) {
            refuse();
        }
        return;
    case tl::TranslationEvent::kFinal: {
        const tl::TranslationFinal& final = event.final();
        // The reported count must equal the segments gathered, and for texts also the items
        // requested. With 3 items and 2 segments, a final event reporting 2 is still refused. As
        // segment ordinals are distinct and known, equal counts mean that every item has its
        // segment.
        if (!sameMessage(final.operation().reference(), plan_->reference())
            || final.operation().state() != tl::TRANSLATION_OPERATION_STATE_COMPLETED
            || final.completed_segments() != segments_.size()
            || (texts && segments_.size() != static_cast<std::size_t>(request_->texts().items_size()))
            || (request_->has_file() && request_->file().has_output() && final.output_path().empty())) {
            refuse();
        }
        final_ = frozenTranslation(final);
        return;
    }
    default:
        refuse();
    }
}

TranslationResult TranslationCollector::finish() const
{
    // Without a final event the outcome is open, so the failure is unknown rather than protocol.
    if (!final_) {
        throw TranslationFailure(TranslationFailureKind::unknown);
    }
    TranslationResult result;
    result.final = final_;
    if (request_->has_texts()) {
        for (const tl::TranslationTextInput& item : request_->texts().items()) {
            // Follows the request's order, not arrival: items 7 and 3 give segment 7 first. The
            // lookup finds each ordinal because the final event was accepted only with all items
            // covered.
            result.segments.append(segments_.at(item.ordinal()));
        }
    } else {
        for (const auto& [ordinal, segment] : segments_) {
            result.segments.append(segment);
        }
    }
    return result;
}

} // namespace tolvane
