/*
 * Turns the recovery enumerations into text through one name table per enumeration. Each toString
 * overload hands its type name and table to printed, which uses the value's number as the index,
 * so a table must list its names in the order the header declares the values.
 */
#include "features/recovery/domain/recovery_enums.h"

#include <array>

namespace tolvane {

namespace {

// N is taken from the table, and at() throws std::out_of_range for a value past its end rather
// than reading beyond it.
template <std::size_t N, typename E>
QString printed(const char* type, const std::array<const char*, N>& names, E value)
{
    return QStringLiteral("%1.%2").arg(QLatin1String(type), QLatin1String(names.at(static_cast<std::size_t>(value))));
}

}  // namespace

QString toString(RecoveryFaultDomain value)
{
    static constexpr std::array<const char*, 5> names{"javaServer", "modelSource", "lan", "dht", "local"};
    return printed("RecoveryFaultDomain", names, value);
}

QString toString(RecoveryConnectivityState value)
{
    static constexpr std::array<const char*, 4> names{"online", "offline", "reconnecting", "degraded"};
    return printed("RecoveryConnectivityState", names, value);
}

QString toString(RecoveryFailureReason value)
{
    // sideEffectReplayForbidden is number 7 and takes the eighth name; a value inserted earlier in
    // the enumeration needs its name inserted at the same place here.
    static constexpr std::array<const char*, 8> names{"none", "unreachable", "authorityChanged",
        "userActionRequired", "staleLastKnownGood", "backoff", "integrity", "sideEffectReplayForbidden"};
    return printed("RecoveryFailureReason", names, value);
}

QString toString(RecoveryReplayPolicy value)
{
    static constexpr std::array<const char*, 3> names{"readOnlyAuto", "sideEffectManualOnly", "explicitDhtOnly"};
    return printed("RecoveryReplayPolicy", names, value);
}

QString toString(RecoveryDomainApplicability value)
{
    static constexpr std::array<const char*, 2> names{"applicable", "inactive"};
    return printed("RecoveryDomainApplicability", names, value);
}

}  // namespace tolvane
