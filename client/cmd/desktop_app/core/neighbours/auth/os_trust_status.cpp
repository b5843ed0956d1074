/*
 * Turns a set of space ids into one canonical string key and back, so that a provider family can
 * keep one status map per set. The notifier splits its key into ids, asks the gateway and loads
 * the answer, or a map of failed entries if the call throws.
 */
#include "core/neighbours/auth/os_trust_status.h"

#include "core/router/route_sources.h"
#include "core/services/public_error_message.h"
#include "core/state/ref.h"

#include <QSet>

namespace tolvane {

namespace {
const QChar kUnitSeparator(0x1F);
}  // namespace

// Order and repeats do not affect the key: " b", "a", "b" and "" give "a" and "b" joined by the
// separator, the same as "a", "b".
QString osTrustStatusMapKey(const QStringList& spaceIds)
{
    QSet<QString> seen;
    QStringList ids;
    for (const QString& id : spaceIds) {
        const QString trimmed = id.trimmed();
        if (!trimmed.isEmpty() && !seen.contains(trimmed)) {
            seen.insert(trimmed);
            ids.append(trimmed);
        }
    }
    ids.sort();
    return ids.join(kUnitSeparator);
}

OsTrustStatusMapNotifier::OsTrustStatusMapNotifier(std::shared_ptr<AuthGateway> gateway,
                                                   bool signedIn, QString key)
{
    if (!signedIn) {
        // The lambda captures nothing, so its coroutine does not depend on the temporary lambda
        // object, which is gone after this statement.
        load([]() -> QCoro::Task<OsTrustStatusMap> { co_return OsTrustStatusMap{}; }());
        return;
    }
    // Splitting an empty string would give one empty id rather than none.
    const QStringList ids = key.isEmpty() ? QStringList() : key.split(kUnitSeparator);
    load(fetch(std::move(gateway), ids));
}

QCoro::Task<OsTrustStatusMap> OsTrustStatusMapNotifier::fetch(std::shared_ptr<AuthGateway> gateway,
                                                              QStringList ids)
{
    try {
        auto task = gateway->listOsTrustStatuses(ids);
        // Awaited inside the try block, so that a failure of the task is caught here and not
        // passed on to the caller.
        co_return co_await task;
    } catch (...) {
        const QString message = publicErrorMessage(std::current_exception());
        OsTrustStatusMap failed;
        for (const QString& id : ids) {
            failed.insert(id, {OsTrustStatusKind::failed, message});
        }
        co_return failed;
    }
}

const NotifierProviderFamily<OsTrustStatusMapNotifier, QString> osTrustStatusMapProvider{
    "osTrustStatusMapProvider",
    [](Ref& ref, const QString& key) {
        // Watched rather than read, so that a change of sign-in state gives a new notifier.
        const bool signedIn = ref.watch(isLoggedInProvider);
        return std::make_unique<OsTrustStatusMapNotifier>(ref.read(authGatewayProvider), signedIn, key);
    },
    {&authGatewayProvider, &isLoggedInProvider}};

}  // namespace tolvane
