// The runtime selector: the fallback reason and repair only when degraded, the repair per reason,
// and the preference menu that reports the current preference too.

#include "features/plugins/presentation/runtime/plugin_runtime_selector.h"

#include "core/theme/app_theme.h"
#include "testing/themed_placement/themed_placement.h"

#include <QLabel>
#include <QMenu>
#include <QPushButton>

#include <gtest/gtest.h>

namespace tolvane {
namespace {

// Builds the selector from a hand-made status and checks its visible texts, its buttons and the
// callbacks they trigger. One test takes a degraded status through repair and the preference menu;
// the other checks the label functions on their own and then a selector with nothing to repair.
// This helper gathers the non-empty label texts below a widget, so the tests can ask whether a
// sentence is shown without depending on which label holds it.
QStringList labels(const QWidget* view)
{
    QStringList texts;
    for (const QLabel* label : view->findChildren<QLabel*>()) {
        if (!label->text().isEmpty()) {
            texts << label->text();
        }
    }
    return texts;
}

const ThemeData kTheme = AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor);

TEST(PluginRuntimeSelector, DegradedShowsReasonAndRepair)
{
    PluginRuntimeStatus status;
    status.executionDevice = PluginExecutionDevice::cpu;
    status.runtimeId = QStringLiteral("cpu-onnx-1.17");
    status.degraded = true;
    status.runtimeSelectionReason = PluginRuntimeSelectionReason::acceleratorRuntimeNotInstalled;
    // This preference decides both the text on the preference button and which menu entry is
    // checked.
    status.devicePreference = PluginDevicePreference::gpuPreferred;
    // Both results are declared before the placement and so outlive the selector, whose callbacks
    // hold references to them.
    int repairs = 0;
    QList<PluginDevicePreference> chosen;
    test::ThemedPlacement placed(new PluginRuntimeSelector(QStringLiteral("asr"), status, true,
                                     [&](PluginDevicePreference p) { chosen << p; }, [&] { ++repairs; }),
        kTheme);
    placed.view()->window()->resize(520, 140);
    // The cast relies on `view()` giving back the very widget passed to the placement.
    auto* selector = static_cast<PluginRuntimeSelector*>(placed.view());
    EXPECT_TRUE(labels(selector).contains("实际设备：CPU"));
    EXPECT_TRUE(labels(selector).contains("加速 runtime 未安装，已使用 CPU"));
    // Must stop the test here, as the next lines dereference the pointer.
    ASSERT_NE(selector->repairButton(), nullptr);
    EXPECT_EQ(selector->repairButton()->objectName(), "plugin_runtime_repair_asr");
    EXPECT_EQ(selector->repairButton()->text(), "下载 GPU runtime");
    EXPECT_EQ(selector->preferenceButton()->text(), "GPU 优先");
    EXPECT_TRUE(test::saveTestScreenshot(placed.frame(), "plugin_runtime_selector.png"));
    selector->repairButton()->click();
    EXPECT_EQ(repairs, 1);

    const auto entries = selector->preferenceMenu()->actions();
    ASSERT_EQ(entries.size(), 3);
    EXPECT_EQ(entries[0]->text(), "自动");
    // The entries run automatic, CPU, GPU, so index 2 is the GPU preference set in the status.
    EXPECT_TRUE(entries[2]->isChecked());
    // Triggering index 2 and then index 1 must give GPU followed by CPU, so the order of the
    // reports is checked as well.
    entries[2]->trigger();
    entries[1]->trigger();
    EXPECT_EQ(chosen, QList<PluginDevicePreference>({PluginDevicePreference::gpuPreferred, PluginDevicePreference::cpuPreferred}))
        << "the current preference is reported too";
}

TEST(PluginRuntimeSelector, ReasonsRepairsAndTheHealthyCase)
{
    using R = PluginRuntimeSelectionReason;
    // Six reasons share three repairs: a missing runtime is downloaded, a failed run goes back to
    // automatic and retries, and the other four lead to checking GPU and driver. An unknown reason
    // reads the same as a CPU chosen by the user.
    const std::vector<std::tuple<R, QString, QString>> cases{
        {R::acceleratorUnavailable, "未检测到可用加速设备，已使用 CPU", "检查 GPU 与驱动"},
        {R::acceleratorIncompatible, "加速设备与 runtime 不兼容，已使用 CPU", "检查 GPU 与驱动"},
        {R::acceleratorRuntimeNotInstalled, "加速 runtime 未安装，已使用 CPU", "下载 GPU runtime"},
        {R::acceleratorFailure, "GPU 运行失败，已自动降级到 CPU", "切回自动并重试"},
        {R::userPreferredCpu, "已选择 CPU runtime", "检查 GPU 与驱动"}, {R::unknown, "已选择 CPU runtime", "检查 GPU 与驱动"}};
    for (const auto& [reason, text, repair] : cases) {
        EXPECT_EQ(pluginRuntimeReasonLabel(reason), text);
        EXPECT_EQ(pluginRuntimeRepairLabel(reason), repair);
    }

    PluginRuntimeStatus healthy;
    healthy.executionDevice = PluginExecutionDevice::unknown;
    // A reason is set although the status is not marked as degraded. It must stay hidden, which
    // shows that the flag and not the reason decides.
    healthy.runtimeSelectionReason = R::acceleratorFailure;
    // Passes false and two empty callbacks, and expects the preference button to be disabled.
    test::ThemedPlacement placed(new PluginRuntimeSelector(QStringLiteral("tts"), healthy, false, {}, {}), kTheme);
    auto* selector = static_cast<PluginRuntimeSelector*>(placed.view());
    EXPECT_EQ(selector->repairButton(), nullptr);
    // A device that is still unknown is shown as waiting to start, not as CPU or GPU.
    EXPECT_TRUE(labels(selector).contains("实际设备：待启动"));
    EXPECT_FALSE(labels(selector).contains("GPU 运行失败，已自动降级到 CPU"));
    EXPECT_FALSE(selector->preferenceButton()->isEnabled());
}

} // namespace
} // namespace tolvane
