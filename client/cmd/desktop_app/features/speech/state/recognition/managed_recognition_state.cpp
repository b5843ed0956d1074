/*
 * Compares two states by value, cheap fields first and encoded records last.
 */
#include "features/speech/state/recognition/managed_recognition_state.h"

namespace tolvane {

bool ManagedRecognitionState::operator==(const ManagedRecognitionState& other) const
{
    // Errors compare by identity: two exceptions with equal text still differ.
    if (phase != other.phase || lastSequence != other.lastSequence || processedMilliseconds != other.processedMilliseconds
        || totalMilliseconds != other.totalMilliseconds || error != other.error
        || failureCleanupPending != other.failureCleanupPending || operation.has_value() != other.operation.has_value()
        || terminalResults.size() != other.terminalResults.size()) {
        return false;
    }
    if (operation && !sameEncoding(*operation, *other.operation)) {
        return false;
    }
    // Sizes already match, so looking up one side's indexes suffices: {1, 2} against {1, 3} fails
    // at 2.
    for (const auto& [index, result] : terminalResults) {
        const auto found = other.terminalResults.find(index);
        if (found == other.terminalResults.end() || !sameEncoding(result, found->second)) {
            return false;
        }
    }
    return true;
}

} // namespace tolvane
