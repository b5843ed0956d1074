#pragma once

// The self profile in the node agent, read and written for one profile identity scope. Failures
// are IdentityFailure values or the public failure of the transport.

#include "features/identity/domain/self/user_self_profile_snapshot.h"

#include <QCoro/QCoroTask>

namespace tolvane {

class UserSelfProfileGateway {
public:
    virtual ~UserSelfProfileGateway() = default;

    virtual QCoro::Task<UserSelfProfileSnapshot> get(ProfileIdentityScope scope) = 0;
    // Normalises and validates first: an invalid draft fails with invalidArgument, without a call.
    virtual QCoro::Task<UserSelfProfileSnapshot> update(ProfileIdentityScope scope, UserSelfProfileDraft draft,
        qint64 expectedRevision, QString requestId) = 0;
};

} // namespace tolvane
