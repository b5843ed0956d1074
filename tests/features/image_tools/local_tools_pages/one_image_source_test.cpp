// The image source of the one-image editors: only the newest load reaches its page, a dropped or
// closed page gets nothing, and an unreadable file is told and goes to its own call.

#include "features/image_tools/presentation/pages/local_tools/common/one_image_source.h"

#include "../pages/image_files.h"
#include "testing/coro/held_workers.h"
#include "testing/coro/wait_for_task.h"

#include "core/feedback/app_feedback_notifier.h"

#include <QFile>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace tolvane {
namespace {

using test::writeImage;
using tolvane::testing::HeldWorkers;
using tolvane::testing::waitForTask;

// Runs OneImageSource on real files in a temporary folder, with each load's callbacks recording
// what reached them. The first two tests hold the workers while loads are started, superseded,
// dropped or robbed of their page, then release them and wait for the tasks, so the outcome does
// not hang on how fast a file decodes. The last test takes each file through a notifier and a
// source of its own.
class OneImageSourceTest : public ::testing::Test {
protected:
    QString path(const QString& name) const { return dir.filePath(name); }

    QTemporaryDir dir;
    AppFeedbackNotifier feedback;
    std::unique_ptr<QWidget> page = std::make_unique<QWidget>();
    // Members are built in the order declared, so `page` and `feedback` must stay above this line,
    // which uses both.
    OneImageSource source{page.get(), feedback};
};

TEST_F(OneImageSourceTest, OnlyTheNewestLoadLands)
{
    const QString wide = writeImage(path("wide.png"), 40, 10);
    const QString tall = writeImage(path("tall.png"), 10, 40);
    QStringList landed;
    // Held before either load starts, so the first cannot land before the second replaces it.
    HeldWorkers held;
    QCoro::Task<void> first = source.load(wide, [&](const std::optional<DisplayImage>&) { landed.append("wide"); });
    QCoro::Task<void> second = source.load(tall, [&](const std::optional<DisplayImage>&) { landed.append("tall"); });
    held.release();
    waitForTask(std::move(first));
    waitForTask(std::move(second));
    EXPECT_EQ(landed, QStringList({"tall"}));
    // The two pictures have swapped sides, 40 × 10 and 10 × 40, so the size alone tells which one
    // was kept.
    EXPECT_EQ(source.image().size(), QSize(10, 40));
}

TEST_F(OneImageSourceTest, NothingLandsAfterADropOrOnAClosedPage)
{
    const QString photo = writeImage(path("photo.png"), 20, 20);
    bool landed = false;
    {
        // This block ends the first hold before the second one below is made.
        HeldWorkers held;
        QCoro::Task<void> dropped = source.load(photo, [&](const std::optional<DisplayImage>&) { landed = true; });
        source.drop();
        held.release();
        waitForTask(std::move(dropped));
    }
    EXPECT_FALSE(landed);
    EXPECT_TRUE(source.image().isNull());

    HeldWorkers held;
    QCoro::Task<void> closed = source.load(photo, [&](const std::optional<DisplayImage>&) { landed = true; });
    // The page goes while `source` lives on and its load is still pending. `page` is null from
    // here, so this half has to come last.
    page.reset();
    held.release();
    waitForTask(std::move(closed));
    EXPECT_FALSE(landed);
}

TEST_F(OneImageSourceTest, AnUnreadableFileIsReportedAndGoesToItsOwnCall)
{
    QFile junk(path("broken.png"));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("not an image");
    junk.close();
    const QString photo = writeImage(path("photo.png"), 30, 20);
    struct Case {
        QString file;
        QString outcome;
        QString reported;  // none: nothing said
    };
    // A picture past the frame bounds is refused before it is decoded, and the bound is said.
    const Case cases[] = {
        {path("broken.png"), "unreadable", QStringLiteral("无法解析图片")},
        {QStringLiteral(TOLVANE_WIDE_SCREEN_GIF), "unreadable",
         QStringLiteral("图片画面 65535×1279 过大：每边最多 32768 像素，面积最多 128 百万像素")},
        {photo, "30x20", {}},
    };
    for (const Case& c : cases) {
        AppFeedbackNotifier told;
        OneImageSource loader{page.get(), told};
        // Stays empty if neither call is made, which matches no case.
        QString outcome;
        waitForTask(loader.loadDecodable(
            c.file, [&](const QImage& image) { outcome = QStringLiteral("%1x%2").arg(image.width()).arg(image.height()); },
            [&] { outcome = "unreadable"; }));
        EXPECT_EQ(outcome, c.outcome) << c.file.toStdString();
        // Fatal, because the lines below dereference the state. The readable photo expects no
        // state at all.
        ASSERT_EQ(told.state().has_value(), !c.reported.isEmpty()) << c.file.toStdString();
        if (!c.reported.isEmpty()) {
            EXPECT_EQ(told.state()->severity, AppFeedbackSeverity::error);
            EXPECT_EQ(told.state()->message, c.reported);
        }
    }
}

}  // namespace
}  // namespace tolvane
