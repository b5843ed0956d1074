#pragma once

// The client side of the node agent's identity facade for the active space and the persona.
// Replies are checked against the caller's scope; a reply that does not fit becomes an
// IdentityFailure of reason protocolViolation, a refused one the reason the node agent gave.

#include "core/identity/active_space_snapshot.h"
#include "core/identity/persona_snapshot.h"
#include "core/identity/persona_watch.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <memory>

namespace tolvane {

class ProfileIdentityGateway {
public:
    virtual ~ProfileIdentityGateway() = default;

    virtual QCoro::Task<ActiveSpaceSnapshot> getActiveSpace(ProfileIdentityScope scope) = 0;
    virtual QCoro::Task<ActiveSpaceSnapshot> setActiveSpace(ProfileIdentityScope scope, QString spaceId,
        qint64 expectedSpaceRevision, QString requestId) = 0;

    virtual QCoro::Task<PersonaSnapshot> getPersona(ProfileIdentityScope scope) = 0;
    // Normalises and validates the draft first: an invalid one fails with invalidArgument and
    // sends nothing.
    virtual QCoro::Task<PersonaSnapshot> updatePersona(ProfileIdentityScope scope, PersonaDraft draft,
        qint64 expectedRevision, QString requestId) = 0;
    // Changes after `afterRevision`, until a failure, the server's end or cancellation.
    virtual std::unique_ptr<PersonaWatch> watchPersona(ProfileIdentityScope scope, qint64 afterRevision,
        PersonaWatchHandlers handlers) = 0;
};

} // namespace tolvane
