/*
 * Pins the rules behind the diagnostics page without building a page: how uptime and bundle names
 * are written, which text an error code gets, how system information is merged into a health
 * result, and where the plug-in action leads. Each rule is a plain function called with fixed
 * values, so the tests share no state and need no event loop.
 */
#include "features/settings/diagnostics/state/diagnostic_texts.h"
#include "features/settings/diagnostics/state/node_agent_diagnostics_gateway.h"
#include "features/settings/diagnostics/view/diagnostic_action_hub.h"

#include "core/services/public_error_message.h"

#include <gtest/gtest.h>

namespace tolvane {
namespace {

using namespace std::chrono;
namespace common = brivanta::client::common;

TEST(DiagnosticDuration, HoursKeepAtLeastTwoDigits)
{
    // Days are never split off, so 100 hours stay 100, and parts of a second are cut rather than
    // rounded: 999 milliseconds past one hour still read 01:00:00.
    const struct {
        microseconds uptime;
        const char* expected;
    } cases[] = {
        {hours(100) + minutes(2) + seconds(3), "100:02:03"},
        {seconds(59), "00:00:59"},
        {microseconds(0), "00:00:00"},
        {hours(1) + milliseconds(999), "01:00:00"},
        {hours(23) + minutes(59) + seconds(59), "23:59:59"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(formatDiagnosticDuration(c.uptime), QString::fromLatin1(c.expected)) << c.expected;
    }
}

TEST(DiagnosticBundleFileName, UtcBasicFormWithMillisecondsAndMicrosecondsOnlyWhenSet)
{
    const QDateTime utc(QDate(2025, 3, 4), QTime(5, 6, 7), Qt::UTC);
    EXPECT_EQ(diagnosticBundleFileName(utc), QStringLiteral("brivanta-diagnostic-20250304T050607000Z.zip"));
    EXPECT_EQ(diagnosticBundleFileName(utc.addMSecs(42)), QStringLiteral("brivanta-diagnostic-20250304T050607042Z.zip"));
    // Microseconds are a separate argument, padded to three digits behind the milliseconds: 42 and
    // 7 give 042007. Left out, as above, they add no digits.
    EXPECT_EQ(diagnosticBundleFileName(utc.addMSecs(42), 7),
        QStringLiteral("brivanta-diagnostic-20250304T050607042007Z.zip"));
    // A local time is converted to UTC first.
    EXPECT_EQ(diagnosticBundleFileName(utc.toOffsetFromUtc(8 * 3600)),
        QStringLiteral("brivanta-diagnostic-20250304T050607000Z.zip"));
}

TEST(DiagnosticFailureMessageKey, SpecificTextsWinThenTheGroupsThenInternal)
{
    const struct {
        common::ErrorCode code;
        const char* expected;
    } cases[] = {
        {common::ERROR_CODE_LOCAL_HEALTH_TIMEOUT, "common.failure.code.4010"},
        {common::ERROR_CODE_CONNECTION_TIMEOUT, "settings.diagnostics.failure.timeout"},
        {common::ERROR_CODE_AUTHENTICATION_FAILED, "settings.diagnostics.failure.authorization"},
        {common::ERROR_CODE_PERMISSION_DENIED, "settings.diagnostics.failure.authorization"},
        {common::ERROR_CODE_RESOURCE_EXHAUSTED, "settings.diagnostics.failure.resource_exhausted"},
        {common::ERROR_CODE_SERVICE_UNAVAILABLE, "settings.diagnostics.failure.unavailable"},
        {common::ERROR_CODE_NETWORK_ERROR, "settings.diagnostics.failure.unavailable"},
        {common::ERROR_CODE_INTERNAL_ERROR, "settings.diagnostics.failure.internal"},
    };
    // Hands the text back untranslated, since only whether a code has a text of its own matters
    // here.
    const auto keep = [](const QString&, const QString& text) { return text; };
    for (const auto& c : cases) {
        // A code with its own error text always takes that text's key.
        const QString expected = specificErrorMessage(c.code, keep)
            ? QStringLiteral("common.failure.code.") + QString::number(static_cast<int>(c.code))
            : QString::fromLatin1(c.expected);
        // The table's key counts only for codes without a text of their own. For the others the
        // key is built from the number, so 4010 gives common.failure.code.4010.
        EXPECT_EQ(diagnosticFailureMessageKey(c.code), expected) << c.expected;
    }
    // Makes sure that both ways of forming the expected key are really taken, with one code for
    // each.
    EXPECT_TRUE(specificErrorMessage(common::ERROR_CODE_LOCAL_HEALTH_TIMEOUT, keep).has_value());
    EXPECT_FALSE(specificErrorMessage(common::ERROR_CODE_CONNECTION_TIMEOUT, keep).has_value());
}

TEST(DiagnosticSystemInfoMerge, CountsExpiredSpacesAndTakesTheRuntimeFacts)
{
    NodeAgentDiagnosticSnapshot health;
    health.serviceStatus = brivanta::client::health::SERVICE_STATUS_SERVING;
    health.errorCode = common::ERROR_CODE_SUCCESS;
    EXPECT_TRUE(isHealthy(health));
    SystemInfo info;
    info.pluginConnected = 2;
    info.pluginTotal = 3;
    info.activeProfileId = QStringLiteral("profile-1");
    info.profileRuntimeState = QStringLiteral("ready");
    // Two spaces with opposite flags, of which one counts as expired, giving 1 of 2 below.
    info.workspaces = {{QStringLiteral("a"), QStringLiteral("a"), true, false, {}},
        {QStringLiteral("b"), QStringLiteral("b"), false, true, {}}};
    const NodeAgentDiagnosticSnapshot merged = withSystemInfo(health, info);
    EXPECT_EQ(merged.pluginsConnected, 2);
    EXPECT_EQ(merged.pluginsTotal, 3);
    EXPECT_EQ(merged.certificatesExpired, 1);
    EXPECT_EQ(merged.certificatesTotal, 2);
    // Neither listed space has this id and the input names no active space, so the merge falls
    // back to "public".
    EXPECT_EQ(merged.activeSpaceId, QStringLiteral("public"));
    EXPECT_EQ(merged.activeProfileId, QStringLiteral("profile-1"));
}

TEST(DiagnosticPluginAction, OpensThePluginManagerWithItsDiagnosticsFlag)
{
    // Developer mode changes only the first flag; the diagnostics flag is set either way.
    EXPECT_EQ(diagnosticsPluginManagerLocation(false), QStringLiteral("/settings/plugins?developer=0&diagnostics=1"));
    EXPECT_EQ(diagnosticsPluginManagerLocation(true), QStringLiteral("/settings/plugins?developer=1&diagnostics=1"));
}

} // namespace
} // namespace tolvane
