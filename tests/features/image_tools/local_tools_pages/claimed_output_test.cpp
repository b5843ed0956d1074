// The file a one-image editor writes is the one its run claimed and the one its end names. A WebP
// picture is written as a PNG, so its run claims the PNG name; a taken name moves the claim, and
// with it the file; no second file is left beside it.

#include "features/image_tools/presentation/pages/local_tools/crop/image_crop_page.h"
#include "features/image_tools/presentation/pages/local_tools/resize/image_resize_page.h"
#include "features/image_tools/presentation/pages/local_tools/rotate/image_rotate_page.h"

#include "../pages/image_files.h"
#include "chosen_image.h"
#include "testing/coro/run_to_end.h"
#include "testing/platform_fakes/scripted_picker.h"

#include "core/feedback/app_feedback_notifier.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace tolvane {
namespace {

using test::chooseImage;
using test::writeImage;
using tolvane::testing::runToEnd;

struct Editor {
    const char* name;
    const char* suffix;
    // Runs the editor on `input` as a user would, the page's picker and feedback given.
    std::function<void(const QString& input, AppFeedbackNotifier& feedback, const std::shared_ptr<test::ScriptedPicker>& picker,
                       QString& claimed, QString& written, QString& told)>
        run;
};

// Chooses `input`, readies the editor with `ready`, runs it to its end and reads what the run
// claimed, what its reply names as written and what the feedback told.
template <class Page>
void runEditor(Page& page, const QString& input, AppFeedbackNotifier& feedback, const std::function<void(Page&)>& ready,
               QString& claimed, QString& written, QString& told)
{
    chooseImage(page, input);
    ASSERT_TRUE(page.source().decoded());
    ready(page);
    ASSERT_TRUE(page.startRun());
    ASSERT_TRUE(runToEnd(page.run()));
    ASSERT_EQ(page.run().status().phase, ToolRunPhase::done) << page.run().status().failure.toStdString();
    claimed = page.run().status().output;
    ASSERT_TRUE(page.run().result());
    written = page.run().result()->written;
    told = feedback.state() ? feedback.state()->message : QString();
}

template <class Page>
Editor editor(const char* name, const char* suffix, std::function<void(Page&)> ready = [](Page&) {})
{
    return {name, suffix,
            [ready](const QString& input, AppFeedbackNotifier& feedback, const std::shared_ptr<test::ScriptedPicker>& picker,
                    QString& claimed, QString& written, QString& told) {
                Page page(feedback, picker, {});
                runEditor<Page>(page, input, feedback, ready, claimed, written, told);
            }};
}

struct Case {
    const char* name;
    const char* input;
    QStringList taken;    // files there before the run, "%s" standing for the editor's suffix
    const char* written;  // the one file the run adds
};

TEST(ClaimedOutputTest, TheEditorWritesTheNameItsRunClaimedAndTellsIt)
{
    const Editor editors[] = {
        editor<ImageCropPage>("crop", "_cropped"),
        editor<ImageRotatePage>("rotate", "_rotated", [](ImageRotatePage& page) { page.rotate(90); }),
        editor<ImageResizePage>("resize", "_resized"),
    };
    const Case cases[] = {
        {"a PNG stays a PNG", "a.png", {}, "a%s.png"},
        {"a JPEG stays a JPEG", "a.jpg", {}, "a%s.jpg"},
        {"a WebP is claimed as the PNG it is written as", "a.webp", {}, "a%s.png"},
        {"a taken PNG name moves the claim of a WebP", "a.webp", {"a%s.png"}, "a%s_1.png"},
        {"a WebP name taken is no PNG name taken", "a.webp", {"a%s.webp"}, "a%s.png"},
        {"a taken name moves the claim", "a.png", {"a%s.png"}, "a%s_1.png"},
    };
    for (const Editor& tool : editors) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(tool.name) + ": " + c.name);
            const auto named = [&tool](const QString& pattern) { return QString(pattern).replace("%s", tool.suffix); };
            QTemporaryDir dir;
            const QString input = writeImage(dir.filePath(c.input), 40, 30);
            QStringList before = {QString::fromUtf8(c.input)};
            for (const QString& taken : c.taken) {
                QFile file(dir.filePath(named(taken)));
                ASSERT_TRUE(file.open(QIODevice::WriteOnly));
                file.write("already here");
                before << named(taken);
            }
            AppFeedbackNotifier feedback;
            const auto picker = std::make_shared<test::ScriptedPicker>();
            QString claimed;
            QString written;
            QString told;
            tool.run(input, feedback, picker, claimed, written, told);
            if (::testing::Test::HasFatalFailure()) {
                return;
            }

            const QString expected = dir.filePath(named(QString::fromUtf8(c.written)));
            EXPECT_EQ(claimed.toStdString(), expected.toStdString());
            EXPECT_EQ(written.toStdString(), expected.toStdString());
            EXPECT_FALSE(QImage(expected).isNull());
            if (QString(tool.name) != QLatin1String("resize")) {  // resize tells the size, not the name
                EXPECT_EQ(told.toStdString(), (QStringLiteral("已保存到 ") + QFileInfo(expected).fileName()).toStdString());
            }
            QStringList after = before;
            after << QFileInfo(expected).fileName();
            after.sort();
            QStringList found = QDir(dir.path()).entryList(QDir::Files);
            found.sort();
            EXPECT_EQ(found.join(' ').toStdString(), after.join(' ').toStdString());
            for (const QString& taken : c.taken) {
                QFile file(dir.filePath(named(taken)));
                ASSERT_TRUE(file.open(QIODevice::ReadOnly));
                EXPECT_EQ(file.readAll(), QByteArray("already here"));
            }
        }
    }
}

}  // namespace
}  // namespace tolvane
