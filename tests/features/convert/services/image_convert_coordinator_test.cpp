/*
 * Sends conversions down the node agent road with a scripted executor that records its calls and
 * can write a five-byte output. The fixture puts a ten-byte in.png into a temporary folder, and
 * run() carries one request through a coordinator to its end. Tests therefore set the executor's
 * fields before run() and read its calls afterwards. Name resolving is also tried directly, with
 * lists of held names.
 */
#include "features/convert/data/coordinator/image_convert_coordinator.h"

#include "core/file/output/free_output_name.h"
#include "testing/coro/wait_for_task.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tolvane {
namespace {

using testing::waitForTask;

struct Call {
    QString input;
    QString output;
    int quality;
    QString format;
};

class ScriptedExecutor : public AdvancedImageConvertExecutor {
public:
    bool available = true;
    AdvancedImageConvertResult reply{true, std::nullopt, std::nullopt};
    bool writeOutput = true;
    QList<Call> calls;

    bool isAvailable() const override { return available; }
    QCoro::Task<AdvancedImageConvertResult> convertImage(QString input, QString output, int quality,
                                                         QString format) override
    {
        calls.append({input, output, quality, format});
        // When off, the reply still comes back but no file appears, which plays a success without
        // output.
        if (writeOutput) {
            QFile file(output);
            file.open(QIODevice::WriteOnly);
            file.write("webp!");
        }
        co_return reply;
    }
};

class ImageConvertCoordinatorTest : public ::testing::Test {
protected:
    ImageConvertCoordinatorTest()
    {
        QFile file(dir_.filePath("in.png"));
        file.open(QIODevice::WriteOnly);
        file.write("0123456789");
    }

    // The coordinator is a local, so the wait must finish before it goes out of scope. Only
    // executor_ and the files in dir_ carry over from one run to the next.
    ImageConvertResult run(const QString& input, const QString& output, const QString& format)
    {
        ImageConvertCoordinator coordinator(ConvertCapabilityPolicy::forFlavor(AppFlavor::full),
                                            ImageConvertService::instance(), executor_);
        return waitForTask(coordinator.convert(input, true, output, 70, format));
    }

    QTemporaryDir dir_;
    std::shared_ptr<ScriptedExecutor> executor_ = std::make_shared<ScriptedExecutor>();
};

TEST_F(ImageConvertCoordinatorTest, WebpGoesToTheNodeAgentUnderAFreeName)
{
    QFile taken(dir_.filePath("out/a.webp"));
    // QFile creates no folders, so this must come before the open below.
    QDir(dir_.path()).mkpath("out");
    taken.open(QIODevice::WriteOnly);
    taken.close();
    const ImageConvertResult result = run(dir_.filePath("in.png"), dir_.filePath("out/a.png"), "WEBP");
    ASSERT_TRUE(result.success);
    ASSERT_EQ(executor_->calls.size(), 1);
    // The requested a.png becomes a.webp to suit the format; that name is on disk, so the executor
    // is handed a_1.webp.
    EXPECT_EQ(executor_->calls[0].output, dir_.filePath("out/a_1.webp"));
    EXPECT_EQ(executor_->calls[0].format, QStringLiteral("webp"));
    EXPECT_EQ(executor_->calls[0].quality, 70);
    EXPECT_EQ(result.outputPath, dir_.filePath("out/a_1.webp"));
    EXPECT_EQ(result.originalSize, 10);
    EXPECT_EQ(result.convertedSize, 5);
    // The held names are shared by the whole process, so one left behind would push later runs to
    // other numbers.
    EXPECT_TRUE(HeldOutputNames::instance().names().isEmpty());
}

TEST_F(ImageConvertCoordinatorTest, FailuresOfTheNodeAgentRoad)
{
    executor_->writeOutput = false;
    const ImageConvertResult absent = run(dir_.filePath("in.png"), dir_.filePath("o.webp"), "WEBP");
    EXPECT_TRUE(absent.success);
    // A missing output gives an empty size, not zero.
    EXPECT_FALSE(absent.convertedSize);

    executor_->reply = {false, std::nullopt, std::nullopt};
    EXPECT_EQ(run(dir_.filePath("in.png"), dir_.filePath("o.webp"), "WEBP").errorMessage, QStringLiteral("图片转换失败"));
    // The executor would still answer with a failure here, yet the missing input is what gets
    // reported.
    EXPECT_EQ(run(dir_.filePath("none.png"), dir_.filePath("o.webp"), "WEBP").errorMessage, QStringLiteral("输入文件不存在"));
    EXPECT_EQ(run(dir_.filePath("in.png"), dir_.filePath("o.heic"), "HEIC").errorMessage,
              QStringLiteral("当前版本不支持该输出格式"));

    executor_->available = false;
    const int before = int(executor_->calls.size());
    // in.webp does not exist either, so the absent agent is reported ahead of the missing input,
    // and before the output folder is made.
    EXPECT_EQ(run(dir_.filePath("in.webp"), dir_.filePath("new/o.png"), "PNG").errorMessage,
              QStringLiteral("本地处理服务未连接，无法执行高级图片转换"));
    EXPECT_EQ(executor_->calls.size(), before);
    EXPECT_FALSE(QFileInfo::exists(dir_.filePath("new")));
}

TEST_F(ImageConvertCoordinatorTest, NamesTakenByFilesOrRunningCallsAreSkipped)
{
    const QString base = dir_.filePath("x.webp");
    EXPECT_EQ(resolveOutputFile(base, {}), base);
    // Neither name is on disk; being held is enough to skip x and x_1.
    EXPECT_EQ(resolveOutputFile(base, {base, dir_.filePath("x_1.webp")}),
              dir_.filePath("x_2.webp"));
}

}  // namespace
}  // namespace tolvane
