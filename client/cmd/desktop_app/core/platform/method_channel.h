#pragma once

#include "core/platform/method_channel_registry.h"
#include "core/platform/method_reply.h"

#include <QPointer>
#include <QString>
#include <QVariant>

#include <qcoro/qcorotask.h>

namespace tolvane {

// One named channel on a registry, as App uses it: invoke a method and await its reply. A host
// uses setMethodCallHandler() to answer the channel's calls.
class MethodChannel {
public:
    MethodChannel(MethodChannelRegistry& registry, QString name);

    const QString& name() const { return m_name; }

    void invokeMethod(const QString& method, const QVariant& arguments,
                      MethodChannelRegistry::ReplyCallback onReply) const;
    // The reply of the call; a registry that is gone answers "not implemented".
    QCoro::Task<MethodReply> invoke(QString method, QVariant arguments = {}) const;

    void setMethodCallHandler(MethodChannelRegistry::Handler handler) const;

private:
    QPointer<MethodChannelRegistry> m_registry;
    QString m_name;
};

}  // namespace tolvane
