// The foot of a document page: the run's progress block over the start button, the block there
// only while the run works.

#include "core/tool_run/tool_run.h"
#include "core/widgets/tool_page/tool_run_progress.h"
#include "features/document_tools/presentation/widgets/document_tool_style.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoro/QCoroFuture>
#include <QPromise>
#include <QPushButton>

#include <memory>

namespace tolvane {
namespace {

// The job waits on a future whose promise the test holds, so the run stays at 50% until the test
// finishes it. That gives one look at the foot before the start, one during the run and one after
// it.
TEST(DocumentRunFoot, TheProgressStandsOverTheStartButtonOnlyWhileTheRunWorks)
{
    // The run is a child of this object, which is declared before the shown widget and so is
    // destroyed after it; the foot never outlives the run it points to.
    QObject page;
    QPromise<void> promise;
    promise.start();
    auto* run = new ToolRun<int>({.texts = {.start = QStringLiteral("Split"), .busy = QStringLiteral("Splitting...")},
                                  .prepare = [&promise]() -> std::optional<ToolRunJob<int>> {
                                      return ToolRunJob<int>{.work = [future = promise.future()](ToolRunContext work) -> QCoro::Task<int> {
                                          work.setProgress(0.5);
                                          co_await QFuture<void>(future);
                                          co_return 1;
                                      }};
                                  }},
                                 &page);
    const document_tools::DocumentRunFoot foot = document_tools::documentRunFoot(*run, {.key = QStringLiteral("x_start"), .run = run}, 8);
    const std::unique_ptr<QWidget> shown(foot.widget);
    shown->resize(500, 200);
    shown->show();
    auto* block = shown->findChild<ToolRunProgressBlock*>();
    ASSERT_TRUE(block && foot.bar);
    QPushButton* start = foot.bar->startButton();
    EXPECT_EQ(start->objectName(), QStringLiteral("x_start"));
    EXPECT_TRUE(block->isHidden());

    start->click();
    QApplication::processEvents();
    EXPECT_FALSE(block->isHidden());
    EXPECT_EQ(block->shownPercent(), QStringLiteral("50%"));
    // Qt's y axis grows downwards, so a bottom edge smaller than the bar's top edge puts the block
    // above the bar.
    EXPECT_LT(block->geometry().bottom(), foot.bar->geometry().top());
    EXPECT_FALSE(start->isEnabled());

    promise.finish();
    // The finished future resumes the coroutine through the event loop, and settling the run may
    // take a further pass, hence two.
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_TRUE(block->isHidden());
    EXPECT_TRUE(start->isEnabled());
}

}  // namespace
}  // namespace tolvane
