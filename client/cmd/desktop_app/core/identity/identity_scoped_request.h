#pragma once

// The opening fields of an identity facade request: every request names the profile generation
// it was made for, and a change also carries its request id.
//
//   auto request = scopedIdentityRequest<id::GetPersonaRequest>(scope);
//   auto change = scopedIdentityChange<gs::RevokeGuestRequest>(requestId, scope);

#include "core/identity/scope/profile_identity_scope.h"

#include <QString>

namespace tolvane {

template <class Request>
Request scopedIdentityRequest(const ProfileIdentityScope& scope)
{
    Request request;
    request.set_expected_profile_generation(quint64(scope.profileGeneration));
    return request;
}

template <class Request>
Request scopedIdentityChange(const QString& requestId, const ProfileIdentityScope& scope)
{
    auto request = scopedIdentityRequest<Request>(scope);
    request.set_request_id(requestId.toStdString());
    return request;
}

} // namespace tolvane
