// The status bar takes its forms in place: the ticker rests rather than going, the figures are
// the same labels with other texts.

#include "features/shell/state/resource_usage_notifier.h"
#include "features/shell/presentation/widgets/app_status_bar.h"
#include "features/shell/presentation/widgets/system_stats_section.h"
#include "features/shell/presentation/widgets/transfer_ticker.h"
#include "features/task_monitor/state/status_bar_task_groups.h"

#include "core/state/provider_container.h"

#include "testing/width_forms/width_form_probe.h"

#include <QLabel>


#include <gtest/gtest.h>

namespace tolvane {
namespace {

// One knowledge base importing, so that the ticker has a line to show where it has room.
ProviderContainer& importingScope()
{
    static ProviderContainer* const scope = [] {
        auto* made = new ProviderContainer{{resourceUsageStartProvider.overrideWithValue(
            [](std::function<void(const SystemStatsSample&)>, std::function<void()>) { return std::shared_ptr<void>(); })}};
        TaskSnapshotInfo task;
        task.id = QStringLiteral("p");
        task.status = MonitorTaskStatus::processing;
        made->read(kbIngestGroupsProvider).setState({{QStringLiteral("kb-1"), QStringLiteral("员工手册"), {task}, 1, 0, 0, 20, 4, 0}});
        return made;
    }();
    return *scope;
}

bool tickerShown(QWidget* bar)
{
    auto* ticker = bar->findChild<QWidget*>(QStringLiteral("status_bar_transfer_ticker"));
    return ticker && ticker->isVisibleTo(bar);
}

void expectBarForm(QWidget* view, int width)
{
    auto* bar = static_cast<AppStatusBar*>(view);
    const int inner = width - 32;
    EXPECT_EQ(tickerShown(bar), inner >= 900);
    EXPECT_EQ(bar->stats()->figures().size(), inner < 600 ? 1 : 2);
    EXPECT_EQ(bar->versionLabel()->maximumWidth(), inner < 600 ? 72 : 180);
}

class StatusBarWidthForms : public ::testing::TestWithParam<test::WidthFormCase> {};

TEST_P(StatusBarWidthForms, TakesEachFormInPlace)
{
    test::expectFormsTakenInPlace(GetParam());
}

QWidget* statusBar()
{
    return new AppStatusBar(importingScope());
}

INSTANTIATE_TEST_SUITE_P(Views, StatusBarWidthForms,
    ::testing::Values(test::WidthFormCase{"status_bar_ticker", statusBar, 880, 1000, expectBarForm},
        test::WidthFormCase{"status_bar_compact", statusBar, 560, 700, expectBarForm}),
    test::WidthFormCaseName());

}  // namespace
}  // namespace tolvane
namespace tolvane {
namespace {

// A bar first laid out wide enough for the ticker makes it before its row has the window's style:
// once shown, the ticker still takes the width of the line it shows, not that of an empty row.
TEST(StatusBarTicker, MadeInABarAlreadyWideItTakesTheWidthOfItsLine)
{
    test::WidthFormProbe probe(new AppStatusBar(importingScope()), 1500);
    TransferTicker* ticker = static_cast<AppStatusBar*>(probe.view())->ticker();
    ASSERT_NE(ticker, nullptr);
    ASSERT_TRUE(ticker->isVisible());
    EXPECT_EQ(ticker->width(), ticker->sizeHint().width());
    EXPECT_GT(ticker->width(), 100);
}

}  // namespace
}  // namespace tolvane
