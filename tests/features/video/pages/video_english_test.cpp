// The video catalogue and every tool it opens, with a video chosen, read in English under the
// packaged English table; a switch to simplified Chinese and back while a tool is open rewrites
// the shown texts each way, and a run's end is told in the language in force when it ends.

#include "wiring/video_format_convert_tool.h"
#include "core/tool_pages/one_file_tool_page.h"
#include "features/video/presentation/pages/full/video_tools_catalog.h"
#include "features/video/presentation/pages/video_speed/video_speed_page.h"
#include "features/video/presentation/pages/video_tools_page.h"

#include "video_page_fixture.h"

#include "core/i18n/i18n_service.h"
#include "core/i18n/tr.h"
#include "core/widgets/text/retranslate_widgets.h"
#include "testing/themed_placement/cut_texts.h"
#include "testing/themed_placement/shown_texts.h"

#include <QApplication>

namespace tolvane {
namespace {

using test::chineseTextsShown;
using test::textsShown;
using tolvane::testing::waitForTask;

// The translation table outlives a single test, so SetUp puts the English one in force before each
// test and TearDown takes it away with null. A test that ends in Chinese, as the last one here
// does, therefore hands no language on to the next.
class VideoToolsInEnglish : public test::VideoPageFixture {
protected:
    void SetUp() override { use(brivanta::common::LANGUAGE_EN_US); }
    void TearDown() override { setEffectiveTranslationTable(nullptr); }
    // The order matters: the table is loaded and put in force first, because retranslating earlier
    // would write the old words again. The events are then processed so that updates the widgets
    // have posted are done before a test reads their texts.
    static void use(brivanta::common::Language language)
    {
        setEffectiveTranslationTable(waitForTask(I18nService::load(language)));
        retranslateWidgets(QApplication::allWidgets());
        QApplication::processEvents();
    }
    // Joins the texts instead of counting them, so a failed comparison with the empty string
    // prints the very words left in Chinese.
    static std::string chinese(const QWidget* view) { return chineseTextsShown(view).join(QStringLiteral(" | ")).toStdString(); }
};

TEST_F(VideoToolsInEnglish, TheCatalogueAndEachToolWithAVideoShowNoChineseText)
{
    auto* tools = place(new VideoToolsPage(feedback, picker, service), QSize(1280, 900));
    tools->setOtherTools(buildVideoFormatConvertTool);
    EXPECT_EQ(chinese(tools), "") << "catalogue";
    EXPECT_EQ(test::cutTextsShown(tools).join(QStringLiteral(" | ")).toStdString(), "") << "catalogue";
    EXPECT_TRUE(test::saveTestScreenshot(placed->frame(), QStringLiteral("video_tools_catalogue_en.png")));

    const QString clip = input(QStringLiteral("travel.mp4"));
    // Walks the catalogue's own sections, so a tool listed there later is opened and read here
    // with no change to the test.
    for (const VideoToolSection& section : videoToolSections(theme)) {
        for (const VideoToolEntry& tool : section.tools) {
            SCOPED_TRACE(tool.id.toStdString());
            // The subtitle tools need the app's providers, which this page is built without.
            if (!tools->openTool(tool.id)) {
                continue;
            }
            QApplication::processEvents();
            // The cast gives null for a page that is no OneFileToolPage; such a page is read as it
            // opens, with no video chosen.
            if (auto* page = qobject_cast<OneFileToolPage*>(tools->topPage())) {
                waitForTask(page->selectFile(clip));
                QApplication::processEvents();
            }
            EXPECT_EQ(chinese(tools->topPage()), "");
            EXPECT_EQ(test::cutTextsShown(tools->topPage()).join(QStringLiteral(" | ")).toStdString(), "");
            EXPECT_TRUE(test::saveTestScreenshot(placed->frame(), QStringLiteral("video_tool_%1_en.png").arg(tool.id)));
            tools->pop();
        }
    }
}

TEST_F(VideoToolsInEnglish, AnOpenToolFollowsALanguageSwitchBothWays)
{
    auto* tools = place(new VideoToolsPage(feedback, picker, service), QSize(1280, 900));
    tools->setOtherTools(buildVideoFormatConvertTool);
    ASSERT_TRUE(tools->openTool(QStringLiteral("speed")));
    auto* page = qobject_cast<OneFileToolPage*>(tools->topPage());
    ASSERT_TRUE(page);
    waitForTask(page->selectFile(input()));
    QApplication::processEvents();
    // Without this starting point, Chinese found after the switch would not prove that the switch
    // brought it.
    ASSERT_EQ(chinese(page), "");

    use(brivanta::common::LANGUAGE_ZH_CN);
    EXPECT_NE(chinese(page), "") << textsShown(page).join(QStringLiteral(" | ")).toStdString();

    use(brivanta::common::LANGUAGE_EN_US);
    EXPECT_EQ(chinese(page), "");
    // The catalogue lay under the tool during both switches; use() retranslates the hidden widgets
    // too, so it must come back in English.
    tools->pop();
    QApplication::processEvents();
    EXPECT_EQ(chinese(tools), "") << "the catalogue below it";
}

TEST_F(VideoToolsInEnglish, AWaitGivenUpAfterASwitchIsToldInTheNewLanguage)
{
    namespace vd = brivanta::facade::video;
    auto* page = place(new VideoSpeedPage(context()));
    waitForTask(page->selectFile(input()));
    page->setSpeed(2.0);
    const QString key = QStringLiteral("video_tools.feedback.cancel_waiting");
    // Read before the switch, since tr() answers from the table in force at the time of the call.
    const QString english = tolvane::tr(key);
    auto gate = std::make_shared<test::ReplyGate>();
    // The gate holds the reply back, so the run is still waiting when the language changes.
    video.transcode.transcode.push(test::UnaryReply<vd::TranscodeResponse>::success(vd::TranscodeResponse(), gate));
    ASSERT_TRUE(page->startRun());
    ASSERT_TRUE(test::pumpUntil([&] { return video.transcode.transcode.requests().size() == 1; }));

    use(brivanta::common::LANGUAGE_ZH_CN);
    waitForTask(page->cancelRun());
    EXPECT_EQ(severity(), AppFeedbackSeverity::warning);
    EXPECT_EQ(message(), tolvane::tr(key));
    // Guards the check above, which would also pass if the table had never changed.
    EXPECT_NE(message(), english);
    // Giving up the wait does not end the call itself. The reply is let through and the open calls
    // are counted down to none, so no call is left running when the test ends.
    gate->open();
    ASSERT_TRUE(test::pumpUntil([&] { return channels.channel->calls().openCalls() == 0; }));
}

}  // namespace
}  // namespace tolvane
