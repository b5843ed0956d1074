/*
 * Turns a failed method reply into an exception, so that code after the call can go on to the
 * value; "not implemented" gets a code and text built here.
 */
#include "core/file/platform_reply.h"

#include "core/utils/app_errors.h"

namespace tolvane {

void throwIfReplyFailed(const MethodReply& reply, const QString& method, const QString& channel)
{
    if (reply.isNotImplemented()) {
        throw PlatformError(QStringLiteral("MissingPluginException"),
                            QStringLiteral("No implementation found for method ") + method +
                                QStringLiteral(" on channel ") + channel);
    }
    if (reply.isError()) {
        throw PlatformError(reply.errorCode(), reply.errorMessage(), reply.errorDetails());
    }
}

}  // namespace tolvane
