/*
 * Brings a conversation up to date for the current profile and space: it refreshes the project
 * list, then rebuilds the message list and waits until that has loaded. Callers with the same
 * authority share one run through a table of flights kept in the container, while another
 * authority gets its own run. The authority is compared again after the refresh, so a run started
 * for an earlier profile or space does not reset the message list of the present one.
 */
#include "features/chat/controller/conversation_recovery.h"

#include "core/connection/recovery/shared_flight.h"
#include "core/identity/scope/profile_identity_scope.h"
#include "core/state/notifier.h"
#include "core/state/provider_container.h"
#include "core/workspace/active_space_providers.h"
#include "features/chat/state/message_list_providers.h"
#include "features/chat/projects/project_providers.h"

#include <QCoro/QCoroSignal>

#include <algorithm>
#include <memory>
#include <vector>

namespace tolvane {

namespace {

// Ids are rejected, not repaired: "s1" passes, while " s1" and an empty id do not.
bool isCleanId(const QString& id)
{
    return !id.isEmpty() && id.trimmed() == id;
}

// The runs in flight, one per authority. A finished run may still be listed for a moment (it can
// finish before it is listed): it counts as absent.
struct RecoveryFlights {
    std::vector<std::pair<ConversationAuthority, std::shared_ptr<SharedFlight<bool>>>> running;

    std::shared_ptr<SharedFlight<bool>> find(const ConversationAuthority& authority) const
    {
        for (const auto& [key, flight] : running) {
            if (key == authority && !flight->isDone())
                return flight;
        }
        return nullptr;
    }
    void removeFinished()
    {
        std::erase_if(running, [](const auto& entry) { return entry.second->isDone(); });
    }
};

const Provider<std::shared_ptr<RecoveryFlights>> recoveryFlightsProvider{
    "conversationRecoveryFlightsProvider", [](Ref&) { return std::make_shared<RecoveryFlights>(); }};

// Wakes its awaiter on the list's next publication, or when a newer list replaces this one.
class ListWake : public QObject {
    Q_OBJECT
public:
    explicit ListWake(NotifierBase& list)
    {
        connect(&list, &NotifierBase::changed, this, &ListWake::fired);
        connect(&list, &QObject::destroyed, this, &ListWake::fired);
    }
signals:
    void fired();
};

QCoro::Task<void> awaitMessageListLoaded(ProviderContainer& scope)
{
    while (true) {
        // Read afresh in each round, because the list may have been replaced while this waited; a
        // reference kept across the await could dangle.
        MessageListNotifier& list = scope.read(messageListProvider);
        if (!list.state().isLoading())
            co_return;
        // Nothing suspends between the loading test and this connection, so a publication on this
        // thread cannot slip in between and leave the wait without a wake.
        ListWake wake(list);
        co_await qCoro(&wake, &ListWake::fired);
    }
}

QCoro::Task<bool> runRecovery(ProviderContainer& scope, ConversationAuthority authority)
{
    // The authority is captured by copy and compared with the live one on each call, so it turns
    // false as soon as the profile, its generation, the space or its revision differs.
    const auto isCurrent = [&scope, authority] { return currentConversationAuthority(scope) == authority; };
    QCoro::Task<void> refreshing = scope.read(projectListProvider).refreshForAuthority(isCurrent);
    co_await refreshing;
    // If the authority changed during the refresh, the message list is left alone and the run
    // still ends normally.
    if (isCurrent()) {
        // Must come before the wait, which would otherwise find the old, loaded list and return at
        // once.
        scope.invalidate(messageListProvider);
        QCoro::Task<void> loading = awaitMessageListLoaded(scope);
        co_await loading;
    }
    co_return true;
}

} // namespace

std::optional<ConversationAuthority> currentConversationAuthority(ProviderContainer& scope)
{
    const std::optional<ProfileIdentityScope>& profile = scope.read(profileIdentityScopeProvider);
    if (!profile || !isCleanId(profile->profileId) || profile->profileGeneration <= 0)
        return std::nullopt;
    const QString& spaceId = scope.read(activeSpaceIdProvider);
    const qint64 spaceRevision = scope.read(activeSpaceRevisionProvider);
    if (!isCleanId(spaceId) || spaceRevision <= 0)
        return std::nullopt;
    return ConversationAuthority{profile->profileGeneration, profile->profileId, spaceId, spaceRevision};
}

QCoro::Task<void> recoverConversation(ProviderContainer& scope)
{
    const std::optional<ConversationAuthority> authority = currentConversationAuthority(scope);
    if (!authority)
        co_return;
    // The local shared pointer keeps the table alive across the await below.
    const std::shared_ptr<RecoveryFlights> flights = scope.read(recoveryFlightsProvider);
    std::shared_ptr<SharedFlight<bool>> flight = flights->find(*authority);
    if (!flight) {
        flights->removeFinished();
        flight = SharedFlight<bool>::start(runRecovery(scope, *authority));
        flights->running.emplace_back(*authority, flight);
    }
    co_await flight->wait();
    // Each waiter sweeps after waking. Only finished flights go, so repeating it does no harm and
    // runs of other authorities stay listed.
    flights->removeFinished();
}

} // namespace tolvane

#include "conversation_recovery.moc"
