// The fake-node-agent demo executable signs its account in, so the demo can run signed in.

#include "core/connection/transport/local_channel_credentials.h"
#include "core/connection/transport/local_client_channel.h"
#include "features/auth/data/auth_grpc_service.h"
#include "testing/coro/wait_for_task.h"
#include "testing/fake_node_agent_exe/fake_node_agent_process.h"
#include "testing/fake_services/fake_agent_channel.h"

#include <QCryptographicHash>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tolvane {
namespace {

QString digestOf(const QString& password)
{
    return QString::fromLatin1(QCryptographicHash::hash(password.toUtf8(), QCryptographicHash::Sha256).toHex());
}

TEST(DemoAccount, SignsInWithTheDocumentedPasswordAndRefreshesItsAuthorization)
{
    QTemporaryDir home;
    test::FakeNodeAgentProcess agent(home.path());
    ASSERT_TRUE(agent.start());
    QFile document(home.filePath(QStringLiteral("fake_node_agent/credentials.json")));
    ASSERT_TRUE(document.open(QIODevice::ReadOnly));
    test::SettableChannelProvider channels;
    channels.channel = std::make_shared<LocalClientChannel>(
        LocalChannelCredentials::decode(QString::fromUtf8(document.readAll())), agent.port());
    AuthGrpcService service(channels);

    const LoginResult wrong = testing::waitForTask(
        service.login({QStringLiteral("demo@tolvane.test"), digestOf(QStringLiteral("guess")), {}, {}}, {}));
    EXPECT_FALSE(wrong.success);
    const LoginResult signedIn = testing::waitForTask(
        service.login({QStringLiteral("demo@tolvane.test"), digestOf(QStringLiteral("tolvane-demo")), {}, {}}, {}));
    EXPECT_TRUE(signedIn.success);
    const AuthStatus status = testing::waitForTask(service.getAuthStatus());
    EXPECT_EQ(status.email, QStringLiteral("demo@tolvane.test"));
    EXPECT_EQ(status.profileRuntimeState, ProfileRuntimeState::ready);
    EXPECT_EQ(status.profileGeneration, 1u);

    // Refreshing the authorization (settings, user menu) fetches every space's certificates.
    const SyncCertsResult refreshed = testing::waitForTask(service.syncCertificates());
    EXPECT_TRUE(refreshed.success);
    EXPECT_TRUE(refreshed.failedSpaceIds.isEmpty());
    EXPECT_GT(refreshed.syncedCount, 0);
    channels.channel.reset();
    agent.stop();
}

}  // namespace
}  // namespace tolvane
