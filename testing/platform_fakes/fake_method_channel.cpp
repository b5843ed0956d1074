/*
 * Registers a handler that records each call, then answers it from a table of responders or, while
 * holding, queues it for answerNext.
 */
#include "testing/platform_fakes/fake_method_channel.h"

namespace tolvane::testing {

FakeMethodChannel::FakeMethodChannel(MethodChannelRegistry& registry, QString name)
    : m_registry(&registry)
    , m_name(std::move(name))
{
    // The handler captures `this`, so it must leave the registry before the object dies; the
    // destructor sees to that.
    registry.setMethodCallHandler(m_name, [this](const MethodCall& call, const MethodResult& result) {
        handle(call, result);
    });
}

FakeMethodChannel::~FakeMethodChannel()
{
    uninstall();
}

void FakeMethodChannel::reply(const QString& method, const MethodReply& reply)
{
    respond(method, [reply](const QVariant&) { return reply; });
}

void FakeMethodChannel::respond(const QString& method, Responder responder)
{
    m_responders.insert(method, std::move(responder));
}

void FakeMethodChannel::answerNext()
{
    if (!m_pending.isEmpty()) {
        // The script is looked up now, not when the call came in, so a responder set while the
        // call was held applies.
        const Held held = m_pending.takeFirst();
        held.result.reply(scriptedReply(held.call));
    }
}

void FakeMethodChannel::answerNext(const MethodReply& reply)
{
    if (!m_pending.isEmpty()) {
        m_pending.takeFirst().result.reply(reply);
    }
}

void FakeMethodChannel::uninstall()
{
    // The QPointer turns null when the registry is destroyed first, so the fake may outlive it.
    if (m_registry) {
        m_registry->setMethodCallHandler(m_name, {});
    }
}

void FakeMethodChannel::handle(const MethodCall& call, const MethodResult& result)
{
    m_calls.append(call);
    if (m_holding) {
        // Turning holding off does not release queued calls; each still needs answerNext.
        m_pending.append({call, result});
        return;
    }
    result.reply(scriptedReply(call));
}

MethodReply FakeMethodChannel::scriptedReply(const MethodCall& call) const
{
    // An unknown method yields an empty function, which becomes "not implemented" below.
    const Responder responder = m_responders.value(call.method);
    return responder ? responder(call.arguments) : MethodReply::notImplemented();
}

}  // namespace tolvane::testing
