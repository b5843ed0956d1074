// The parts a tool page swaps as its state changes: the holders of its frame keep exactly the view
// shown last (the one before is retired at once), and the run bar offers the run only when it may.

#include "features/image_tools/presentation/widgets/action_bottom_bar.h"
#include "features/image_tools/presentation/widgets/tool_page_frame.h"

#include <QLayout>
#include <QPointer>
#include <QPushButton>
#include <QWidget>

#include <gtest/gtest.h>

namespace tolvane {
namespace {

TEST(ToolPageFrameTest, EachHolderKeepsOnlyTheViewShownLast)
{
    QWidget page;
    kit::ToolPageFrame frame = kit::fillToolPage(&page, {.title = QStringLiteral("T")});
    struct Holder {
        const char* name;
        QWidget* holder;
        std::function<void(QWidget*)> show;
        std::function<void()> clear;
        QWidget* const* shown;
    };
    const Holder holders[] = {
        {"content", frame.contentHolder, [&](QWidget* w) { frame.showContent(w); }, [&] { frame.clearContent(); }, &frame.content},
        {"panel", frame.panelHolder, [&](QWidget* w) { frame.showPanel(w); }, [&] { frame.clearPanel(); }, &frame.panel},
    };
    for (const Holder& h : holders) {
        auto* first = new QWidget;
        h.show(first);
        QPointer<QWidget> firstAlive(first);
        auto* second = new QWidget;
        h.show(second);
        EXPECT_EQ(*h.shown, second) << h.name;
        EXPECT_EQ(second->parentWidget(), h.holder) << h.name;
        ASSERT_EQ(h.holder->layout()->count(), 1) << h.name;
        EXPECT_EQ(h.holder->layout()->itemAt(0)->widget(), second) << h.name;
        ASSERT_TRUE(firstAlive) << h.name;  // deleted later: its own click handler may still be running
        EXPECT_EQ(first->parentWidget(), nullptr) << h.name;
        QPointer<QWidget> secondAlive(second);
        h.clear();
        EXPECT_EQ(*h.shown, nullptr) << h.name;
        EXPECT_EQ(h.holder->layout()->count(), 0) << h.name;
        h.clear();  // nothing shown: nothing to do
        EXPECT_EQ(h.holder->layout()->count(), 0) << h.name;
        EXPECT_TRUE(secondAlive) << h.name;
    }
}

TEST(ActionBottomBarTest, ARunIsOfferedOnlyWhenItMayStart)
{
    struct Case {
        const char* name;
        bool processing;
        bool canRun;
        QString label;
        bool enabled;
    };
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
        bar.primaryButton()->click();
        EXPECT_EQ(runs, c.enabled ? 1 : 0) << c.name;
        EXPECT_EQ(params.isProcessing, c.processing) << c.name;
    }
}

}  // namespace
}  // namespace tolvane
