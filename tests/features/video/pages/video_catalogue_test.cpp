/*
 * Drives the video tools page the way a user does: search the catalogue, open a tool, choose a
 * file, run it and look at the request that went out. The fixture supplies the services, which
 * record their requests, so nothing here depends on a real transcode. Tools open on top of the
 * catalogue in a stack of pages, and a test pops each one before opening the next. The quick tool
 * test relies on the order of its runs, because the recorded requests are read back by index.
 */
#include "features/video/presentation/pages/full/transcode_fallback_step.h"
#include "features/video/presentation/pages/full/video_tools_full_page.h"
#include "features/video/presentation/pages/video_tools_page.h"
#include "features/video/presentation/pages/video_trim/video_trim_page.h"

#include "wiring/video_format_convert_tool.h"
#include "features/convert/presentation/tool_page/convert_tool_page.h"
#include "video_page_fixture.h"

#include "core/tool_pages/one_file_card_body.h"
#include "core/tool_pages/one_file_tool_page.h"
#include "core/widgets/cards/tool_card.h"
#include "core/widgets/cards/tool_catalog_search.h"
#include "core/widgets/cards/tool_section.h"

#include <QApplication>
#include <QLineEdit>

namespace tolvane {
namespace {

using tolvane::testing::waitForTask;

class VideoCatalogueTest : public test::VideoPageFixture {
protected:
    // Has to run before the other helpers, which all go through the page it stores. The builder is
    // handed over so that format_convert, whose page belongs to another feature, can open too.
    VideoToolsPage* open()
    {
        page = place(new VideoToolsPage(feedback, picker, service), QSize(1280, 900));
        page->setOtherTools(buildVideoFormatConvertTool);
        return page;
    }
    // One list of titles per section on show, in page order. Sections hidden by the search are
    // left out instead of giving empty lists, so a search without a match yields an empty result.
    QList<QStringList> shownCards()
    {
        QList<QStringList> result;
        for (ToolSection* section : page->catalogue()->sections()) {
            if (section->isHidden()) {
                continue;
            }
            QStringList titles;
            for (QWidget* card : section->visibleTools()) {
                // The cast is unchecked and relies on the sections holding nothing but ToolCard
                // widgets.
                titles.append(static_cast<ToolCard*>(card)->title());
            }
            result.append(titles);
        }
        return result;
    }
    void setQuery(const QString& text)
    {
        page->catalogue()->searchField()->field()->setText(text);
        // Lets work posted by the text change finish before the cards are read.
        QApplication::processEvents();
    }
    // Null when the page on top is of another type, which is how the tests tell which page was
    // opened.
    template <class Page>
    Page* top()
    {
        return qobject_cast<Page*>(page->topPage());
    }

