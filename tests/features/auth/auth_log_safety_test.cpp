// Password digests, captcha answers and real-name data never reach a log, even when the node
// agent's failure text repeats them.

#include "features/auth/data/auth_grpc_service.h"

#include "core/log/app_log_service.h"
#include "core/persistence/memory_preference_store.h"
#include "core/services/grpc_auth_required_events.h"
#include "testing/coro/wait_for_task.h"
#include "testing/fake_auth/fake_auth_agent.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <mutex>

namespace tolvane {
namespace {

namespace pb = brivanta::facade::auth;
using test::StreamScript;
using test::UnaryReply;

// Joins the service to a real log service whose console lines are collected in memory, so a test
// can search what would have been printed.
class AuthLogSafety : public ::testing::Test {
protected:
    AuthLogSafety()
        : log(AppLogServiceOptions{.preferences = [this]() -> PreferenceStore& { return preferences; },
              .output = {.console = [this](const QString& line) { capture(line); }}})
    {
        // The ask for sign-in is held for the whole process: one left by an earlier test of the
        // program is not this one's.
        GrpcAuthRequiredEvents::takePendingEvent();
    }
    ~AuthLogSafety() override
    {
        // Lets the output finish while the members that capture() writes to still exist.
        log.output().waitForIdle();
        GrpcAuthRequiredEvents::takePendingEvent();
    }

    void capture(const QString& line)
    {
        // The lines may be delivered from another thread than the test's, so writing and reading
        // share this mutex.
        const std::lock_guard lock(mutex);
        lines.append(line);
    }
    QString logged()
    {
        // The wait has to come before the lock. With the mutex already held, a line still on its
        // way would block in capture() and the output would never become idle.
        log.output().waitForIdle();
        const std::lock_guard lock(mutex);
        // Colour codes are removed so that they cannot split a phrase and hide it from the search.
        return lines.join(QLatin1Char('\n')).remove(QRegularExpression(QStringLiteral("\x1b\\[[0-9;]*m")));
    }

    // The order of these members matters: the log's callbacks use the preferences, the mutex and
    // the lines, so those are declared first and destroyed after it. The service comes last
    // because it needs both the agent and the log.
    MemoryPreferenceStore preferences;
    std::mutex mutex;
    QStringList lines;
    AppLogService log;
    test::FakeAuthAgent agent;
    AuthGrpcService service{agent.channels, std::make_shared<const TaggedLogger>(QStringLiteral("AuthGrpc"), log)};
};

TEST_F(AuthLogSafety, FailuresLogTheirCodeNotTheSecrets)
{
    const QString digest = QStringLiteral("5e884898da28047151d0e56f8dc6292773603d0d6aabbdd62a11ef721d1542d8");
    const QString answer = QStringLiteral("x7k2q");
    const QString realName = QStringLiteral("张三");
    const QString idCard = QStringLiteral("110101199003074321");
    // All four values go into one failure text, so each of the three failing calls gets every one
    // of them back from the agent.
    const std::string echo = (digest + QLatin1Char(' ') + answer + QLatin1Char(' ') + realName + QLatin1Char(' ') + idCard)
                                 .toStdString();
    // Each of the three failures has its own status code, so a log line can be matched to the call
    // that caused it.
    agent.auth.RegisterReplies.push(UnaryReply<pb::RegisterResponse>::failure(
        grpc::Status(grpc::StatusCode::INVALID_ARGUMENT, echo)));
    agent.auth.LoginWithProgressScripts.push(
        StreamScript<pb::LoginEvent>().end(grpc::Status(grpc::StatusCode::UNAUTHENTICATED, echo)));
    agent.auth.VerifyRealNameReplies.push(UnaryReply<pb::VerifyRealNameResponse>::failure(
        grpc::Status(grpc::StatusCode::INTERNAL, echo)));

    // The captcha answer and the digest are also sent as arguments here, so a log line made from
    // the request would be caught as well as one made from the reply.
    EXPECT_THROW(testing::waitForTask(service.registerAccount(answer, QStringLiteral("c1"), QStringLiteral("Ada"),
                     QStringLiteral("a@x.io"), brivanta::common::LANGUAGE_ZH_CN, digest, {})),
        GrpcPublicFailure);
    EXPECT_THROW(testing::waitForTask(service.login({QStringLiteral("a@x.io"), digest, QStringLiteral("c1"), answer}, {})),
        GrpcPublicFailure);
    EXPECT_THROW(testing::waitForTask(service.verifyRealName(idCard, realName)), GrpcPublicFailure);

    const QString text = logged();
    // These checks show that the failures were logged. Without them, an empty log would pass the
    // search for the four values below.
    EXPECT_TRUE(text.contains(QStringLiteral("register 失败: code=INVALID_ARGUMENT"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("login 失败: code=UNAUTHENTICATED"))) << text.toStdString();
    // The failed sign-in leaves a second line, from the layer that makes calls before
    // authentication, and that line must keep to the code too.
    EXPECT_TRUE(text.contains(QStringLiteral("PRE_AUTH 调用失败: transportCode=UNAUTHENTICATED"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("verifyRealName 失败: code=INTERNAL"))) << text.toStdString();
    for (const QString& secret : {digest, answer, realName, idCard}) {
        EXPECT_FALSE(text.contains(secret)) << secret.toStdString();
    }
    // A wrong password during sign-in is no reason to ask for sign-in again.
    EXPECT_FALSE(GrpcAuthRequiredEvents::takePendingEvent());
}

}  // namespace
}  // namespace tolvane
