/*
 * Holds the real-name result of the signed-in user and queries it again only when needed. The
 * provider listens to the account status and calls authChanged, which compares the signed-in flag
 * with the last one seen and reloads on a difference. A direct reload skips that comparison.
 */
#include "features/auth/state/real_name_status_provider.h"

#include "core/state/ref.h"
#include "features/auth/data/auth_service_provider.h"

namespace tolvane {

// The flag is initialised last because signedIn() reads auth_, so auth_ must stay declared before
// lastSignedIn_.
RealNameStatusNotifier::RealNameStatusNotifier(std::shared_ptr<AuthOperations> service, AuthStatusNotifier& auth)
    : service_(std::move(service)), auth_(&auth), lastSignedIn_(signedIn())
{
    reload();
}

RealNameStatusResult RealNameStatusNotifier::notVerified()
{
    return RealNameStatusResult{};
}

bool RealNameStatusNotifier::signedIn() const
{
    // The rule of isLoggedInProvider, read from the status itself so that a status refresh does
    // not rebuild this holder.
    return auth_ && auth_->state().hasValue() && auth_->state().value().isLoggedIn;
}

void RealNameStatusNotifier::reload()
{
    // The flag is sampled now and passed by value, so fetch needs nothing from this object while
    // it waits.
    load(fetch(service_, signedIn()));
}

void RealNameStatusNotifier::authChanged()
{
    const bool now = signedIn();
    // A status that goes from signed in to signed in, as after a plain status refresh, causes no
    // new query.
    if (now != lastSignedIn_) {
        lastSignedIn_ = now;
        reload();
    }
}

QCoro::Task<RealNameStatusResult> RealNameStatusNotifier::fetch(std::shared_ptr<AuthOperations> service,
                                                                bool signedIn)
{
    if (!signedIn) {
        co_return notVerified();
    }
    try {
        co_return co_await service->getRealNameStatus();
    } catch (...) {
        // Logged by the service; the screens show "not verified".
        co_return notVerified();
    }
}

const NotifierProvider<RealNameStatusNotifier> realNameStatusProvider{
    "realNameStatusProvider",
    [](Ref& ref) {
        auto notifier = std::make_unique<RealNameStatusNotifier>(ref.read(authServiceProvider),
                                                                 ref.read(authStatusProvider));
        ref.listen(authStatusProvider, [target = QPointer<RealNameStatusNotifier>(notifier.get())] {
            if (target) {
                target->authChanged();
            }
        });
        return notifier;
    },
    {&authServiceProvider, &authStatusProvider}};

}  // namespace tolvane
