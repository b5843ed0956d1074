#pragma once

#include "core/platform/method_call.h"
#include "core/platform/method_channel_registry.h"
#include "core/platform/method_reply.h"
#include "core/platform/method_result.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>

#include <functional>

namespace tolvane::testing {

// A scripted channel on a registry: records every call and answers each method with a fixed
// reply or a function of the arguments; unscripted methods get "not implemented". While holding,
// calls wait until the test answers them, to test what happens in between.
class FakeMethodChannel {
public:
    using Responder = std::function<MethodReply(const QVariant& arguments)>;

    FakeMethodChannel(MethodChannelRegistry& registry, QString name);
    ~FakeMethodChannel();
    FakeMethodChannel(const FakeMethodChannel&) = delete;
    FakeMethodChannel& operator=(const FakeMethodChannel&) = delete;

    void reply(const QString& method, const MethodReply& reply);
    void respond(const QString& method, Responder responder);

    void setHolding(bool holding) { m_holding = holding; }
    qsizetype pendingCount() const { return m_pending.size(); }
    // Answers the oldest held call with `reply`, or with its scripted reply when none is given.
    void answerNext();
    void answerNext(const MethodReply& reply);

    // Takes the handler off the registry: calls then fail as calls to a missing channel do.
    void uninstall();

    const QList<MethodCall>& calls() const { return m_calls; }
    const QString& name() const { return m_name; }

private:
    void handle(const MethodCall& call, const MethodResult& result);
    MethodReply scriptedReply(const MethodCall& call) const;

    struct Held {
        MethodCall call;
        MethodResult result;
    };

    QPointer<MethodChannelRegistry> m_registry;
    QString m_name;
    QHash<QString, Responder> m_responders;
    QList<MethodCall> m_calls;
    QList<Held> m_pending;
    bool m_holding = false;
};

}  // namespace tolvane::testing
