#pragma once

#include "core/platform/method_channel_registry.h"
#include "core/platform/method_reply.h"

#include <QString>
#include <QVariant>

namespace tolvane::testing {

// Sends one call and runs the event loop until its reply arrives. A reply that never comes
// fails the test after `guardMs` instead of hanging the suite.
MethodReply waitForReply(MethodChannelRegistry& registry, const QString& channel,
                         const QString& method, const QVariant& arguments = {},
                         int guardMs = 30000);

}  // namespace tolvane::testing
