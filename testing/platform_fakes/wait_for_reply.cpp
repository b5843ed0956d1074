/*
 * Turns an asynchronous channel call into a blocking one by running a local event loop that the
 * reply or a guard timer ends.
 */
#include "testing/platform_fakes/wait_for_reply.h"

#include <QEventLoop>
#include <QTimer>

#include <gtest/gtest.h>

#include <optional>

namespace tolvane::testing {

MethodReply waitForReply(MethodChannelRegistry& registry, const QString& channel,
                         const QString& method, const QVariant& arguments, int guardMs)
{
    QEventLoop loop;
    std::optional<MethodReply> reply;
    registry.send(channel, method, arguments, [&](MethodReply answer) {
        reply = std::move(answer);
        loop.quit();
    });
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, &loop, &QEventLoop::quit);
    guard.start(guardMs);
    loop.exec();
    // Either event ends the loop, so the optional tells which it was. ADD_FAILURE does not stop
    // the test, so the caller still gets an error reply to work with.
    if (!reply) {
        ADD_FAILURE() << "no reply to " << method.toStdString() << " on " << channel.toStdString();
        return MethodReply::error(QStringLiteral("no_reply"));
    }
    return *reply;
}

}  // namespace tolvane::testing
