/*
 * Sorts preparation phases into busy and not busy and maps each to the name its text keys use,
 * from the enum value alone.
 */
#include "features/preparation/domain/preparation_state.h"

namespace tolvane {

// A revoked phase is not busy, so callers that lock their controls must test for it separately.
bool isBusy(PreparationPhase phase)
{
    return phase == PreparationPhase::planning || phase == PreparationPhase::preparing
        || phase == PreparationPhase::cancelling || phase == PreparationPhase::verifying;
}

QString phaseName(PreparationPhase phase)
{
    switch (phase) {
    case PreparationPhase::selecting: return QStringLiteral("selecting");
    case PreparationPhase::planning: return QStringLiteral("planning");
    case PreparationPhase::ready: return QStringLiteral("ready");
    case PreparationPhase::preparing: return QStringLiteral("preparing");
    case PreparationPhase::verifying: return QStringLiteral("verifying");
    case PreparationPhase::completed: return QStringLiteral("completed");
    case PreparationPhase::failed: return QStringLiteral("failed");
    case PreparationPhase::cancelling: return QStringLiteral("cancelling");
    case PreparationPhase::cancelled: return QStringLiteral("cancelled");
    case PreparationPhase::revoked: return QStringLiteral("revoked");
    }
    // The switch has no default, so compilers can warn about an unnamed phase; a value outside the
    // enum gives a null string.
    return {};
}

} // namespace tolvane
