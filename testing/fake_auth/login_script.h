/*
 * Builds the two kinds of event a scripted sign-in stream carries: progress steps and a final
 * result.
 */
#pragma once

// Events of a scripted sign-in stream:
//
//   service.LoginWithProgressScripts.push(StreamScript<LoginEvent>()
//       .message(loginProgress("op", 1, running)).message(loginProgress("op", 2, succeeded))
//       .message(loginResult(true)));

#include "brivanta/facade/auth/auth.pb.h"

#include <string>
#include <vector>

namespace tolvane::test {

// The caller picks the sequence number; nothing here counts or checks it.
inline brivanta::facade::auth::LoginEvent loginProgress(const std::string& operationId, unsigned long long sequence,
                                                        brivanta::common::StartupState state)
{
    brivanta::facade::auth::LoginEvent event;
    brivanta::common::StartupProgress* progress = event.mutable_progress();
    progress->set_operation_id(operationId);
    progress->set_sequence(sequence);
    progress->set_state(state);
    // The step follows from the state: SUCCEEDED gives READY, and any other state gives
    // AUTHENTICATING. A script therefore cannot ask for a pair such as SUCCEEDED with
    // AUTHENTICATING.
    const bool done = state == brivanta::common::STARTUP_STATE_SUCCEEDED;
    progress->set_step(done ? brivanta::common::STARTUP_STEP_READY : brivanta::common::STARTUP_STEP_AUTHENTICATING);
    return event;
}

// With the defaults, the result has an empty message and no failed spaces. The ids are copied in
// order, duplicates included, and are independent of success, so a successful login can still list
// spaces that failed.
inline brivanta::facade::auth::LoginEvent loginResult(bool success, const std::string& message = {},
                                                      const std::vector<std::string>& failedSpaceIds = {})
{
    brivanta::facade::auth::LoginEvent event;
    brivanta::facade::auth::LoginResponse* result = event.mutable_result();
    result->set_success(success);
    result->set_message(message);
    for (const std::string& id : failedSpaceIds) {
        result->add_failed_space_ids(id);
    }
    return event;
}

}  // namespace tolvane::test
