/*
 * Drives the platform paths channel through a method channel registry, as a caller of the channel
 * would, and checks the shape of its replies. Each test gets a fresh fixture with its own
 * registry, on which SetUp registers the channel before the first call. Unlike an injected lookup,
 * the last test has to change the real process environment and put it back.
 */
#include "core/platform/method_channel_registry.h"
#include "core/platform/platform_channels.h"
#include "runner/channels/platform_paths_channel.h"
#include "testing/platform_fakes/wait_for_reply.h"

#include <QDir>
#include <QVariantList>
#include <QVariantMap>

#include <gtest/gtest.h>

namespace tolvane {
namespace {

using testing::waitForReply;

class PlatformPathsChannelTest : public ::testing::Test {
protected:
    void SetUp() override { PlatformPathsChannel::registerWith(registry); }

    MethodReply resolve(const QVariant& argument, const QString& method = QStringLiteral("resolve"))
    {
        return waitForReply(registry, kPlatformPathsChannel, method, argument);
    }

    MethodChannelRegistry registry;
};

TEST_F(PlatformPathsChannelTest, ResolveAnswersFiveAbsolutePaths)
{
    // The identity is converted to QString so that the variant carries a plain string, the one
    // argument form accepted here.
    const MethodReply reply = resolve(QString(kLiteEditionIdentity));
    ASSERT_TRUE(reply.isSuccess());
    const QVariantList paths = reply.value().toList();
    ASSERT_EQ(paths.size(), 5);
    for (const QVariant& path : paths) {
        EXPECT_EQ(path.typeId(), QMetaType::QString);
        EXPECT_TRUE(QDir::isAbsolutePath(path.toString()));
        EXPECT_FALSE(path.toString().endsWith(QLatin1Char('/')));
    }
    EXPECT_TRUE(paths.at(2).toString().endsWith(kLiteEditionIdentity));
}

TEST_F(PlatformPathsChannelTest, ErrorsAndOtherMethods)
{
    struct Case {
        const char* name;
        QVariant argument;
    };
    // A valid identity wrapped in a map or a list is refused like an unknown one; the channel does
    // not look inside containers.
    const Case invalid[] = {
        {"missing", QVariant()},
        {"map holding the identity", QVariantMap{{QStringLiteral("id"), QString(kFullEditionIdentity)}}},
        {"list holding the identity", QVariantList{QString(kFullEditionIdentity)}},
        {"unknown identity", QStringLiteral("net.mirovex.tolvane.pro")},
    };
    for (const Case& c : invalid) {
        SCOPED_TRACE(c.name);
        const MethodReply reply = resolve(c.argument);
        EXPECT_EQ(reply.errorCode(), QStringLiteral("invalid_identity"));
        EXPECT_EQ(reply.errorMessage(), QStringLiteral("无效的应用身份"));
        EXPECT_TRUE(reply.errorDetails().isNull());
    }
    // The identity is valid here, so the answer can only come from the method name.
    EXPECT_TRUE(resolve(QString(kFullEditionIdentity), QStringLiteral("resolveAll")).isNotImplemented());
}

TEST_F(PlatformPathsChannelTest, NoHomeAndNoBaseDirectoriesIsUnavailable)
{
    const char* const names[] = {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME", "XDG_CACHE_HOME"};
    QList<QPair<const char*, QByteArray>> saved;
    for (const char* name : names) {
        // Only variables that were set are saved; restoring the others would turn unset into set
        // but empty.
        if (qEnvironmentVariableIsSet(name)) {
            saved.append({name, qgetenv(name)});
        }
        qunsetenv(name);
    }
    // The reply is taken while the variables are gone and examined after they are restored, so a
    // failed check cannot leak the emptied environment into later tests.
    const MethodReply reply = resolve(QString(kFullEditionIdentity));
    for (const auto& [name, value] : saved) {
        qputenv(name, value);
    }
    EXPECT_EQ(reply.errorCode(), QStringLiteral("paths_unavailable"));
    EXPECT_EQ(reply.errorMessage(), QStringLiteral("原生目录不可用"));
}

}  // namespace
}  // namespace tolvane
