/*
 * Exercises call routing by channel name through MethodChannelRegistry, and the MethodChannel
 * handle that sits on top of it. Handlers and replies run later on the event loop, so a test
 * either blocks in a waiting helper or calls send() and spins the loop until its callback has run.
 * Each test builds its own registry, so a handler set on the shared channel name does not reach
 * the next test.
 */
#include "core/platform/method_channel.h"
#include "core/platform/method_channel_registry.h"
#include "testing/platform_fakes/wait_for_reply.h"

#include <QCoreApplication>
#include <QPoint>
#include <QTest>
#include <QThread>
#include <QVariantMap>

#include <qcoro/qcorotask.h>

#include <gtest/gtest.h>

#include <thread>

namespace tolvane {
namespace {

using testing::waitForReply;

const QString kChannel = QStringLiteral("test/channel");

TEST(MethodChannelRegistryTest, DeliversTheCallAndItsReplyThroughTheEventLoop)
{
    MethodChannelRegistry registry;
    MethodCall received;
    registry.setMethodCallHandler(kChannel, [&](const MethodCall& call, const MethodResult& result) {
        received = call;
        result.success(QStringLiteral("done"));
    });

    bool replied = false;
    registry.send(kChannel, QStringLiteral("run"), QVariantMap{{QStringLiteral("n"), 3}},
                  [&](const MethodReply&) { replied = true; });
    EXPECT_FALSE(replied) << "a reply must never arrive inside send()";
    EXPECT_TRUE(received.method.isEmpty()) << "the handler runs on the event loop, not inside send()";

    // Waiting here spins the loop, which also lets the call sent above be handled. Both calls
    // carry the same method and argument, so received holds the same values whichever ran last.
    const MethodReply reply = waitForReply(registry, kChannel, QStringLiteral("run"),
                                           QVariantMap{{QStringLiteral("n"), 3}});
    EXPECT_EQ(received.method, QStringLiteral("run"));
    EXPECT_EQ(received.argumentMap().value(QStringLiteral("n")), QVariant(3));
    ASSERT_TRUE(reply.isSuccess());
    EXPECT_EQ(reply.value(), QVariant(QStringLiteral("done")));
    // The first call has its own callback, so its reply is waited for separately; the wait above
    // only covers the second call.
    EXPECT_TRUE(QTest::qWaitFor([&] { return replied; }));
}

TEST(MethodChannelRegistryTest, CarriesEachKindOfReply)
{
    struct Case {
        const char* name;
        MethodReply sent;
    };
    const Case cases[] = {
        {"success", MethodReply::success(QVariantList{1, QStringLiteral("a")})},
        {"null success", MethodReply::success()},
        {"error with details", MethodReply::error(QStringLiteral("E_CODE"), QStringLiteral("消息"), QStringLiteral("/x"))},
        {"error without message", MethodReply::error(QStringLiteral("E_CODE"))},
        {"not implemented", MethodReply::notImplemented()},
    };
    MethodChannelRegistry registry;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Setting a handler on a channel that already has one replaces it, so each round answers
        // with its own case.
        registry.setMethodCallHandler(kChannel, [&](const MethodCall&, const MethodResult& result) { result.reply(c.sent); });
        const MethodReply got = waitForReply(registry, kChannel, QStringLiteral("m"));
        // All the accessors are compared for each kind, including those that do not apply to it: a
        // success must come back with the same error fields it was sent with.
        EXPECT_EQ(got.kind(), c.sent.kind());
        EXPECT_EQ(got.value(), c.sent.value());
        EXPECT_EQ(got.errorCode(), c.sent.errorCode());
        EXPECT_EQ(got.errorMessage(), c.sent.errorMessage());
        EXPECT_EQ(got.errorDetails(), c.sent.errorDetails());
    }
}

TEST(MethodChannelRegistryTest, ChannelWithoutHandlerAnswersNotImplemented)
{
    MethodChannelRegistry registry;
    EXPECT_TRUE(waitForReply(registry, kChannel, QStringLiteral("m")).isNotImplemented());

    registry.setMethodCallHandler(kChannel, [](const MethodCall&, const MethodResult& result) { result.success(); });
    EXPECT_TRUE(registry.hasHandler(kChannel));
    // An empty function removes the handler, and the channel then answers as it did before one was
    // set.
    registry.setMethodCallHandler(kChannel, {});
    EXPECT_FALSE(registry.hasHandler(kChannel));
    EXPECT_TRUE(waitForReply(registry, kChannel, QStringLiteral("m")).isNotImplemented());
}

TEST(MethodChannelRegistryTest, OnlyTheFirstAnswerCounts)
{
    MethodChannelRegistry registry;
    registry.setMethodCallHandler(kChannel, [](const MethodCall&, const MethodResult& result) {
        // The first answer settles the result, so the late error is dropped and the caller sees 1.
        result.success(1);
        result.error(QStringLiteral("late"));
        EXPECT_TRUE(result.isAnswered());
    });
    int replies = 0;
    registry.send(kChannel, QStringLiteral("m"), {}, [&](const MethodReply&) { ++replies; });
    const MethodReply reply = waitForReply(registry, kChannel, QStringLiteral("m"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return replies > 0; }));
    // The wait above ends at the first reply. One more round of events gives a wrongly queued
    // second reply the chance to arrive and raise the count to 2.
    QCoreApplication::processEvents();
    EXPECT_EQ(replies, 1);
    EXPECT_EQ(reply.value(), QVariant(1));
}

