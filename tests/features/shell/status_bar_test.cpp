#include "core/state/provider_container.h"
#include "features/shell/presentation/models/system_stats_figures.h"
#include "features/shell/presentation/providers/resource_usage_notifier.h"
#include "features/shell/presentation/widgets/app_status_bar.h"
#include "features/shell/presentation/widgets/status_bar_terminal_display_limiter.h"
#include "features/shell/presentation/widgets/system_stats_section.h"

#include <QLabel>

#include <gtest/gtest.h>

#include <stdexcept>

using namespace tolvane;

namespace {

QStringList labels(const QList<SystemStatsFigure>& figures)
{
    QStringList result;
    for (const auto& figure : figures) {
        result.append(figure.label);
    }
    return result;
}

const SystemStatsSample kSample{42.6, 45.2, 13207024435, 314572800, 57, std::nullopt};

TEST(SystemStatsFigures, FiguresByWidthAndState)
{
    using Value = AsyncValue<SystemStatsSample>;
    EXPECT_EQ(labels(systemStatsFigures(Value::loading(), {true, false, false})),
              QStringList{QStringLiteral("CPU -- · 内存 --")});
    EXPECT_EQ(systemStatsFigures(Value::loading(), {}).first().tone, SystemStatsFigure::Tone::neutral);
    EXPECT_EQ(labels(systemStatsFigures(Value::data(kSample), {true, false, false})),
              QStringList{QStringLiteral("CPU 43% · 内存 45%")});
    EXPECT_EQ(labels(systemStatsFigures(Value::data(kSample), {false, false, false})),
              (QStringList{QStringLiteral("CPU 43%"), QStringLiteral("内存 45%")}));
    // No plug-in counts in the sample: no plug-in figure at all.
    EXPECT_EQ(labels(systemStatsFigures(Value::data(kSample), {false, true, true})),
              (QStringList{QStringLiteral("CPU 43%"), QStringLiteral("内存 12.3 GB (45%)"),
                           QStringLiteral("应用 300.0 MB"), QStringLiteral("协程 57")}));
    auto withPlugins = kSample;
    withPlugins.plugins = std::make_pair(3, 5);
    EXPECT_TRUE(labels(systemStatsFigures(Value::data(withPlugins), {false, true, false}))
                    .contains(QStringLiteral("插件 3/5")));
    const auto failed = systemStatsFigures(Value::error(std::make_exception_ptr(std::runtime_error("x"))), {});
    ASSERT_EQ(failed.size(), 1);
    EXPECT_EQ(failed.first().label, QStringLiteral("系统资源不可用"));
    EXPECT_EQ(failed.first().tone, SystemStatsFigure::Tone::warning);
    EXPECT_EQ(formatPercent(-3), QStringLiteral("0%"));
    EXPECT_EQ(formatPercent(140), QStringLiteral("100%"));
}

TEST(StatusBarTerminalDisplayLimiter, CountsOncePerTickUpToThree)
{
    StatusBarTerminalDisplayLimiter limiter;
    const QString key = QStringLiteral("kb:7:a:completed");
    limiter.markDisplayed(key, 1);
    limiter.markDisplayed(key, 1);
    EXPECT_EQ(limiter.displayCountFor(key), 1);
    limiter.markDisplayed(key, 2);
    limiter.markDisplayed(key, 3);
    EXPECT_FALSE(limiter.canDisplay(key));
    limiter.markDisplayed(key, 4);
    EXPECT_EQ(limiter.displayCountFor(key), 3);
    limiter.retainKeys({});
    EXPECT_EQ(limiter.displayCountFor(key), 0);
    EXPECT_TRUE(limiter.canDisplay(key));
}

TEST(AppStatusBar, FollowsTheUsageStream)
{
    std::function<void(const SystemStatsSample&)> push;
    std::function<void()> fail;
    ProviderContainer scope{{resourceUsageStartProvider.overrideWithValue(
        [&push, &fail](std::function<void(const SystemStatsSample&)> onSample, std::function<void()> onFailed) {
            push = std::move(onSample);
            fail = std::move(onFailed);
            return std::shared_ptr<void>();
        })}};
    AppStatusBar bar(scope);
    bar.resize(1000, 30);
    EXPECT_EQ(labels(bar.stats()->figures()), (QStringList{QStringLiteral("CPU --"), QStringLiteral("内存 --")}));
    push(kSample);
    EXPECT_EQ(labels(bar.stats()->figures()), (QStringList{QStringLiteral("CPU 43%"), QStringLiteral("内存 45%")}));
    fail();
    EXPECT_EQ(labels(bar.stats()->figures()), QStringList{QStringLiteral("系统资源不可用")});
    EXPECT_EQ(bar.versionLabel()->objectName(), QStringLiteral("status_bar_version"));
}

}  // namespace
