#pragma once

// Reading the protocol's error record. A code number that the enumeration does not list reads
// as "no code", exactly as if it had been left off the wire (the bytes themselves are kept).

#include "brivanta/client/common/common.pb.h"

#include <QString>

namespace tolvane {

bool hasCode(const brivanta::client::common::Error& error);
// The record's code, or ERROR_CODE_UNSPECIFIED when it has none (or an unknown number).
brivanta::client::common::ErrorCode errorCode(const brivanta::client::common::Error& error);

// True when the record reports a failure: a code other than 0 (unspecified) and 1 (success),
// including a number this client does not know.
bool isFailure(const brivanta::client::common::Error& error);

// A reply with an `error` field has failed when that field is present and is a failure.
template <class Reply>
bool hasFailure(const Reply& reply)
{
    return reply.has_error() && isFailure(reply.error());
}

// The user-safe text of a record: the message of the common public failure made from it.
QString safePublicMessage(const brivanta::client::common::Error& error);

} // namespace tolvane
