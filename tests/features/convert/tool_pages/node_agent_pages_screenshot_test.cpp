/*
 * Saves pictures of the node-agent convert pages with a file chosen and, where asked, after a
 * conversion, then one of the HEIC page without a channel. Each page is placed, given its input
 * through the scripted picker and removed before the next one is built. Beyond the run ending and
 * the image being saved, nothing about the look is asserted.
 */
#include "features/convert/presentation/audio_convert/audio_convert_page.h"
#include "features/convert/presentation/heic_convert/heic_convert_page.h"
#include "features/convert/presentation/ico_generate/ico_generate_page.h"
#include "features/convert/presentation/svg_convert/svg_convert_page.h"
#include "features/convert/presentation/video_convert/video_convert_page.h"
#include "features/convert/presentation/video_to_gif/video_to_gif_page.h"

#include "node_agent_page_fixture.h"

#include <QApplication>
#include <QImage>

namespace tolvane::test {
namespace {

using tolvane::testing::waitForTask;

class NodeAgentPagesScreenshotTest : public NodeAgentPageFixture {
protected:
    // Takes over the page through place(), so callers pass a fresh one and keep no pointer to it.
    void shoot(OneFileToolPage* page, const QString& input, const QString& name, bool convert)
    {
        place(page);
        placed->view()->window()->resize(1280, 900);
        picker->files.append({input});
        waitForTask(page->pickFile());
        // Lets posted layout and paint work finish before the picture is taken; the same is needed
        // after the run.
        QApplication::processEvents();
        EXPECT_TRUE(saveTestScreenshot(placed->frame(), name + QStringLiteral("_ready.png")));
        if (convert) {
            convertToEnd(page);
            QApplication::processEvents();
            EXPECT_TRUE(saveTestScreenshot(placed->frame(), name + QStringLiteral("_done.png")));
        }
        placed.reset();
    }
};

TEST_F(NodeAgentPagesScreenshotTest, EveryPageReadyAndDone)
{
    writeBytes(dir.filePath("song.flac"), QByteArray(3 * 1024 * 1024, 'a'));
    writeBytes(dir.filePath("clip.mkv"), QByteArray(5000, 'v'));
    writeBytes(dir.filePath("IMG_1.heic"));
    writeBytes(dir.filePath("logo.svg"), "<svg xmlns='http://www.w3.org/2000/svg' width='10' height='10'/>");
    // A real image is saved for the icon page, unlike the filler bytes written for the audio,
    // video and HEIC inputs.
    QImage source(64, 64, QImage::Format_RGB32);
    source.fill(Qt::darkCyan);
    ASSERT_TRUE(source.save(dir.filePath("photo.png")));

    shoot(new AudioConvertPage(feedback, picker, video, {}), dir.filePath("song.flac"), "convert_audio", true);
    shoot(new VideoConvertPage(feedback, picker, video, {}), dir.filePath("clip.mkv"), "convert_video", true);
    shoot(new VideoToGifPage(feedback, picker, video, {}), dir.filePath("clip.mkv"), "convert_video_to_gif", true);
    // With convert false this page gets only its ready picture here.
    shoot(new HeicConvertPage(feedback, picker, advanced, {}), dir.filePath("IMG_1.heic"), "convert_heic", false);
    shoot(new SvgConvertPage(feedback, picker, advanced, {}), dir.filePath("logo.svg"), "convert_svg", true);
    shoot(new IcoGeneratePage(feedback, picker, advanced, {}), dir.filePath("photo.png"), "convert_ico", true);

    // The banner of a page opened while the node agent is away.
    channels.channel.reset();
    // The channel is dropped before the page is built, so it starts out unavailable and needs no
    // file picked.
    place(new HeicConvertPage(feedback, picker, advanced, {}));
    placed->view()->window()->resize(1280, 900);
    QApplication::processEvents();
    EXPECT_TRUE(saveTestScreenshot(placed->frame(), QStringLiteral("convert_heic_unavailable.png")));
}

}  // namespace
}  // namespace tolvane::test
