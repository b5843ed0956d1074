// The run bar a tool page swaps as its state changes offers the run only when it may.

#include "features/image_tools/presentation/widgets/action_bottom_bar.h"

#include <QPushButton>
#include <QWidget>

#include <gtest/gtest.h>

namespace tolvane {
namespace {

TEST(ActionBottomBarTest, ARunIsOfferedOnlyWhenItMayStart)
{
    struct Case {
        const char* name;
        bool processing;
        bool canRun;
        QString label;
        bool enabled;
    };
    // In the "running" row canRun stays true, so only processing can account for the disabled
    // button and the changed label. The "not ready" row does the reverse and keeps the idle label.
    const Case cases[] = {
        {"ready", false, true, QStringLiteral("保存"), true},
        {"not ready", false, false, QStringLiteral("保存"), false},
        {"running", true, true, QStringLiteral("处理中..."), false},
    };
    for (const Case& c : cases) {
        int runs = 0;
        const ActionBottomBar::Params params =
            ActionBottomBar::forRun(QStringLiteral("保存"), QStringLiteral("save"), QStringLiteral("x_save"), c.processing, [&runs] { ++runs; },
                                    c.canRun);
        ActionBottomBar bar(params);
        EXPECT_EQ(bar.primaryButton()->text(), c.label) << c.name;
        EXPECT_EQ(bar.primaryButton()->objectName(), QStringLiteral("x_save")) << c.name;
        EXPECT_EQ(bar.primaryButton()->isEnabled(), c.enabled) << c.name;
        // QAbstractButton::click() does nothing on a disabled button, so runs stays 0 in the last
        // two rows. The ready row must count exactly one call, which shows that the callback is
        // wired to this button.
        bar.primaryButton()->click();
        EXPECT_EQ(runs, c.enabled ? 1 : 0) << c.name;
        EXPECT_EQ(params.isProcessing, c.processing) << c.name;
    }
}

}  // namespace
}  // namespace tolvane
