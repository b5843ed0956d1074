/*
 * Holds the system trust of one space, chosen by a family argument or by following the active
 * space. Both providers build the same notifier, whose constructor either settles on a fixed local
 * status or starts a query. Failures are turned into a status inside fetch, so a reader handles
 * one kind of value.
 */
#include "features/auth/state/os_trust_status_providers.h"

#include "core/router/route_sources.h"
#include "core/services/public_error_message.h"
#include "core/state/ref.h"
#include "core/workspace/active_space_providers.h"
#include "features/auth/data/auth_service_provider.h"

namespace tolvane {

namespace {

// Wraps a known value as a task, so the fixed statuses go through the same load as a query. The
// value is taken by copy or move and lives in the coroutine frame.
template <typename T>
QCoro::Task<T> ready(T value)
{
    co_return value;
}

}  // namespace

OsTrustStatusNotifier::OsTrustStatusNotifier(std::shared_ptr<AuthOperations> service, bool signedIn,
                                             const QString& spaceId)
{
    const QString trimmed = spaceId.trimmed();
    // Being signed out is tested before the id: signed out with a blank id gives appOnly, not
    // invalidSpace.
    if (!signedIn) {
        load(ready(OsTrustStatusInfo::local(OsTrustStatusKind::appOnly, QStringLiteral("未登录"))));
    } else if (trimmed.isEmpty()) {
        load(ready(OsTrustStatusInfo::local(OsTrustStatusKind::invalidSpace, QStringLiteral("当前 Space 无效"))));
    } else {
        load(fetch(std::move(service), trimmed));
    }
}

QCoro::Task<OsTrustStatusInfo> OsTrustStatusNotifier::fetch(std::shared_ptr<AuthOperations> service, QString spaceId)
{
    try {
        // The await must stay inside the try; handing back the service's task unawaited would let
        // its exception pass the handler.
        co_return co_await service->getOSTrustStatus(spaceId);
    } catch (...) {
        co_return OsTrustStatusInfo::local(OsTrustStatusKind::failed, publicErrorMessage(std::current_exception()),
                                           spaceId);
    }
}

const NotifierProviderFamily<OsTrustStatusNotifier, QString> osTrustStatusProvider{
    "osTrustStatusProvider",
    [](Ref& ref, const QString& spaceId) {
        const bool signedIn = ref.watch(isLoggedInProvider);
        return std::make_unique<OsTrustStatusNotifier>(ref.read(authServiceProvider), signedIn, spaceId);
    },
    {&authServiceProvider, &isLoggedInProvider}};

const NotifierProvider<OsTrustStatusNotifier> activeSpaceOsTrustStatusProvider{
    "activeSpaceOsTrustStatusProvider",
    [](Ref& ref) {
        const bool signedIn = ref.watch(isLoggedInProvider);
        const QString spaceId = ref.watch(activeSpaceIdProvider).trimmed();
        return std::make_unique<OsTrustStatusNotifier>(ref.read(authServiceProvider), signedIn, spaceId);
    },
    {&authServiceProvider, &isLoggedInProvider, &activeSpaceIdProvider}};

}  // namespace tolvane
