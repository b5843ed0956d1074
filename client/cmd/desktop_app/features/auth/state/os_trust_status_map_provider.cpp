/*
 * Queries the system trust of several spaces in one call and holds the answers by space id. The
 * set of spaces travels as a single string: osTrustStatusMapKey builds it, the provider family
 * takes it as its argument, and the constructor splits it back into ids for fetch. A change of the
 * signed-in flag rebuilds the holder.
 */
#include "features/auth/state/os_trust_status_map_provider.h"

#include "core/router/route_sources.h"
#include "core/services/public_error_message.h"
#include "core/state/ref.h"
#include "features/auth/data/auth_grpc_mappers.h"
#include "features/auth/data/auth_service_provider.h"

namespace tolvane {

namespace {

// An id must not contain this character, or it would come back from the key as two ids.
const QChar kUnitSeparator(0x1F);

QCoro::Task<OsTrustStatusMap> signedOut()
{
    co_return OsTrustStatusMap{};
}

}  // namespace

OsTrustStatusMapNotifier::OsTrustStatusMapNotifier(std::shared_ptr<AuthOperations> service, bool signedIn,
                                                   const QString& key)
{
    if (!signedIn) {
        load(signedOut());
        return;
    }
    load(fetch(std::move(service), spaceIdsFromOsTrustStatusMapKey(key)));
}

QCoro::Task<OsTrustStatusMap> OsTrustStatusMapNotifier::fetch(std::shared_ptr<AuthOperations> service,
                                                              QStringList spaceIds)
{
    OsTrustStatusMap statuses;
    try {
        const QList<OsTrustStatusInfo> received = co_await service->listOSTrustStatuses(spaceIds);
        for (const OsTrustStatusInfo& status : received) {
            // Answers with a blank id are dropped. An asked id without an answer is simply absent
            // from the map, unlike after a failure, where each asked id gets an entry.
            if (!status.spaceId.trimmed().isEmpty()) {
                statuses.insert(status.spaceId, status);
            }
        }
    } catch (...) {
        const QString message = publicErrorMessage(std::current_exception());
        for (const QString& id : spaceIds) {
            statuses.insert(id, OsTrustStatusInfo::local(OsTrustStatusKind::failed, message, id));
        }
    }
    co_return statuses;
}

QString osTrustStatusMapKey(const QStringList& spaceIds)
{
    QStringList ids = auth_mappers::normalizeSpaceIds(spaceIds);
    // Asking for b, a or for a, b gives the same key and so the same holder.
    std::sort(ids.begin(), ids.end());
    return ids.join(kUnitSeparator);
}

QStringList spaceIdsFromOsTrustStatusMapKey(const QString& key)
{
    QStringList ids;
    if (key.isEmpty()) {
        return ids;
    }
    for (const QString& part : key.split(kUnitSeparator)) {
        const QString trimmed = part.trimmed();
        if (!trimmed.isEmpty()) {
            ids.append(trimmed);
        }
    }
    return ids;
}

const NotifierProviderFamily<OsTrustStatusMapNotifier, QString> osTrustStatusMapProvider{
    "osTrustStatusMapProvider",
    [](Ref& ref, const QString& key) {
        const bool signedIn = ref.watch(isLoggedInProvider);
        return std::make_unique<OsTrustStatusMapNotifier>(ref.read(authServiceProvider), signedIn, key);
    },
    {&authServiceProvider, &isLoggedInProvider}};

}  // namespace tolvane
