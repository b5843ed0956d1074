#pragma once

// The operating system's trust in the CA certificate of one space, or of the active space. It
// never fails: signed out, a blank id or a failed query each give a status that says so (the
// statuses of a set of spaces: os_trust_status_map_provider.h).
//
//   auto& one = scope.read(osTrustStatusProvider(spaceId));

#include "core/state/async_value_notifier.h"
#include "core/state/provider.h"
#include "features/auth/data/auth_operations.h"

#include <memory>

namespace tolvane {

class OsTrustStatusNotifier : public AsyncValueNotifier<OsTrustStatusInfo> {
    Q_OBJECT
public:
    OsTrustStatusNotifier(std::shared_ptr<AuthOperations> service, bool signedIn, const QString& spaceId);

private:
    static QCoro::Task<OsTrustStatusInfo> fetch(std::shared_ptr<AuthOperations> service, QString spaceId);
};

extern const NotifierProviderFamily<OsTrustStatusNotifier, QString> osTrustStatusProvider;
extern const NotifierProvider<OsTrustStatusNotifier> activeSpaceOsTrustStatusProvider;

}  // namespace tolvane
