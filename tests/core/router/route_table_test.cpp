/*
 * Pins the mapping from locations to screens, shell branches and telemetry ids. matchRoute takes a
 * parsed location and yields a route plus the settings its screen receives, and
 * branchDefaultLocation goes the other way, from a branch index to its start path. The tracker
 * maps raw locations to ids and passes an id to its callback only when it differs from the one
 * before.
 */
#include "core/router/route_table.h"
#include "core/router/route_telemetry_tracker.h"

#include "testing/coro/wait_for_task.h"

#include <gtest/gtest.h>

using namespace tolvane;

TEST(RouteTable, ScreensAndSettingsOfLocations)
{
    struct Case {
        const char* location;
        const char* screen;
        // Index of the shell branch that holds the screen; the two invite entry pages expect -1
        // because they belong to none.
        int branch;
        QVariantMap settings;
    };
    // Settings are derived from the path and query, not just copied: "view=terminal" gives
    // initialTab 1, but the comparison is case-sensitive, so "Terminal" gives 0. A missing value
    // is treated per route: "/llm" leaves prompt out, while "/settings/referral" passes an empty
    // code.
    const Case cases[] = {
        {"/", "HomePage", 0, {}},
        {"/llm?prompt=hi", "LLMChatPage", 6, {{"prompt", "hi"}}},
        {"/llm", "LLMChatPage", 6, {}},
        {"/task-monitor?view=terminal&knowledgeBaseId=kb1", "TaskMonitorPage", 8,
         {{"initialTab", 1}, {"knowledgeBaseId", "kb1"}}},
        {"/task-monitor?view=Terminal", "TaskMonitorPage", 8, {{"initialTab", 0}}},
        {"/file-processor?knowledgeBaseId=kb1", "TaskMonitorPage", 8, {{"initialTab", 0}}},
        {"/text-analysis", "TextAnalysisPage", 13, {{"initialTab", "resources"}}},
        {"/text-analysis/classifier", "TextAnalysisPage", 13, {{"initialTab", "classifier"}}},
        {"/settings/referral", "ReferralPage", 15, {{"code", ""}}},
        {"/settings/referral/records/b7", "ReferralRecordPage", 15, {{"bindingId", "b7"}}},
        {"/auth/required?featureName=AI", "AuthRequiredPage", 15,
         {{"featureName", "AI"}, {"returnTo", ""}}},
        {"/space-invite/tok", "SpaceInviteEntryPage", -1, {{"token", "tok"}}},
        {"/invite/C0DE", "ReferralEntryPage", -1, {{"code", "C0DE"}}},
        {"/earn-credits", "EarnCreditsPage", 16, {}},
    };
    for (const Case& c : cases) {
        const auto match = matchRoute(AppLocation::parse(QString::fromLatin1(c.location)));
        ASSERT_TRUE(match.has_value()) << c.location;
        EXPECT_EQ(match->route->screen, c.screen) << c.location;
        EXPECT_EQ(match->route->branch, c.branch) << c.location;
        EXPECT_EQ(match->settings, c.settings) << c.location;
    }
    EXPECT_FALSE(matchRoute(AppLocation::parse(QStringLiteral("/nowhere"))).has_value());
    // The token segment is required, so the bare prefix matches no route.
    EXPECT_FALSE(matchRoute(AppLocation::parse(QStringLiteral("/space-invite"))).has_value());
}

TEST(RouteTable, SeventeenBranchesInOrder)
{
    // The position in this list is the branch number used in the cases above: "/llm" stands at
    // index 6 and "/settings" at 15. Inserting a branch in the middle shifts every later number.
    const char* defaults[kShellBranchCount] = {
        "/", "/file-index", "/image-tools", "/document-tools", "/video-tools", "/convert", "/llm",
        "/knowledge-base", "/task-monitor", "/lan-sharing", "/meeting", "/voice-production",
        "/translation", "/text-analysis", "/environment", "/settings", "/earn-credits"};
    for (int branch = 0; branch < kShellBranchCount; ++branch) {
        EXPECT_EQ(branchDefaultLocation(branch), defaults[branch]) << branch;
    }
}

TEST(RouteTelemetryTracker, ReportsEachChangeOnce)
{
    QList<TelemetryRouteId> reported;
    RouteTelemetryTracker tracker([&reported](TelemetryRouteId id) -> QCoro::Task<void> {
        reported.append(id);
        co_return;
    });
    // Six locations give four reports. "/settings?x=1" has the same id as the "/settings" before
    // it and is skipped, while returning to "/settings" after the credits page counts as a change.
    // The last two locations yield a single NOT_FOUND between them.
    for (const char* location : {"/settings", "/settings/credits", "/settings", "/settings?x=1",
                                 "/earn-credits", "/settings/referral"}) {
        tolvane::testing::waitForTask(tracker.track(QString::fromLatin1(location)));
    }
    using namespace brivanta::common;
    EXPECT_EQ(reported, (QList<TelemetryRouteId>{TELEMETRY_ROUTE_ID_SETTINGS,
                                                 TELEMETRY_ROUTE_ID_CREDIT_LEDGER,
                                                 TELEMETRY_ROUTE_ID_SETTINGS,
                                                 TELEMETRY_ROUTE_ID_NOT_FOUND}));
}
