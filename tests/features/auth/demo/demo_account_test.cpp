// The fake-node-agent demo executable signs its account in, so the demo can run signed in: with
// the documented password and the digits its captcha picture shows.

#include "core/connection/transport/local_channel_credentials.h"
#include "core/connection/transport/local_client_channel.h"
#include "features/auth/data/auth_grpc_service.h"
#include "testing/coro/wait_for_task.h"
#include "testing/fake_auth/demo_captcha.h"
#include "testing/fake_node_agent_exe/demo_agent_test.h"
#include "testing/fake_node_agent_exe/fake_node_agent_process.h"
#include "testing/fake_services/fake_agent_channel.h"

#include <QCryptographicHash>
#include <QFile>
#include <QImage>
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

    // The demo asks for the four digits of its captcha picture; each picture answers once.
    const auto captcha = [&] {
        return testing::waitForTask(service.createAuthCaptcha(AuthCaptchaPurpose::login));
    };
    const auto digitsOf = [](const AuthCaptcha& shown) {
        return QString::fromStdString(test::demoCaptchaAnswer(shown.challengeId.toStdString()));
    };
    const AuthCaptcha first = captcha();
    const QImage picture = QImage::fromData(first.imagePng, "PNG");
    EXPECT_EQ(picture.size(), QSize(132, 44));
    const struct {
        const char* name;
        QString password;
        bool rightDigits;
        bool reuse;
        bool signsIn;
        const char* message;
    } attempts[] = {
        {"wrong password", QStringLiteral("guess"), true, false, false, "邮箱或密码错误"},
        {"wrong digits", QStringLiteral("tolvane-demo"), false, false, false, "验证码错误"},
        {"a used picture", QStringLiteral("tolvane-demo"), true, true, false, "验证码错误"},
        {"all right", QStringLiteral("tolvane-demo"), true, false, true, "登录成功"},
    };
    AuthCaptcha last = first;
    for (const auto& attempt : attempts) {
        SCOPED_TRACE(attempt.name);
        const AuthCaptcha shown = attempt.reuse ? last : captcha();
        last = shown;
        QString digits = digitsOf(shown);
        if (!attempt.rightDigits)
            digits = digits == QStringLiteral("2222") ? QStringLiteral("3333") : QStringLiteral("2222");
        const LoginResult result = testing::waitForTask(service.login(
            {QStringLiteral("demo@tolvane.test"), digestOf(attempt.password), shown.challengeId, digits}, {}));
        EXPECT_EQ(result.success, attempt.signsIn);
        EXPECT_EQ(result.message, QString::fromUtf8(attempt.message));
    }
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

// The profile page's changes against the demo: a new name is kept, the password changes only
// from the right old one and then signs in, and a reset mail the demo cannot send is refused.
class DemoAccountChanges : public test::DemoAgentTest {};

TEST_F(DemoAccountChanges, ChangesTheNameAndPasswordAndRefusesAMailItCannotSend)
{
    AuthGrpcService service(channels);
    const auto signIn = [&](const QString& password) {
        const AuthCaptcha shown = testing::waitForTask(service.createAuthCaptcha(AuthCaptchaPurpose::login));
        return testing::waitForTask(service.login({QStringLiteral("demo@tolvane.test"), digestOf(password), shown.challengeId,
                                                      QString::fromStdString(test::demoCaptchaAnswer(shown.challengeId.toStdString()))},
                                        {}))
            .success;
    };
    ASSERT_TRUE(signIn(QStringLiteral("tolvane-demo")));

    const std::optional<UserProfile> renamed = testing::waitForTask(service.updateProfile(QStringLiteral("演示用户"), {}));
    ASSERT_TRUE(renamed.has_value());
    EXPECT_EQ(renamed->displayName, QStringLiteral("演示用户"));
    EXPECT_EQ(testing::waitForTask(service.getAuthStatus()).displayName, QStringLiteral("演示用户"));

    EXPECT_FALSE(testing::waitForTask(service.changePassword(digestOf(QStringLiteral("new-secret")), digestOf(QStringLiteral("guess")))).success);
    EXPECT_TRUE(testing::waitForTask(service.changePassword(digestOf(QStringLiteral("new-secret")), digestOf(QStringLiteral("tolvane-demo")))).success);
    EXPECT_FALSE(signIn(QStringLiteral("tolvane-demo")));
    EXPECT_TRUE(signIn(QStringLiteral("new-secret")));

    const PasswordResetResult reset = testing::waitForTask(service.requestPasswordReset(QStringLiteral("demo@tolvane.test"),
        brivanta::common::LANGUAGE_ZH_CN));
    EXPECT_FALSE(reset.success);
    EXPECT_FALSE(reset.message.isEmpty());
}

}  // namespace
}  // namespace tolvane
