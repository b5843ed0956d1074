#pragma once

// The operating system's trust in the certificates of a set of spaces, keyed by
// osTrustStatusMapKey(spaceIds):
//
//   auto& statuses = scope.read(osTrustStatusMapProvider(osTrustStatusMapKey(ids)));
//
// Signed out: an empty map. A failed lookup maps every requested space to a failed status that
// carries the public error message.

#include "core/neighbours/auth/auth_gateway.h"
#include "core/state/async_value_notifier.h"
#include "core/state/provider.h"

namespace tolvane {

// Trimmed ids, empty ones and duplicates dropped, sorted, joined with U+001F.
QString osTrustStatusMapKey(const QStringList& spaceIds);

class OsTrustStatusMapNotifier : public AsyncValueNotifier<OsTrustStatusMap> {
    Q_OBJECT
public:
    OsTrustStatusMapNotifier(std::shared_ptr<AuthGateway> gateway, bool signedIn, QString key);

private:
    static QCoro::Task<OsTrustStatusMap> fetch(std::shared_ptr<AuthGateway> gateway, QStringList ids);
};

extern const NotifierProviderFamily<OsTrustStatusMapNotifier, QString> osTrustStatusMapProvider;

}  // namespace tolvane
