// The ping against the fake HealthService in this process, over a real local channel.

#include "core/connection/security/local_health_verification.h"

#include "core/connection/transport/local_node_agent_identity.h"
#include "core/connection/transport/local_transport_error.h"
#include "core/file/paths/app_dir.h"
#include "testing/coro/wait_for_task.h"
#include "testing/fake_node_agent/pump_until.h"
#include "testing/fake_services/fake_node_agent_services.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tolvane {
namespace {

using namespace brivanta::client::common;
using Mode = test::FakeHealthService::ProofMode;

const test::TestPki& localPki()
{
    static const test::TestPki pki = test::TestPki::create(kLocalNodeAgentAuthority);
    return pki;
}

class LocalHealthVerification : public ::testing::Test {
protected:
    void SetUp() override
    {
        const std::string machineId(64, 'c');
        QFile file(home.filePath(QStringLiteral("data/machine_id")));
        QDir().mkpath(home.filePath(QStringLiteral("data")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray::fromStdString(machineId));
        file.close();
        AppDir::setPaths({home.filePath("config"), home.filePath("data"), home.filePath("state"), home.filePath("run")});
        services.health.setMachineId(machineId);
        services.addTo(server);
        server.start();
        LocalChannelCredentials credentials;
        credentials.authority = kLocalNodeAgentAuthority;
        credentials.caCertificate = localPki().ca.certificatePem();
        credentials.clientCertificate = localPki().client.certificate;
        credentials.clientKey = localPki().client.privateKey;
        channel = std::make_shared<LocalClientChannel>(credentials, server.port());
    }
    void TearDown() override { AppDir::resetForTesting(); }

    // The local code of the failure, 0 for a pass, -1 for another failure.
    int verify(std::chrono::milliseconds timeout = std::chrono::seconds(5))
    {
        try {
            testing::waitForTask(verifyLocalHealth(HealthServiceClient(channel), *channel, 7, timeout));
            return 0;
        } catch (const LocalTransportGrpcError& error) {
            return error.localCode;
        } catch (const GrpcError& error) {
            return error.status.error_code() == grpc::StatusCode::UNAVAILABLE && error.status.error_message().empty()
                ? int(ERROR_CODE_CONNECTION_FAILED) : -1;
        }
    }

    QTemporaryDir home;
    test::FakeNodeAgentServices services;
    test::FakeNodeAgentServer server{localPki()};
    std::shared_ptr<LocalClientChannel> channel;
};

TEST_F(LocalHealthVerification, SendsTheFreshChallengeAndAcceptsTheProof)
{
    EXPECT_EQ(verify(), 0);
    const auto ping = services.health.PingRequests.last();
    ASSERT_TRUE(ping);
    EXPECT_EQ(ping->sequence(), 7u);
    EXPECT_EQ(ping->source_id(), "velaro_ui");
    EXPECT_EQ(ping->source_type(), brivanta::client::health::SOURCE_TYPE_VELARO_UI);
    EXPECT_EQ(ping->same_machine_challenge().size(), 32u);
    EXPECT_TRUE(ping->machine_id().empty());
    EXPECT_EQ(server.calls().back().authority, kLocalNodeAgentAuthority);
}

TEST_F(LocalHealthVerification, EveryIdentityFaultIsAMismatchAndNotServingIsUnavailable)
{
    const std::vector<std::pair<Mode, int>> cases{{Mode::wrongProof, ERROR_CODE_LOCAL_IDENTITY_MISMATCH},
        {Mode::otherSequence, ERROR_CODE_LOCAL_IDENTITY_MISMATCH}, {Mode::otherSource, ERROR_CODE_LOCAL_IDENTITY_MISMATCH},
        {Mode::withTargetId, ERROR_CODE_LOCAL_IDENTITY_MISMATCH}, {Mode::shortNonce, ERROR_CODE_LOCAL_IDENTITY_MISMATCH}};
    for (const auto& [mode, code] : cases) {
        services.health.setProofMode(mode);
        EXPECT_EQ(verify(), code) << static_cast<int>(mode);
    }
    services.health.setProofMode(Mode::correct);
    services.health.setServingStatus(brivanta::client::health::SERVICE_STATUS_STARTING);
    EXPECT_EQ(verify(), ERROR_CODE_CONNECTION_FAILED);
}

TEST_F(LocalHealthVerification, MachineIdOfAnotherFormIsAMismatch)
{
    QFile file(home.filePath(QStringLiteral("data/machine_id")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(QByteArray(64, 'C'));
    file.close();
    services.health.setMachineId(std::string(64, 'C'));
    EXPECT_EQ(verify(), ERROR_CODE_LOCAL_IDENTITY_MISMATCH);
}

TEST_F(LocalHealthVerification, DeadlineIsAHealthTimeoutAndTerminationIsReplaced)
{
    auto gate = std::make_shared<test::ReplyGate>();
    services.health.holdPings(gate);
    EXPECT_EQ(verify(std::chrono::milliseconds(50)), ERROR_CODE_LOCAL_HEALTH_TIMEOUT);

    auto pending = verifyLocalHealth(HealthServiceClient(channel), *channel, 8, std::chrono::seconds(5));
    ASSERT_TRUE(test::pumpUntil([&] { return gate->waiting() >= 1; }));
    channel->terminate();
    try {
        testing::waitForTask(std::move(pending));
        ADD_FAILURE() << "the ping passed";
    } catch (const LocalTransportGrpcError& error) {
        EXPECT_EQ(error.localCode, ERROR_CODE_LOCAL_CONNECTION_REPLACED);
    }
    gate->open();
}

TEST(ConfirmLocalHealth, RetriesOnceAfterATimeoutWhenAllowed)
{
    struct Case {
        const char* name;
        std::vector<int> outcomes;  // local code per try, 0 = pass
        bool retryAllowed;
        int expected;               // 0 = false, 1 = true, else the failure's code
        int tries;
    };
    const std::vector<Case> cases{
        {"passes at once", {0}, true, 0, 1},
        {"passes on retry", {ERROR_CODE_LOCAL_HEALTH_TIMEOUT, 0}, true, 1, 2},
        {"times out twice", {ERROR_CODE_LOCAL_HEALTH_TIMEOUT, ERROR_CODE_LOCAL_HEALTH_TIMEOUT}, true,
            ERROR_CODE_LOCAL_HEALTH_TIMEOUT, 2},
        {"no retry on a fresh channel", {ERROR_CODE_LOCAL_HEALTH_TIMEOUT, 0}, false, ERROR_CODE_LOCAL_HEALTH_TIMEOUT, 1},
        {"no retry after a mismatch", {ERROR_CODE_LOCAL_IDENTITY_MISMATCH, 0}, true, ERROR_CODE_LOCAL_IDENTITY_MISMATCH, 1},
    };
    for (const Case& c : cases) {
        std::vector<std::chrono::milliseconds> timeouts;
        int notices = 0;
        LocalHealthConfirmation confirmation;
        confirmation.timeout = std::chrono::seconds(2);
        if (c.retryAllowed) {
            confirmation.retryTimeout = std::chrono::seconds(4);
        }
        confirmation.onRetry = [&] { ++notices; };
        confirmation.verify = [&](std::chrono::milliseconds timeout) -> QCoro::Task<void> {
            const int outcome = c.outcomes[timeouts.size()];
            timeouts.push_back(timeout);
            if (outcome != 0) {
                throw localTransportError(static_cast<ErrorCode>(outcome));
            }
            co_return;
        };
        int result = -1;
        try {
            result = testing::waitForTask(confirmLocalHealth(confirmation)) ? 1 : 0;
        } catch (const LocalTransportGrpcError& error) {
            result = error.localCode;
        }
        EXPECT_EQ(result, c.expected) << c.name;
        EXPECT_EQ(static_cast<int>(timeouts.size()), c.tries) << c.name;
        EXPECT_EQ(notices, c.tries - 1) << c.name;
        if (c.tries == 2) {
            EXPECT_EQ(timeouts[1], std::chrono::seconds(4)) << c.name;
        }
    }
}

} // namespace
} // namespace tolvane
