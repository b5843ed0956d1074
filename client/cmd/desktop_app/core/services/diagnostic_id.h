#pragma once

#include "brivanta/client/common/common.pb.h"

#include <QString>

namespace tolvane {

// The handle a user quotes to support: "BV-" and the code's number padded to four digits.
// An unspecified code counts as an internal error (BV-2000).
QString stableDiagnosticId(brivanta::client::common::ErrorCode code);

} // namespace tolvane
