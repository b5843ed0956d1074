/*
 * Checks what AppDelegate does for the process that hosts it: broken pipes become ordinary write
 * errors, platform channels open in two stages, and folder access is given up on quitting. The
 * second test runs the real event loop, so a QCoreApplication must already exist.
 */
#include "core/platform/method_channel_registry.h"
#include "core/platform/platform_channels.h"
#include "runner/app_delegate.h"
#include "runner/channels/security_scoped_bookmark_handler.h"
#include "testing/platform_fakes/wait_for_reply.h"

#include <QCoreApplication>
#include <QDir>
#include <QTimer>
#include <QVariantMap>

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <unistd.h>

namespace tolvane {
namespace {

TEST(AppDelegateTest, WritingToAClosedPipeFailsInsteadOfEndingTheProcess)
{
    // Starts from the default action, so an ignored signal inherited from earlier code can't make
    // the test pass.
    std::signal(SIGPIPE, SIG_DFL);
    AppDelegate delegate;
    struct sigaction current {};
    ASSERT_EQ(::sigaction(SIGPIPE, nullptr, &current), 0);
    EXPECT_EQ(current.sa_handler, SIG_IGN);

    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    ::close(fds[0]);
    // With the read end closed, this write would kill the test process if SIGPIPE still had its
    // default action.
    EXPECT_EQ(::write(fds[1], "x", 1), -1);
    EXPECT_EQ(errno, EPIPE);
    ::close(fds[1]);
}

TEST(AppDelegateTest, OpensTheFourChannelsAndReleasesAccessOnTermination)
{
    MethodChannelRegistry channels;
    AppDelegate delegate;
    delegate.setUpMainWindow(channels);
    for (const QLatin1String name : {kPlatformPathsChannel, kClipboardImageChannel, kSystemTtsChannel}) {
        EXPECT_TRUE(channels.hasHandler(name)) << name.data();
    }
    EXPECT_FALSE(channels.hasHandler(kSecurityScopedBookmarkChannel)) << "opened once launching has finished";
    delegate.applicationDidFinishLaunching(channels);
    EXPECT_TRUE(channels.hasHandler(kSecurityScopedBookmarkChannel));

    const MethodReply started = testing::waitForReply(channels, kSecurityScopedBookmarkChannel, QStringLiteral("startAccess"),
                                                      QVariantMap{{QStringLiteral("path"), QDir::tempPath()}});
    ASSERT_EQ(started.value(), QVariant(true));
    // Without a path in use here, the final check for an empty list would prove nothing.
    ASSERT_FALSE(delegate.bookmarkHandler().accessingPaths().isEmpty());

    // Quitting the application's event loop is what ends the host.
    QTimer::singleShot(0, QCoreApplication::instance(), &QCoreApplication::quit);
    QCoreApplication::exec();
    EXPECT_TRUE(delegate.bookmarkHandler().accessingPaths().isEmpty());
}

}  // namespace
}  // namespace tolvane
