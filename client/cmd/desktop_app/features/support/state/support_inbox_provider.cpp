/*
 * Reduces the two case lists to counts of unacknowledged cases, held as notifier state. refresh
 * fetches the lists itself and ends in updateFromCases, which a caller that already has both lists
 * can use directly. The providers below build the notifier on the gRPC repository.
 */
#include "features/support/state/support_inbox_provider.h"

#include "features/conversation_tools/reference_files/support/grpc_support_repository.h"
#include "features/support/state/support_case_listing.h"

#include "core/state/ref.h"

#include <QCoro/QCoroFuture>

namespace tolvane {

namespace {

int unacknowledged(const QList<support::SupportCase>& cases)
{
    return static_cast<int>(std::count_if(cases.begin(), cases.end(),
        [](const support::SupportCase& c) { return !c.acknowledged(); }));
}

} // namespace

SupportInboxNotifier::SupportInboxNotifier(const SupportRepository& repository)
    : Notifier<SupportInboxState>(SupportInboxState{}), repository_(repository)
{
}

QCoro::Task<void> SupportInboxNotifier::refresh(std::function<bool()> signedIn)
{
    // Re-entry is guarded by refreshing_ and not by the state's loading flag, because clear()
    // resets that flag even while a refresh is running.
    if (refreshing_ || !signedIn())
        co_return;
    refreshing_ = true;
    setState(state().withLoading(true));
    try {
        // Both roles at once; the reporter listing is awaited first, the target one runs meanwhile.
        auto reporter = listAllSupportCases(repository_, support::SUPPORT_CASE_DELIVERY_ROLE_REPORTER);
        auto target = listAllSupportCases(repository_, support::SUPPORT_CASE_DELIVERY_ROLE_TARGET);
        const QList<support::SupportCase> submitted = co_await std::move(reporter);
        const QList<support::SupportCase> received = co_await std::move(target);
        if (signedIn())
            updateFromCases(submitted, received);
        else
            setState(SupportInboxState{});
    } catch (...) {
        // Silent by design: the badge keeps the last counts.
    }
    // Reached after success, sign-out and failure alike; left set, it would block every later
    // refresh.
    refreshing_ = false;
    setState(state().withLoading(false));
}

void SupportInboxNotifier::updateFromCases(const QList<support::SupportCase>& submitted,
    const QList<support::SupportCase>& received)
{
    // Carries loading over, so lists handed in by the page do not end a running refresh's mark.
    // Three submitted cases with one acknowledged, and none received, give 2 and 0.
    setState(SupportInboxState{unacknowledged(submitted), unacknowledged(received), state().loading});
}

void SupportInboxNotifier::clear()
{
    setState(SupportInboxState{});
}

const Provider<const SupportRepository*> supportRepositoryProvider{"supportRepositoryProvider",
    [](Ref&) -> const SupportRepository* { return &GrpcSupportRepository::instance(); }};

const NotifierProvider<SupportInboxNotifier> supportInboxProvider{"supportInboxProvider",
    [](Ref& ref) { return std::make_unique<SupportInboxNotifier>(*ref.read(supportRepositoryProvider)); },
    {&supportRepositoryProvider}};

} // namespace tolvane