TEST(MethodChannelRegistryTest, AnswerFromAnotherThreadArrivesOnTheRegistrysThread)
{
    MethodChannelRegistry registry;
    std::thread worker;
    registry.setMethodCallHandler(kChannel, [&](const MethodCall&, const MethodResult& result) {
        // The worker takes its own copy of result, because the handler's reference parameter is
        // not its to keep once the handler has returned.
        worker = std::thread([result] { result.success(QStringLiteral("from worker")); });
    });
    QThread* replyThread = nullptr;
    MethodReply reply;
    registry.send(kChannel, QStringLiteral("m"), {}, [&](MethodReply answer) {
        replyThread = QThread::currentThread();
        reply = std::move(answer);
    });
    // The pointer doubles as the arrival flag. It needs no lock as long as the callback runs on
    // this thread, which is what the test goes on to check.
    EXPECT_TRUE(QTest::qWaitFor([&] { return replyThread != nullptr; }));
    // The handler has run by now, so worker holds a started thread; destroying it without a join
    // would terminate the process.
    worker.join();
    EXPECT_EQ(reply.value(), QVariant(QStringLiteral("from worker")));
    EXPECT_EQ(replyThread, registry.thread());
}

TEST(MethodChannelRegistryTest, ValuesTheCodecCannotCarryAreRefused)
{
    MethodChannelRegistry registry;
    bool handled = false;
    registry.setMethodCallHandler(kChannel, [&](const MethodCall& call, const MethodResult& result) {
        handled = true;
        result.success(call.method == QLatin1String("badResult") ? QVariant(QPoint(1, 2)) : QVariant());
    });

    // A bad argument is refused before the handler is called, which is why handled must still be
    // false afterwards.
    const MethodReply badArgument = waitForReply(registry, kChannel, QStringLiteral("m"), QVariant(QPoint(1, 2)));
    EXPECT_FALSE(handled);
    EXPECT_EQ(badArgument.errorCode(), QStringLiteral("unsupported_value"));

    // Here the argument is fine and the result is not: the handler does run, and the caller gets
    // the error in place of the value.
    const MethodReply badResult = waitForReply(registry, kChannel, QStringLiteral("badResult"));
    EXPECT_TRUE(handled);
    EXPECT_EQ(badResult.errorCode(), QStringLiteral("unsupported_value"));
}

TEST(MethodChannelTest, InvokeAwaitsTheReply)
{
    MethodChannelRegistry registry;
    const MethodChannel channel(registry, kChannel);
    channel.setMethodCallHandler([](const MethodCall& call, const MethodResult& result) {
        result.success(call.arguments.toString() + QStringLiteral("!"));
    });
    // invoke() returns a coroutine task; waitFor runs the event loop until it is done, which also
    // lets the handler run.
    const MethodReply reply = QCoro::waitFor(channel.invoke(QStringLiteral("echo"), QStringLiteral("hi")));
    EXPECT_EQ(reply.value(), QVariant(QStringLiteral("hi!")));

    MethodReply viaCallback;
    channel.invokeMethod(QStringLiteral("echo"), QStringLiteral("yo"), [&](MethodReply r) { viaCallback = std::move(r); });
    EXPECT_TRUE(QTest::qWaitFor([&] { return viaCallback.isSuccess(); }));
    EXPECT_EQ(viaCallback.value(), QVariant(QStringLiteral("yo!")));
}

TEST(MethodChannelTest, ChannelWhoseRegistryIsGoneAnswersNotImplemented)
{
    auto registry = std::make_unique<MethodChannelRegistry>();
    const MethodChannel channel(*registry, kChannel);
    // The handle outlives its registry on purpose. A call through it must still complete, with the
    // same answer as a channel that has no handler.
    registry.reset();
    EXPECT_TRUE(QCoro::waitFor(channel.invoke(QStringLiteral("m"))).isNotImplemented());
}

}  // namespace
}  // namespace tolvane
