#pragma once

#include "brivanta/facade/computer/action.pb.h"
#include "brivanta/facade/computer/state.pb.h"
#include "runtime/computer/action/action.h"

// Conversion between the facade's wire messages and the driver's own records.
namespace computer::protocol {

namespace wire = brivanta::facade::computer;

// Strict about the payload's shape; the meaning is left to Action::validate, whose error comes
// back with the decoded action.
Result<action::Action> decodeAction(const wire::Action* message);
void encodeObservation(const action::Observation& observation, wire::Observation* message);
void encodeReceipt(const action::Receipt& receipt, wire::Receipt* message);

// Whole milliseconds since the Unix epoch, rounded down.
int64_t unixMillis(action::TimeStamp when);

} // namespace computer::protocol
