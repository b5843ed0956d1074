/*
 * Builds replies through three factories that fill just the fields of their kind; notImplemented()
 * relies on the default kind, so a reply left untouched reads as not implemented.
 */
#include "core/platform/method_reply.h"

namespace tolvane {

MethodReply MethodReply::success(QVariant value)
{
    MethodReply reply;
    reply.m_kind = Kind::Success;
    reply.m_value = std::move(value);
    return reply;
}

MethodReply MethodReply::error(QString code, QString message, QVariant details)
{
    MethodReply reply;
    reply.m_kind = Kind::Error;
    reply.m_code = std::move(code);
    reply.m_message = std::move(message);
    reply.m_details = std::move(details);
    return reply;
}

MethodReply MethodReply::notImplemented()
{
    return MethodReply();
}

}  // namespace tolvane
