#pragma once

// The reason a failed identity step carries, and the profile the suites sign in as:
//
//   EXPECT_EQ(reasonOf(controller.state().error), IdentityFailureReason::profileUnavailable);

#include "core/identity/identity_failure.h"
#include "testing/fake_identity/signed_in_scope.h"

#include <exception>
#include <optional>

namespace tolvane::test {

// The reason of an identity failure; none for no error or another kind of error.
inline std::optional<IdentityFailureReason> reasonOf(std::exception_ptr error)
{
    try {
        if (error) {
            std::rethrow_exception(error);
        }
    } catch (const IdentityFailure& failure) {
        return failure.reason();
    } catch (...) {
    }
    return std::nullopt;
}

} // namespace tolvane::test
