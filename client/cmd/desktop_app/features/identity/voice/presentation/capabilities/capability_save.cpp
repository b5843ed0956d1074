#include "features/identity/voice/presentation/capabilities/capability_save.h"

#include "core/utils/app_errors.h"

namespace tolvane {

namespace gs = brivanta::facade::identity::guest;
namespace llm = brivanta::facade::llm;

namespace {

// Kept out of coroutine bodies (GCC 12 mis-compiles string literals there).
[[noreturn]] void throwGuestGone() { throw StateError(QStringLiteral("guest is no longer listed")); }
[[noreturn]] void throwGrantGone() { throw StateError(QStringLiteral("grant is no longer listed")); }

gs::ProfileGuest guestNow(const CapabilitySaveSteps& steps)
{
    std::optional<gs::ProfileGuest> guest = steps.currentGuest();
    if (!guest) {
        throwGuestGone();
    }
    return *guest;
}

gs::ProfileGuestGrant grantNow(const gs::ProfileGuest& guest, const std::string& grantId)
{
    for (const gs::ProfileGuestGrant& grant : guest.grants()) {
        if (grant.grant_id() == grantId) {
            return grant;
        }
    }
    throwGrantGone();
}

} // namespace

QCoro::Task<void> saveCapabilityChoices(
    std::vector<CapabilityEntry> entries, QMap<QString, GrantChoice> pending, CapabilitySaveSteps steps)
{
    for (const CapabilityEntry& row : entries) {
        if (!row.access || !pending.contains(row.key)) {
            continue;
        }
        if (steps.stillShown && !steps.stillShown()) {
            co_return;
        }
        const GrantChoice wanted = pending.value(row.key);
        const gs::ProfileGuest before = guestNow(steps);
        const std::vector<gs::ProfileGuestGrant> matching = matchingGrants(before, row.key);
        if (wanted == choiceFor(before, row.key) && matching.size() <= 1) {
            continue;
        }
        for (const gs::ProfileGuestGrant& old : matching) {
            const gs::ProfileGuest guest = guestNow(steps);
            const gs::ProfileGuestGrant grant = grantNow(guest, old.grant_id());
            auto revoking = steps.revokeGrant(grant, guest);
            co_await std::move(revoking);
        }
        if (wanted == GrantChoice::none) {
            continue;
        }
        const gs::ProfileGuest guest = guestNow(steps);
        auto putting = steps.putGrant(*row.access,
            wanted == GrantChoice::ask ? llm::AGENT_PERMISSION_DECISION_ASK : llm::AGENT_PERMISSION_DECISION_ALLOW, guest);
        co_await std::move(putting);
    }
}

} // namespace tolvane
