// What the one-file convert pages share on OneFileToolPage, seen on each real page against the
// fake node agent: the folder the output goes to as files come from other folders, and a file
// dropped while a conversion runs.

#include "features/convert/presentation/audio_convert/audio_convert_page.h"
#include "features/convert/presentation/heic_convert/heic_convert_page.h"
#include "features/convert/presentation/ico_generate/ico_generate_page.h"
#include "features/convert/presentation/svg_convert/svg_convert_page.h"
#include "features/convert/presentation/tool_page/convert_tool_page.h"
#include "features/convert/presentation/video_convert/video_convert_page.h"
#include "features/convert/presentation/video_to_gif/video_to_gif_page.h"

#include "node_agent_page_fixture.h"

#include "testing/coro/held_workers.h"
#include "testing/fake_node_agent/reply_gate.h"

#include "core/labels/format_utils.h"
#include "core/widgets/tool_page/tool_file_input.h"

#include <QApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

#include <functional>
#include <utility>

namespace tolvane::test {
namespace {

using tolvane::testing::waitForTask;
namespace cvt = brivanta::facade::convert;

// The input and the output of the last request a page sent.
using SentPaths = std::pair<QString, QString>;

template <class Request>
SentPaths sentPaths(const std::vector<Request>& requests)
{
    if (requests.empty()) {
        return {};
    }
    return {QString::fromStdString(requests.back().input_file()), QString::fromStdString(requests.back().output_file())};
}

class OneFileConvertPagesTest : public NodeAgentPageFixture {
protected:
    void pick(OneFileToolPage* page, const QString& path)
    {
        picker->files.append({path});
        waitForTask(page->pickFile());
    }
};

// The first file's folder stays the output's when a second file comes from another folder, on
// every page that offers a folder; clearing the file forgets it, and the next file's own folder is
// used. The GIF page has no folder to offer: each GIF goes beside its own video.
TEST_F(OneFileConvertPagesTest, ASecondFileFromAnotherFolderKeepsTheFirstFilesFolderUntilTheFileIsCleared)
{
    const struct {
        const char* name;
        const char* extension;
        std::function<OneFileToolPage*()> open;
        std::function<SentPaths()> sent;
        bool keepsFirstFolder;
    } pages[] = {
        {"audio", "wav", [this] { return new AudioConvertPage(feedback, picker, video, {}); },
         [this] { return sentPaths(convert.audio.convertAudio.requests()); }, true},
        {"video", "mkv", [this] { return new VideoConvertPage(feedback, picker, video, {}); },
         [this] { return sentPaths(convert.video.convertVideo.requests()); }, true},
        {"HEIC", "heic", [this] { return new HeicConvertPage(feedback, picker, advanced, {}); },
         [this] { return sentPaths(convert.image.convertHEIC.requests()); }, true},
        {"SVG", "svg", [this] { return new SvgConvertPage(feedback, picker, advanced, {}); },
         [this] { return sentPaths(convert.image.convertSVG.requests()); }, true},
        {"icon", "png", [this] { return new IcoGeneratePage(feedback, picker, advanced, {}); },
         [this] { return sentPaths(convert.image.convertToICO.requests()); }, true},
        {"the generic convert page",
         "md",
         [this] {
             return new ConvertToolPage({"Documents", "Convert a document", "description", {"md"}, {"PDF"}, "PDF"}, feedback,
                                        picker, {video, advanced}, {});
         },
         [this] { return sentPaths(convert.document.convertDocument.requests()); },
         true},
        {"video to GIF", "mp4", [this] { return new VideoToGifPage(feedback, picker, video, {}); },
         [this] { return sentPaths(convert.video.videoToGIF.requests()); }, false},
    };
    for (const auto& p : pages) {
        SCOPED_TRACE(p.name);
        const QString extension = QString::fromLatin1(p.extension);
        const QString first = dir.filePath(QStringLiteral("a/one.") + extension);
        const QString second = dir.filePath(QStringLiteral("b/two.") + extension);
        writeBytes(first);
        writeBytes(second);
        OneFileToolPage* page = place(p.open());

        pick(page, first);
        pick(page, second);
        ASSERT_EQ(page->chosenFile(), second);
        const QString kept = p.keepsFirstFolder ? dir.filePath("a") : dir.filePath("b");
        EXPECT_EQ(page->outputFolder(), kept);
        convertToEnd(page);
        ASSERT_TRUE(succeeded(page)) << page->failure().value_or(QString()).toStdString();
        const SentPaths sent = p.sent();
        EXPECT_EQ(sent.first, second);
        EXPECT_EQ(QFileInfo(sent.second).path(), kept);

        page->clearFile();
        pick(page, second);
        EXPECT_EQ(page->outputFolder(), dir.filePath("b")) << "a cleared file's folder is forgotten";
        convertToEnd(page);
        ASSERT_TRUE(succeeded(page)) << page->failure().value_or(QString()).toStdString();
        EXPECT_EQ(QFileInfo(p.sent().second).path(), dir.filePath("b"));
    }
}

// A file dropped on the card while a conversion runs is not taken: the page keeps the file the
// call works on, and the outcome card tells that file's size as the original one.
TEST_F(OneFileConvertPagesTest, AFileDroppedDuringAConversionLeavesTheConvertedFileAndItsSizeOnShow)
{
    writeBytes(dir.filePath("a/x.wav"), QByteArray(2048, 'x'));
    writeBytes(dir.filePath("b/y.wav"), QByteArray(5000, 'y'));
    auto* page = place(new AudioConvertPage(feedback, picker, video, {}));
    pick(page, dir.filePath("a/x.wav"));

    auto gate = std::make_shared<ReplyGate>();
    cvt::ConvertAudioResponse ok;
    ok.set_success(true);
    ok.set_output_file(dir.filePath("a/x_converted.mp3").toStdString());
    convert.audio.convertAudio.push(UnaryReply<cvt::ConvertAudioResponse>::success(ok, gate));
    ASSERT_TRUE(page->startRun());
    ASSERT_TRUE(pumpUntil([&] { return gate->waiting() == 1; }));

    auto* card = page->findChild<ToolFileInput*>(QStringLiteral("convert_audio_pick_file"));
    ASSERT_NE(card, nullptr);
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(dir.filePath("b/y.wav"))});
    {
        // Whatever the drop began on a worker (reading the file's size) has ended and come back.
        tolvane::testing::HeldWorkers held;
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(card, &enter);
        QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(card, &drop);
        held.releaseAndSettle();
    }
    EXPECT_EQ(page->chosenFile(), dir.filePath("a/x.wav"));
    EXPECT_EQ(page->chosenSize(), 2048);

    writeBytes(dir.filePath("a/x_converted.mp3"), QByteArray(1024, 'm'));
    gate->open();
    ASSERT_TRUE(tolvane::testing::runToEnd(page->run()));
    ASSERT_TRUE(succeeded(page));
    const std::optional<ToolResultContent> shown = page->run().shownEnd();
    ASSERT_TRUE(shown && shown->figures);
    EXPECT_EQ(shown->figures->before, formatFileSize(2048));
    EXPECT_EQ(shown->figures->after, formatFileSize(1024));
}

}  // namespace
}  // namespace tolvane::test
