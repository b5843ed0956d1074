/*
 * Checks how a requested location turns into a permission requirement or a sign-in redirect, and
 * how such locations are parsed and written. The first tests ask requirementForPath for the
 * feature behind a path; the guest test drives redirectFor, which consults an injected login check
 * and yields a target or nothing. Display names depend on the translation table in force, which is
 * process-wide state: the expectations in Chinese hold while no table is set, so the English test
 * has to put that state back.
 */
#include "core/router/route_permission_guard.h"

#include "core/i18n/i18n_service.h"
#include "testing/coro/wait_for_task.h"

#include <gtest/gtest.h>

using namespace tolvane;

TEST(RoutePermissionGuard, ProtectedPathsAndTheirNames)
{
    // A null name stands for a path without a requirement. Paths match by whole segments:
    // "/llm/thread/1" belongs to "/llm", while "/llmx" does not. A parent is not covered by its
    // child's rule, so "/text-analysis" stays open although "/text-analysis/classifier" is
    // guarded.
    const std::pair<const char*, const char*> cases[] = {
        {"/knowledge-base", "知识库管理"},
        {"/knowledge-base/any", "知识库管理"},
        {"/lan-sharing", "LAN 共享"},
        {"/llm", "AI 工作台"},
        {"/llm/thread/1", "AI 工作台"},
        {"/voice-production", "语音制作"},
        {"/translation", "文本翻译"},
        {"/text-analysis/classifier", "文本分类器"},
        {"/text-analysis/classifier/x", "文本分类器"},
        {"/text-analysis", nullptr},
        {"/auth/required", nullptr},
        {"/llmx", nullptr},
        {"/", nullptr},
        {"/settings", nullptr},
    };
    for (const auto& [path, name] : cases) {
        const auto requirement = AppRoutePermissionGuard::requirementForPath(QString::fromUtf8(path));
        if (!name) {
            EXPECT_FALSE(requirement.has_value()) << path;
        } else {
            // Has to be an ASSERT, since the next line dereferences the optional.
            ASSERT_TRUE(requirement.has_value()) << path;
            EXPECT_EQ(requirement->displayName(), QString::fromUtf8(name)) << path;
        }
    }
    // A requirement that names no feature falls back to a generic wording instead of an empty
    // name.
    EXPECT_EQ(RoutePermissionRequirement{}.displayName(), "当前功能");
}

TEST(RoutePermissionGuard, TheSignInPromptNamesTheFeatureInTheLanguageInForce)
{
    setEffectiveTranslationTable(tolvane::testing::waitForTask(I18nService::load(brivanta::common::LANGUAGE_EN_US)));
    const std::pair<const char*, const char*> cases[] = {
        {"/knowledge-base", "Knowledge base management"},
        {"/lan-sharing", "LAN sharing"},
        {"/translation", "Translation"},
        {"/llm", "AI workspace"},
    };
    for (const auto& [path, name] : cases) {
        const auto requirement = AppRoutePermissionGuard::requirementForPath(QString::fromUtf8(path));
        ASSERT_TRUE(requirement.has_value()) << path;
        EXPECT_EQ(requirement->displayName(), QString::fromUtf8(name)) << path;
    }
    EXPECT_EQ(RoutePermissionRequirement{}.displayName(), "this feature");
    // Without this reset, later tests in the same process that compare Chinese names, such as the
    // encoded featureName below, would see English ones.
    setEffectiveTranslationTable(nullptr);
}

TEST(RoutePermissionGuard, GuestIsSentToSignInWithFormEncodedReturn)
{
    struct Case {
        const char* requested;
        RouteLoginStatus status;
        std::optional<QString> expected;
        // How often the login check must run: zero when the path needs no permission, so open
        // pages cost no login lookup.
        int checks;
    };
    // In the query a space becomes "+" and other special characters are escaped byte by byte in
    // UTF-8, so "/llm?prompt=hi" turns into "%2Fllm%3Fprompt%3Dhi". Only the guest status
    // redirects; with unavailable the user is let through to the page. The sign-in page itself
    // needs no permission, which keeps it from redirecting to itself.
    const Case cases[] = {
        {"/llm?prompt=hi", RouteLoginStatus::guest,
         QStringLiteral("/auth/required?featureName=AI+%E5%B7%A5%E4%BD%9C%E5%8F%B0"
                        "&returnTo=%2Fllm%3Fprompt%3Dhi"),
         1},
        {"/llm?prompt=hi there", RouteLoginStatus::guest,
         QStringLiteral("/auth/required?featureName=AI+%E5%B7%A5%E4%BD%9C%E5%8F%B0"
                        "&returnTo=%2Fllm%3Fprompt%3Dhi+there"),
         1},
        {"/llm?prompt=hi", RouteLoginStatus::authenticated, std::nullopt, 1},
        {"/llm?prompt=hi", RouteLoginStatus::unavailable, std::nullopt, 1},
        {"/text-analysis", RouteLoginStatus::guest, std::nullopt, 0},
        {"/auth/required?returnTo=/llm", RouteLoginStatus::guest, std::nullopt, 0},
    };
    for (const Case& c : cases) {
        int checks = 0;
        // The captures live in the closure and not in the coroutine frame, so the closure is a
        // named local that outlasts the waitForTask call below.
        auto check = [&checks, status = c.status]() -> QCoro::Task<RouteLoginResult> {
            ++checks;
            co_return RouteLoginResult{status};
        };
        const auto target = tolvane::testing::waitForTask(
            AppRoutePermissionGuard::redirectFor(check, QString::fromUtf8(c.requested)));
        EXPECT_EQ(target, c.expected) << c.requested;
        EXPECT_EQ(checks, c.checks) << c.requested;
    }
    // An empty requested location leaves "returnTo" out.
    EXPECT_EQ(AppRoutePermissionGuard::authRequiredLocation({FeatureId::lanShare, std::nullopt}, {}),
              "/auth/required?featureName=LAN+%E5%85%B1%E4%BA%AB");
}

TEST(AppLocation, ParsesAndWritesFormEncodedQueries)
{
    // "1+2" reads as "1 2", and a key without "=" is present with an empty value, unlike a missing
    // key, which gives nullopt.
    const AppLocation location = AppLocation::parse(QStringLiteral("/a?x=1+2&y=%2Fz&flag"));
    EXPECT_EQ(location.path, "/a");
    EXPECT_EQ(location.queryValue("x"), "1 2");
    EXPECT_EQ(location.queryValue("y"), "/z");
    EXPECT_EQ(location.queryValue("flag"), "");
    EXPECT_EQ(location.queryValue("none"), std::nullopt);
    // Compares parsed locations, not text, so toString may spell the same query differently.
    EXPECT_EQ(AppLocation::parse(location.toString()), location);
}
