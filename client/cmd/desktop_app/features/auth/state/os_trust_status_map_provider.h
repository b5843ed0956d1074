#pragma once

// The operating system's trust in the CA certificates of a set of spaces, keyed by
// osTrustStatusMapKey. Signed out it is empty; a failed query maps every asked space to a failed
// status carrying the public message.
//
//   auto& many = scope.read(osTrustStatusMapProvider(osTrustStatusMapKey(spaceIds)));

#include "core/state/async_value_notifier.h"
#include "core/state/provider.h"
#include "features/auth/data/auth_operations.h"

#include <memory>

namespace tolvane {

class OsTrustStatusMapNotifier : public AsyncValueNotifier<OsTrustStatusMap> {
    Q_OBJECT
public:
    OsTrustStatusMapNotifier(std::shared_ptr<AuthOperations> service, bool signedIn, const QString& key);

private:
    static QCoro::Task<OsTrustStatusMap> fetch(std::shared_ptr<AuthOperations> service, QStringList spaceIds);
};

// Trimmed ids, blanks and repeats dropped, sorted by character codes, joined with U+001F: equal
// sets of ids give equal keys in any order.
QString osTrustStatusMapKey(const QStringList& spaceIds);
// The ids of a key: none for an empty key, else its trimmed, non-empty parts.
QStringList spaceIdsFromOsTrustStatusMapKey(const QString& key);

extern const NotifierProviderFamily<OsTrustStatusMapNotifier, QString> osTrustStatusMapProvider;

}  // namespace tolvane