    VideoToolsPage* page = nullptr;
};

TEST_F(VideoCatalogueTest, SearchMatchesShownTextsAndWholeSections)
{
    open();
    ASSERT_TRUE(page->catalogue()->findChild<QWidget*>(QStringLiteral("video.tool_search")));
    ASSERT_TRUE(page->catalogue()->findChild<QWidget*>(QStringLiteral("video_full_tool_translate_subtitle")));
    QList<int> all;
    for (const QStringList& cards : shownCards()) {
        all.append(cards.size());
    }
    // The eight sections add up to 35 cards, the number EveryCardOpensAPage expects. A new card
    // changes both.
    EXPECT_EQ(all, (QList<int>{2, 4, 10, 3, 5, 6, 4, 1}));

    // Spaces around the query and its case make no difference.
    setQuery(QStringLiteral("  TRIM "));
    EXPECT_EQ(shownCards(), (QList<QStringList>{{QStringLiteral("Trim time")}}));
    setQuery(QStringLiteral("video"));
    QList<int> video;
    for (const QStringList& cards : shownCards()) {
        video.append(cards.size());
    }
    // These are full section sizes from the list above: a match on a section shows all of its
    // cards, not just those whose own text matches.
    EXPECT_EQ(video, (QList<int>{2, 4, 10, 1}));
    setQuery(QStringLiteral("nothing like this"));
    EXPECT_TRUE(shownCards().isEmpty());
}

TEST_F(VideoCatalogueTest, CardsOpenTheirPagesAndTheBadgesKeepTheirSectionsDefaults)
{
    open();
    auto* colour = page->catalogue()->findChild<ToolCard*>(QStringLiteral("video_full_tool_color_adjust"));
    auto* bgm = page->catalogue()->findChild<ToolCard*>(QStringLiteral("video_full_tool_bgm"));
    ASSERT_TRUE(colour && bgm);
    EXPECT_EQ(colour->badge(), QStringLiteral("Full"));
    EXPECT_EQ(bgm->badge(), QStringLiteral("完整版"));

    ASSERT_TRUE(page->openTool(QStringLiteral("trim")));
    EXPECT_NE(top<VideoTrimPage>(), nullptr);
    page->pop();
    ASSERT_TRUE(page->openTool(QStringLiteral("format_convert")));
    EXPECT_NE(top<ConvertToolPage>(), nullptr);
    page->pop();
    ASSERT_TRUE(page->openTool(QStringLiteral("frames")));
    auto* frames = top<OneFileToolPage>();
    ASSERT_NE(frames, nullptr);
    // The key is copied before the pop, since the page it comes from may be gone afterwards.
    const QString framesTool = frames->tool().key;
    page->pop();
    ASSERT_TRUE(page->openTool(QStringLiteral("batch_frames")));
    // Two cards lead to the same tool, so the keys are compared, not the pages.
    EXPECT_EQ(top<OneFileToolPage>()->tool().key, framesTool);
    page->pop();
    // Depth 1 is the catalogue alone: each pop undid exactly one opening.
    EXPECT_EQ(page->depth(), 1);
}

TEST_F(VideoCatalogueTest, AOneFileToolWithoutAStepOfItsOwnReEncodesTheInput)
{
    // The tool is built with a card but no step of its own, and withTranscodeFallback supplies the
    // step that sends the transcode.
    auto* tool = place(new OneFileToolPage(withTranscodeFallback(onFileCard({}, {.title = QStringLiteral("Re-encode")}, {}), service),
                                           feedback, picker));
    const QString clip = input(QStringLiteral("clip.mp4"));
    waitForTask(tool->selectFile(clip));
    runOnce(tool);
    ASSERT_EQ(video.transcode.transcode.requests().size(), 1u);
    const auto sent = video.transcode.transcode.requests().at(0);
    EXPECT_EQ(sent.input_file(), clip.toStdString());
    EXPECT_EQ(sent.output_file(), dir.filePath(QStringLiteral("clip_output.mp4")).toStdString());
    EXPECT_EQ(tool->run().status().phase, ToolRunPhase::done);
}

TEST_F(VideoCatalogueTest, EveryCardOpensAPage)
{
    open();
    const auto cards = page->catalogue()->findChildren<ToolCard*>();
    ASSERT_EQ(cards.size(), 35);
    for (ToolCard* card : cards) {
        // A card's object name is the common prefix followed by its tool id, so the ids need no
        // list here.
        const QString id = card->objectName().mid(QStringLiteral("video_full_tool_").size());
        // These two take part in the account's translation and recognition, which this page has not been given.
        if (id == u"translate_subtitle" || id == u"generate_subtitle") {
            // A refused opening pushes no page, hence no pop in this branch. The depth check at
            // the end would notice either mistake.
            EXPECT_FALSE(page->openTool(id));
            continue;
        }
        EXPECT_TRUE(page->openTool(id)) << id.toStdString();
        page->pop();
    }
    EXPECT_EQ(page->depth(), 1);
}

struct QuickCase {
    const char* id;
    const char* output;  // the name the node agent is asked to write
};

TEST_F(VideoCatalogueTest, QuickToolsSendTheirOneCallWithTheDefaults)
{
    open();
    const QString clip = input(QStringLiteral("clip.mov"));
    ASSERT_TRUE(page->openTool(QStringLiteral("thumbnail")));
    auto* thumbnail = top<OneFileToolPage>();
    waitForTask(thumbnail->selectFile(clip));
    runOnce(thumbnail);
    // Thumbnails go through a call of their own, so the transcode list is still empty when the
    // loop below starts counting.
    const auto shot = video.frames.generateThumbnail.requests().at(0);
    EXPECT_EQ(shot.output_file(), dir.filePath(QStringLiteral("clip_output.png")).toStdString());
    EXPECT_EQ(shot.width(), 320);
    EXPECT_EQ(shot.height(), 240);
    EXPECT_EQ(shot.at_seconds(), 0.0);
    page->pop();

    const QString talk = input(QStringLiteral("talk.mkv"));
    const std::vector<QuickCase> cases{
        {"compress", "talk_output.mkv"},   {"extract_audio", "talk_output.mp3"}, {"extract_subtitle", "talk_output.srt"},
        {"adjust_volume", "talk_output.mkv"}, {"resize", "talk_output.mkv"},    {"frame_rate", "talk_output.mkv"},
        {"bitrate", "talk_output.mkv"},
    };
    // All runs share one list of requests, so after tool i it must hold i + 1 entries: each run
    // sends exactly one.
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].id);
        ASSERT_TRUE(page->openTool(QString::fromLatin1(cases[i].id)));
        auto* tool = top<OneFileToolPage>();
        waitForTask(tool->selectFile(talk));
        runOnce(tool);
        ASSERT_EQ(video.transcode.transcode.requests().size(), i + 1);
        EXPECT_EQ(QFileInfo(QString::fromStdString(video.transcode.transcode.requests().back().output_file())).fileName(),
                  QString::fromLatin1(cases[i].output));
        page->pop();
        // Each run wrote its file; remove it so the next tool is offered the same name.
        QFile::remove(QString::fromStdString(video.transcode.transcode.requests().back().output_file()));
    }
    // Indexes follow the order of the table: 0 is compress, 1 extract_audio, and so on to 6 for
    // bitrate. Reordering the table breaks these checks.
    const auto requests = video.transcode.transcode.requests();
    EXPECT_EQ(requests.at(0).crf(), 28);
    EXPECT_EQ(requests.at(1).audio_codec(), "libmp3lame");
    EXPECT_TRUE(requests.at(2).subtitle().has_stream_index());
    EXPECT_EQ(requests.at(3).audio_op().volume(), 1.0);
    EXPECT_EQ(requests.at(4).width(), 1280);
    // Resizing leaves the frame rate unset and the frame rate tool leaves the size unset, so
    // neither asks for a change the user did not choose.
    EXPECT_FALSE(requests.at(4).has_fps());
    EXPECT_EQ(requests.at(5).fps(), 30);
    EXPECT_FALSE(requests.at(5).has_width());
    EXPECT_EQ(requests.at(6).video_bitrate_kbps(), 2000);
    EXPECT_EQ(requests.at(6).audio_bitrate_kbps(), 128);
}

}  // namespace
}  // namespace tolvane
