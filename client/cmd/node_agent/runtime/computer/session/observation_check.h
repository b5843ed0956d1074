#pragma once

#include "runtime/computer/action/action.h"
#include "runtime/computer/driver/driver.h"

namespace computer::session {

// What the session layer requires of an environment's observation before it becomes current:
// identity and size, unique element identifiers, and an image exactly as requested.
Error checkObservation(const action::Observation& observation, const driver::ObserveRequest& request);

} // namespace computer::session
