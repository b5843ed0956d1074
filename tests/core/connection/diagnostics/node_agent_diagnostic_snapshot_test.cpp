/*
 * Checks how a health answer or a failure becomes a diagnostic snapshot. Check time, attempt and
 * round trip are passed in, so no connection or clock is involved.
 */
#include "core/connection/diagnostics/node_agent_diagnostic_snapshot.h"

#include <gtest/gtest.h>

namespace tolvane {
namespace {

using namespace brivanta::client::health;
using namespace brivanta::client::common;

const QDateTime kCheckedAt = QDateTime(QDate(2026, 1, 1), QTime(12, 0), Qt::UTC);

TEST(NodeAgentDiagnosticSnapshot, ServingAnswerKeepsTrimmedVersionAndMicrosecondUptime)
{
    HealthCheckResponse response;
    response.set_status(SERVICE_STATUS_SERVING);
    response.set_version("  1.4.2 \n");
    response.mutable_uptime()->set_seconds(1);
    // 1 s is 1,000,000 µs and 1500 ns are 1.5 µs, cut to 1, which gives 1,000,001. Rounding up
    // would give 1,000,002.
    response.mutable_uptime()->set_nanos(1500);
    const auto snapshot = NodeAgentDiagnosticSnapshot::fromCheck(response, kCheckedAt, 0, std::chrono::milliseconds(12));
    EXPECT_EQ(snapshot.errorCode, ERROR_CODE_SUCCESS);
    EXPECT_EQ(snapshot.version, QStringLiteral("1.4.2"));
    EXPECT_EQ(snapshot.uptime.count(), 1'000'001);
    EXPECT_EQ(snapshot.roundTrip.count(), 12);
    EXPECT_EQ(snapshot.diagnosticId(), QStringLiteral("BV-0001"));

    // An answer without an uptime counts as 0 and is no error.
    response.clear_uptime();
    EXPECT_EQ(NodeAgentDiagnosticSnapshot::fromCheck(response, kCheckedAt, 0, {}).uptime.count(), 0);
}

TEST(NodeAgentDiagnosticSnapshot, AnswerThatIsNotServingIsServiceUnavailableWithItsStatus)
{
    HealthCheckResponse response;
    // The call itself succeeded, but any snapshot of a starting service must carry an error code.
    // The version that was sent is dropped, while the reported status is kept.
    response.set_status(SERVICE_STATUS_STARTING);
    response.set_version("1.0");
    const auto snapshot = NodeAgentDiagnosticSnapshot::fromCheck(response, kCheckedAt, 2, std::chrono::milliseconds(5));
    EXPECT_EQ(snapshot.errorCode, ERROR_CODE_SERVICE_UNAVAILABLE);
    EXPECT_EQ(snapshot.serviceStatus, SERVICE_STATUS_STARTING);
    EXPECT_TRUE(snapshot.version.isEmpty());
    EXPECT_EQ(snapshot.attempt, 2);
}

TEST(NodeAgentDiagnosticSnapshot, RuntimeFactsAreAddedToACopy)
{
    const auto base = NodeAgentDiagnosticSnapshot::failure(ERROR_CODE_SUCCESS, kCheckedAt, 0);
    // The four counts are all different, so two swapped arguments would show. The base must stay
    // unchanged, as its empty profile id proves below.
    const auto facts = base.withRuntimeStatus(QStringLiteral("p"), QStringLiteral("s"), 1, 3, 2, 4, QStringLiteral("ready"));
    EXPECT_EQ(facts.certificatesExpired, 1);
    EXPECT_EQ(facts.certificatesTotal, 3);
    EXPECT_EQ(facts.pluginsConnected, 2);
    EXPECT_EQ(facts.pluginsTotal, 4);
    EXPECT_EQ(facts.profileRuntimeState, QStringLiteral("ready"));
    EXPECT_EQ(facts.checkedAt, kCheckedAt);
    EXPECT_TRUE(base.activeProfileId.isEmpty());
}

} // namespace
} // namespace tolvane
