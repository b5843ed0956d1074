// The batch image page draws itself by its run's phase and tells each end from the run's end
// hook: every way a run ends is told once, and only once the run is over.

#include "features/convert/presentation/batch_image_convert/batch_image_convert_page.h"

#include "testing/coro/run_to_end.h"
#include "testing/coro/wait_for_task.h"
#include "testing/platform_fakes/scripted_picker.h"

#include "core/feedback/app_feedback_notifier.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <QThreadPool>

#include <gtest/gtest.h>

namespace tolvane::test {
namespace {

using tolvane::testing::runToEnd;
using tolvane::testing::waitForTask;

// The PNG and JPEG conversions are the page's own; nothing here goes through the node agent.
class NoAdvancedConversion : public AdvancedImageConvertExecutor {
public:
    bool isAvailable() const override { return false; }
    QCoro::Task<AdvancedImageConvertResult> convertImage(QString, QString, int, QString) override
    {
        co_return AdvancedImageConvertResult{false, std::nullopt, std::nullopt};
    }
};

TEST(BatchImageRunEnds, EachEndIsToldOnceAndOnlyOnceTheRunIsOver)
{
    struct Row {
        const char* name;
        QStringList inputs;  // under the test's folder
        QString output;      // likewise
        ToolRunPhase end;
        AppFeedbackSeverity told;
    };
    const Row rows[] = {
        {"every file converted", {"a.png"}, "out", ToolRunPhase::done, AppFeedbackSeverity::success},
        {"one file gone by its turn", {"a.png", "gone.png"}, "out", ToolRunPhase::done, AppFeedbackSeverity::warning},
        {"every file gone", {"gone.png"}, "out", ToolRunPhase::failed, AppFeedbackSeverity::error},
        {"an output folder that cannot be made", {"a.png"}, "a.png/out", ToolRunPhase::failed, AppFeedbackSeverity::error},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        QTemporaryDir dir;
        QImage picture(4, 3, QImage::Format_RGB888);
        picture.fill(Qt::blue);
        ASSERT_TRUE(picture.save(dir.filePath("a.png"), "PNG"));
        AppFeedbackNotifier feedback;
        auto picker = std::make_shared<ScriptedPicker>();
        BatchImageConvertPage page(feedback, picker, std::make_shared<NoAdvancedConversion>(), {});
        QStringList inputs;
        for (const QString& input : row.inputs) {
            inputs.append(dir.filePath(input));
        }
        page.addDroppedFiles(inputs);
        picker->folders.append(dir.filePath(row.output));
        waitForTask(page.pickOutputDir());
        page.setTargetFormat("JPG");
        int told = 0;
        int toldBeforeTheEnd = 0;
        QObject::connect(&feedback, &NotifierBase::changed, &feedback, [&] {
            ++told;
            toldBeforeTheEnd += page.run().status().isOver() ? 0 : 1;
        });

        ASSERT_TRUE(page.startConvert());
        ASSERT_TRUE(runToEnd(page.run()));
        // Whatever the end left behind (a worker's answer, a posted call) is delivered too.
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();

        EXPECT_EQ(page.run().status().phase, row.end);
        EXPECT_EQ(told, 1);
        EXPECT_EQ(toldBeforeTheEnd, 0);
        ASSERT_TRUE(feedback.state().has_value());
        EXPECT_EQ(feedback.state()->severity, row.told) << feedback.state()->message.toStdString();
    }
}

}  // namespace
}  // namespace tolvane::test
