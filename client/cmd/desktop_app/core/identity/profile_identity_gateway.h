#pragma once

// The client side of the node agent's identity facade, as far as the active space goes. Replies
// are checked against the caller's scope; a reply that does not fit becomes an IdentityFailure of
// reason protocolViolation, a refused one the reason the node agent gave.

#include "core/identity/active_space_snapshot.h"

#include <QCoro/QCoroTask>
#include <QString>

namespace tolvane {

class ProfileIdentityGateway {
public:
    virtual ~ProfileIdentityGateway() = default;

    virtual QCoro::Task<ActiveSpaceSnapshot> getActiveSpace(ProfileIdentityScope scope) = 0;
    virtual QCoro::Task<ActiveSpaceSnapshot> setActiveSpace(ProfileIdentityScope scope, QString spaceId,
        qint64 expectedSpaceRevision, QString requestId) = 0;
};

} // namespace tolvane
