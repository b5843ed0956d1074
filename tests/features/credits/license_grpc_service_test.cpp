/*
 * Checks what the licence service returns and logs for a credit balance request, with a fake agent
 * answering and a private log capturing console lines. Each case queues a reply, runs the request
 * to its end, then takes the lines written since the last take. A balance is expected only from a
 * successful reply that carries one; the other outcomes give none and differ in whether, and at
 * what level, they are logged.
 */
#include "features/credits/data/license_grpc_service.h"

#include "core/log/app_log_service.h"
#include "core/persistence/memory_preference_store.h"
#include "testing/coro/wait_for_task.h"
#include "testing/fake_identity/fake_identity_agent.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <mutex>

namespace tolvane {
namespace {

namespace lic = brivanta::facade::license;
using test::UnaryReply;

// The service with its own log output, whose lines the test reads.
class LicenseService : public ::testing::Test {
protected:
    // Both callbacks reach back into the fixture, so preferences, mutex and lines are declared
    // before log: they exist before it starts and outlive it.
    LicenseService()
        : log(AppLogServiceOptions{.preferences = [this]() -> PreferenceStore& { return preferences; },
              .output = {.console = [this](const QString& line) { capture(line); }}})
    {
    }
    // Pending output still calls capture, so it is drained while the fixture is whole.
    ~LicenseService() override { log.output().waitForIdle(); }

    void capture(const QString& line)
    {
        const std::lock_guard lock(mutex);
        lines.append(line);
    }
    // The console lines without their colours.
    QStringList takeLines()
    {
        // Waits before locking: capture needs the same mutex, so waiting for the output while
        // holding it could block for good.
        log.output().waitForIdle();
        const std::lock_guard lock(mutex);
        // The exchange leaves lines empty, so each case sees only its own output.
        QStringList plain = std::exchange(lines, {});
        for (QString& line : plain) {
            // Removes colour sequences such as "\x1b[33m", which would otherwise break the
            // endsWith checks.
            line.remove(QRegularExpression(QStringLiteral("\x1b\\[[0-9;]*m")));
        }
        return plain;
    }

    MemoryPreferenceStore preferences;
    std::mutex mutex;
    QStringList lines;
    AppLogService log;
    test::FakeIdentityAgent agent;
    LicenseGrpcService service{agent.channels, std::make_shared<const TaggedLogger>(QStringLiteral("LicenseGrpc"), log)};
};

// Success and the presence of a balance are set independently, so a reply can contradict itself:
// refused, yet carrying 1200.
lic::GetCreditBalanceResponse reply(bool success, bool withBalance)
{
    lic::GetCreditBalanceResponse response;
    response.set_success(success);
    if (withBalance) {
        response.mutable_balance()->set_balance(1200);
        response.mutable_balance()->set_reserved_balance(30);
    }
    return response;
}

TEST_F(LicenseService, GivesTheBalanceOnlyFromASuccessfulReplyWithOne)
{
    // A reply that arrives but is unusable is expected to leave one warning naming both flags; an
    // UNAVAILABLE status gives no balance and no line from this log.
    const struct {
        UnaryReply<lic::GetCreditBalanceResponse> answer;
        std::optional<qint64> balance;
        const char* logged;  // the line's ending, or none
    } cases[] = {
        {UnaryReply<lic::GetCreditBalanceResponse>::success(reply(true, true)), 1200, nullptr},
        {UnaryReply<lic::GetCreditBalanceResponse>::success(reply(true, false)), std::nullopt,
            "[LicenseGrpc] - 积分余额响应不可用: success=true hasBalance=false"},
        {UnaryReply<lic::GetCreditBalanceResponse>::success(reply(false, true)), std::nullopt,
            "[LicenseGrpc] - 积分余额响应不可用: success=false hasBalance=true"},
        {UnaryReply<lic::GetCreditBalanceResponse>::failure(grpc::Status(grpc::StatusCode::UNAVAILABLE, "down")),
            std::nullopt, nullptr},
    };
    for (const auto& c : cases) {
        agent.license.GetCreditBalanceReplies.push(c.answer);
        const auto balance = testing::waitForTask(service.getCreditBalance());
        EXPECT_EQ(balance ? std::optional<qint64>(balance->balance()) : std::nullopt, c.balance);
        const QStringList logged = takeLines();
        if (c.logged) {
            ASSERT_EQ(logged.size(), 1);
            EXPECT_TRUE(logged[0].contains(QLatin1String("WARN"))) << logged[0].toStdString();
            EXPECT_TRUE(logged[0].endsWith(QString::fromUtf8(c.logged))) << logged[0].toStdString();
        } else {
            EXPECT_TRUE(logged.isEmpty()) << logged.join('\n').toStdString();
        }
    }
    const auto calls = agent.server.callsTo("/brivanta.facade.license.LicenseFacadeService/GetCreditBalance");
    // One call per case means that the failed one was not repeated. The time left is measured
    // after the calls, so it can only be below the limit set, and 8 seconds serves as an upper
    // bound.
    ASSERT_EQ(calls.size(), 4u);
    ASSERT_TRUE(calls[0].deadline.has_value());
    EXPECT_LE(*calls[0].deadline - std::chrono::system_clock::now(), std::chrono::seconds(8));
}

TEST_F(LicenseService, AnyOtherFailureIsLoggedByTypeAndGivesNone)
{
    // With no channel the request fails before it reaches the agent. The error must end as an
    // empty result and one ERROR line naming its type, not escape to the caller.
    agent.channels.channel.reset();
    EXPECT_EQ(testing::waitForTask(service.getCreditBalance()), std::nullopt);
    const QStringList logged = takeLines();
    ASSERT_EQ(logged.size(), 1);
    EXPECT_TRUE(logged[0].contains(QLatin1String("ERROR"))) << logged[0].toStdString();
    EXPECT_TRUE(logged[0].endsWith(QStringLiteral("[LicenseGrpc] - 积分余额读取失败: errorType=tolvane.ChannelNotInitializedError")))
        << logged[0].toStdString();
}

} // namespace
} // namespace tolvane
