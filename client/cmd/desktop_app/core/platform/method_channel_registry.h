#pragma once

#include "core/platform/method_call.h"
#include "core/platform/method_reply.h"
#include "core/platform/method_result.h"

#include <QHash>
#include <QObject>
#include <QString>

#include <functional>

namespace tolvane {

// The messenger between App and its host, both in this process: named channels, each with at
// most one handler. Calls and replies always cross the event loop (never re-entrantly inside
// send()), and their values are copied as the standard method codec would copy them.
class MethodChannelRegistry : public QObject {
    Q_OBJECT

public:
    using Handler = std::function<void(const MethodCall& call, const MethodResult& result)>;
    using ReplyCallback = std::function<void(MethodReply reply)>;

    explicit MethodChannelRegistry(QObject* parent = nullptr);

    // Installs the handler of `channel`, replacing any earlier one; an empty handler removes it.
    void setMethodCallHandler(const QString& channel, Handler handler);
    bool hasHandler(const QString& channel) const;

    // Delivers the call to the channel's handler on this object's thread and the reply to
    // `onReply`, also on this object's thread. A channel without a handler answers "not
    // implemented"; a value the codec cannot carry answers the "unsupported_value" error.
    void send(const QString& channel, const QString& method, const QVariant& arguments,
              ReplyCallback onReply);

private:
    void deliver(const QString& channel, const MethodCall& call, const ReplyCallback& onReply);
    void postReply(ReplyCallback onReply, MethodReply reply);

    QHash<QString, Handler> m_handlers;
};

}  // namespace tolvane
