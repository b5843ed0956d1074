/*
 * Ties a channel name to a registry and offers its calls in callback and coroutine form. invoke()
 * wraps the registry's send() in a ReplyAwaiter, which keeps the reply and resumes the coroutine.
 * The registry is held by QPointer, so a channel may outlive it.
 */
#include "core/platform/method_channel.h"

#include <coroutine>

namespace tolvane {
namespace {

// Suspends the awaiting coroutine until the registry delivers the reply on the event loop.
class ReplyAwaiter {
public:
    ReplyAwaiter(QPointer<MethodChannelRegistry> registry, QString channel, QString method,
                 QVariant arguments)
        : m_registry(std::move(registry))
        , m_channel(std::move(channel))
        , m_method(std::move(method))
        , m_arguments(std::move(arguments))
    {
    }

    // Without a registry the coroutine does not suspend, and await_resume() returns the initial
    // "not implemented" reply.
    bool await_ready() const noexcept { return m_registry.isNull(); }

    void await_suspend(std::coroutine_handle<> awaiting)
    {
        // Capturing this works because the awaiter lives in the suspended coroutine's frame. The
        // reply is stored before resume(), which reads it and may destroy the awaiter, so nothing
        // may follow that call.
        m_registry->send(m_channel, m_method, m_arguments, [this, awaiting](MethodReply reply) {
            m_reply = std::move(reply);
            awaiting.resume();
        });
    }

    MethodReply await_resume() { return std::move(m_reply); }

private:
    QPointer<MethodChannelRegistry> m_registry;
    QString m_channel;
    QString m_method;
    QVariant m_arguments;
    MethodReply m_reply = MethodReply::notImplemented();
};

}  // namespace

MethodChannel::MethodChannel(MethodChannelRegistry& registry, QString name)
    : m_registry(&registry)
    , m_name(std::move(name))
{
}

void MethodChannel::invokeMethod(const QString& method, const QVariant& arguments,
                                 MethodChannelRegistry::ReplyCallback onReply) const
{
    // This answer comes before invokeMethod() returns, unlike the registry's queued replies.
    if (!m_registry) {
        if (onReply) {
            onReply(MethodReply::notImplemented());
        }
        return;
    }
    m_registry->send(m_name, method, arguments, std::move(onReply));
}

QCoro::Task<MethodReply> MethodChannel::invoke(QString method, QVariant arguments) const
{
    // Copied before the first suspension: the channel object may be gone when the reply comes.
    co_return co_await ReplyAwaiter(m_registry, m_name, std::move(method), std::move(arguments));
}

void MethodChannel::setMethodCallHandler(MethodChannelRegistry::Handler handler) const
{
    if (m_registry) {
        m_registry->setMethodCallHandler(m_name, std::move(handler));
    }
}

}  // namespace tolvane
