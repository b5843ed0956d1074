#pragma once

#include "core/platform/method_reply.h"

#include <QString>

namespace tolvane {

// Raises the reply's error as PlatformError; a reply "not implemented" (no handler on the host)
// becomes the missing-plug-in failure. Success passes.
void throwIfReplyFailed(const MethodReply& reply, const QString& method, const QString& channel);

}  // namespace tolvane
