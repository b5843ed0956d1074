/*
 * Sends method calls by channel name through a registry and checks what the installed fakes reply,
 * with no real host involved. Each test builds its own registry and fakes, so recorded calls and
 * held state don't carry over from one test to the other. The first test takes replies as they
 * come; the second holds one back and then removes a channel.
 */
#include "core/platform/platform_channels.h"
#include "testing/platform_fakes/fake_platform_channels.h"
#include "testing/platform_fakes/wait_for_reply.h"

#include <QCoreApplication>
#include <QTest>
#include <QVariantMap>

#include <gtest/gtest.h>

namespace tolvane {
namespace {

using testing::FakePlatformChannels;
using testing::waitForReply;

TEST(FakePlatformChannelsTest, AnswerOrdinaryCallsAsTheHostDoes)
{
    MethodChannelRegistry registry;
    FakePlatformChannels fakes(registry, QStringLiteral("/fake"));

    const MethodReply paths = waitForReply(registry, kPlatformPathsChannel, QStringLiteral("resolve"), QString(kFullEditionIdentity));
    // Stops the test here on a short list, since at(4) below needs five entries.
    ASSERT_EQ(paths.value().toList().size(), 5);
    // The path is the root given to the fakes, then the identity, then the entry's own folder:
    // "/fake" + identity + "/runtime".
    EXPECT_EQ(paths.value().toList().at(4), QVariant(QStringLiteral("/fake/net.mirovex.tolvane.full/runtime")));
    EXPECT_EQ(waitForReply(registry, kPlatformPathsChannel, QStringLiteral("resolve"), QStringLiteral("x")).errorCode(),
              QStringLiteral("invalid_identity"));

    const MethodReply bookmark = waitForReply(registry, kSecurityScopedBookmarkChannel, QStringLiteral("createBookmark"),
                                              QVariantMap{{QStringLiteral("path"), QStringLiteral("/m/a")}});
    // The bookmark goes back exactly as createBookmark returned it, so the path can only match if
    // the two calls agree on its form.
    const MethodReply access = waitForReply(registry, kSecurityScopedBookmarkChannel, QStringLiteral("startAccessFromBookmark"),
                                            QVariantMap{{QStringLiteral("bookmark"), bookmark.value()}});
    EXPECT_EQ(access.value().toMap().value(QStringLiteral("path")), QVariant(QStringLiteral("/m/a")));
    EXPECT_TRUE(access.value().toMap().value(QStringLiteral("accessGranted")).toBool());

    EXPECT_TRUE(waitForReply(registry, kClipboardImageChannel, QStringLiteral("readImage")).value().isNull());
    EXPECT_EQ(waitForReply(registry, kSystemTtsChannel, QStringLiteral("synthesizeToFile"),
                           QVariantMap{{QStringLiteral("outputPath"), QStringLiteral("/o.wav")}}).value(),
              QVariant(QStringLiteral("/o.wav")));
    // Counts this channel's calls alone; the path, bookmark and clipboard calls above don't add to
    // it.
    EXPECT_EQ(fakes.systemTts.calls().size(), 1);
}

TEST(FakePlatformChannelsTest, HeldCallsWaitForTheTestAndUninstalledChannelsAreMissing)
{
    MethodChannelRegistry registry;
    FakePlatformChannels fakes(registry, QStringLiteral("/fake"));
    // Set before the send, so that the call is held from the moment it arrives.
    fakes.systemTts.setHolding(true);

    bool replied = false;
    registry.send(kSystemTtsChannel, QStringLiteral("inspect"), {}, [&](const MethodReply&) { replied = true; });
    // Two turns of the loop give a reply that was merely queued the chance to arrive, so a false
    // flag means the call is really held.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_FALSE(replied);
    ASSERT_EQ(fakes.systemTts.pendingCount(), 1);
    fakes.systemTts.answerNext();
    // The reply may come on a later turn of the loop, so the test waits for it instead of checking
    // at once.
    EXPECT_TRUE(QTest::qWaitFor([&] { return replied; }));

    fakes.clipboardImage.uninstall();
    EXPECT_TRUE(waitForReply(registry, kClipboardImageChannel, QStringLiteral("readImage")).isNotImplemented());
}

}  // namespace
}  // namespace tolvane
