/*
 * Routes calls by channel name to handlers and brings replies back, both as queued events on the
 * registry's thread. send() copies the arguments through the codec and queues deliver(), which
 * gives the handler a MethodResult; its reply passes encodedReply() and then postReply(). A
 * handled call thus takes two trips through the event loop before its callback runs. Events still
 * queued when the registry is destroyed are dropped with it.
 */
#include "core/platform/method_channel_registry.h"

#include "core/platform/standard_codec_value.h"

#include <QMetaObject>
#include <QPointer>

namespace tolvane {
namespace {

MethodReply unsupportedValue()
{
    return MethodReply::error(QStringLiteral("unsupported_value"),
                              QStringLiteral("The value cannot be carried by the standard method codec"));
}

// The reply as the caller would decode it: success values go through the codec copy as well.
MethodReply encodedReply(MethodReply reply)
{
    if (reply.isSuccess()) {
        auto value = toStandardCodecValue(reply.value());
        return value ? MethodReply::success(*value) : unsupportedValue();
    }
    if (reply.isError()) {
        auto details = toStandardCodecValue(reply.errorDetails());
        // Details the codec cannot carry replace the whole error: the caller then sees
        // "unsupported_value" in place of the handler's code and message.
        return details ? MethodReply::error(reply.errorCode(), reply.errorMessage(), *details)
                       : unsupportedValue();
    }
    return reply;
}

}  // namespace

MethodChannelRegistry::MethodChannelRegistry(QObject* parent)
    : QObject(parent)
{
}

void MethodChannelRegistry::setMethodCallHandler(const QString& channel, Handler handler)
{
    // An empty handler unregisters the channel; any other replaces the one before it.
    if (handler) {
        m_handlers.insert(channel, std::move(handler));
    } else {
        m_handlers.remove(channel);
    }
}

bool MethodChannelRegistry::hasHandler(const QString& channel) const
{
    return m_handlers.contains(channel);
}

void MethodChannelRegistry::send(const QString& channel, const QString& method,
                                 const QVariant& arguments, ReplyCallback onReply)
{
    // Encoded before queuing, so the handler sees the values as they were at the call. Arguments
    // that cannot be encoded reach no handler, yet their error still arrives as a queued reply.
    auto encoded = toStandardCodecValue(arguments);
    if (!encoded) {
        postReply(std::move(onReply), unsupportedValue());
        return;
    }
    MethodCall call{method, *encoded};
    QMetaObject::invokeMethod(
        this, [this, channel, call = std::move(call), onReply = std::move(onReply)]() {
            deliver(channel, call, onReply);
        },
        Qt::QueuedConnection);
}

void MethodChannelRegistry::deliver(const QString& channel, const MethodCall& call,
                                    const ReplyCallback& onReply)
{
    // Looked up at delivery, so a handler removed in the meantime is absent as on a real host.
    const auto handler = m_handlers.value(channel);
    // The handler is a copy taken from the map, so it may replace or remove its own registration
    // while it runs.
    if (!handler) {
        postReply(onReply, MethodReply::notImplemented());
        return;
    }
    // The handler may keep the result and answer later, when the registry may be gone; the
    // QPointer then turns that answer into nothing.
    handler(call, MethodResult([registry = QPointer(this), onReply](MethodReply reply) {
        if (registry) {
            registry->postReply(onReply, encodedReply(std::move(reply)));
        }
    }));
}

void MethodChannelRegistry::postReply(ReplyCallback onReply, MethodReply reply)
{
    // Queued even from this thread: a caller never gets its reply before send() returned.
    QMetaObject::invokeMethod(
        this, [onReply = std::move(onReply), reply = std::move(reply)]() mutable {
            // A caller that wants no reply may pass an empty callback.
            if (onReply) {
                onReply(std::move(reply));
            }
        },
        Qt::QueuedConnection);
}

}  // namespace tolvane
