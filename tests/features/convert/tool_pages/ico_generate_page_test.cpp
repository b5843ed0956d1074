/*
 * Checks the icon page at two levels: the size selection and preview arithmetic on their own, then
 * the whole page against the fake node agent. The page tests pick a file through the scripted
 * picker, change the selection, run the conversion and compare the recorded request with the sizes
 * and the output name expected. The selection belongs to the page and outlives a run and a change
 * of file, so later steps in a test build on earlier ones.
 */
#include "features/convert/presentation/ico_generate/ico_generate_page.h"

#include "node_agent_page_fixture.h"

#include "core/services/error_record.h"
#include "testing/i18n_checks/texts_follow_the_language.h"

namespace tolvane::test {
namespace {

using tolvane::testing::waitForTask;
namespace cvt = brivanta::facade::convert;

// Copies the repeated field into a vector so that one comparison covers the values, their number
// and their order.
std::vector<int> sizesOf(const cvt::ConvertToICORequest& request)
{
    return {request.sizes().begin(), request.sizes().end()};
}

TEST(IcoSizeSelectionTest, PresetsTogglesAndTiles)
{
    IcoSizeSelection selection;
    EXPECT_EQ(selection.sorted(), (QList<int>{16, 32, 48, 64, 128, 256}));
    // A preset replaces the selection and a toggle then edits it: windows gives 16, 32, 48, 256,
    // and toggling 24 puts it in second place.
    selection.selectPreset("windows");
    selection.toggle(24);
    EXPECT_EQ(selection.sorted(), (QList<int>{16, 24, 32, 48, 256}));
    selection.selectPreset("web");
    EXPECT_EQ(selection.sorted(), (QList<int>{16, 32, 48}));
    selection.selectPreset("all");
    EXPECT_EQ(selection.count(), 8);
    selection.selectPreset("macos");
    // Each of these sizes is in the macos preset, so one toggle takes it out and 512 is left alone
    // for the next step.
    for (int size : {16, 32, 64, 128, 256}) {
        selection.toggle(size);
    }
    selection.toggle(512);
    EXPECT_EQ(selection.sorted(), (QList<int>{512}));  // the last size stays

    // The expected sides fit size * 40 / 256 with a floor of 16: 128 gives 20, while 102 gives
    // about 15.9 and is raised to 16.
    const std::pair<int, double> sides[] = {{16, 16}, {102, 16}, {128, 20}, {256, 40}, {512, 80}};
    for (const auto& [size, side] : sides) {
        EXPECT_DOUBLE_EQ(icoPreviewSide(size), side) << size;
    }
}

TEST(IcoSizeSelectionTest, PresetCardsSpeakTheLanguageInForce)
{
    // The lambda asks for the presets again on each call, so the texts are those of the language
    // set at that moment.
    expectTextsFollowTheLanguage([] {
        QStringList texts;
        for (const IcoPreset& preset : icoPresets()) {
            texts << preset.id + QStringLiteral(" -> ") + preset.title + QStringLiteral(" / ") + preset.subtitle;
        }
        return texts;
    });
}

class IcoGeneratePageTest : public NodeAgentPageFixture {
protected:
    IcoGeneratePage* open() { return page = place(new IcoGeneratePage(feedback, picker, advanced, {})); }
    void pick(const QString& path)
    {
        picker->files.append({path});
        waitForTask(page->pickFile());
    }

    IcoGeneratePage* page = nullptr;
};

TEST_F(IcoGeneratePageTest, SendsTheSortedSizesBesideTheSource)
{
    writeBytes(dir.filePath("photo.png"));
    writeBytes(dir.filePath("icon.svg"));
    open();
    pick(dir.filePath("photo.png"));
    convertToEnd(page);
    auto request = convert.image.convertToICO.requests().at(0);
    EXPECT_EQ(QString::fromStdString(request.output_file()), dir.filePath("photo.ico"));
    EXPECT_EQ(sizesOf(request), (std::vector<int>{16, 32, 48, 64, 128, 256}));
    EXPECT_EQ(feedbackMessage(), "ICO 图标生成完成");

    // The icon written by the first run stays; an SVG source gives its own name.
    page->selectPreset("windows");
    convertToEnd(page);
    EXPECT_EQ(QString::fromStdString(convert.image.convertToICO.requests().at(1).output_file()), dir.filePath("photo_1.ico"));
    EXPECT_EQ(page->findChild<QWidget*>("convert_ico_result") != nullptr, true);
    EXPECT_TRUE(succeeded(page));
    pick(dir.filePath("icon.svg"));
    // The windows preset chosen for the photo still holds after the new pick, so this toggle
    // yields 16, 24, 32, 48, 256.
    page->toggleSize(24);
    convertToEnd(page);
    request = convert.image.convertToICO.requests().at(2);
    EXPECT_EQ(QString::fromStdString(request.output_file()), dir.filePath("icon.ico"));
    EXPECT_EQ(sizesOf(request), (std::vector<int>{16, 24, 32, 48, 256}));
}

// The outcome counts the sizes the icon was made with, not those chosen since.
TEST_F(IcoGeneratePageTest, TheOutcomeCountsTheSizesSent)
{
    writeBytes(dir.filePath("photo.png"));
    open();
    pick(dir.filePath("photo.png"));
    page->selectPreset("web");
    convertToEnd(page);
    ASSERT_EQ(sizesOf(convert.image.convertToICO.requests().at(0)).size(), 3u);
    page->toggleSize(256);
    page->toggleSize(512);
    // Web gave three sizes and the two toggles add 256 and 512. Unless the selection really stands
    // at five, the message below could not tell sizes sent from sizes chosen.
    ASSERT_EQ(page->selection().count(), 5);
    const std::optional<ToolResultContent> shown = page->run().shownEnd();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->message, "ICO 图标生成成功！包含 3 个尺寸");
}

TEST_F(IcoGeneratePageTest, FailuresAndAClosedPage)
{
    writeBytes(dir.filePath("a.jpg"));
    open();
    pick(dir.filePath("a.jpg"));
    // An empty reply has success false and no error text, so the page falls back on its own words;
    // the gRPC failure below takes the prefixed wording instead.
    convert.image.convertToICO.pushSuccess({});
    convertToEnd(page);
    EXPECT_EQ(page->failure(), "生成失败");

    convert.image.convertToICO.pushFailure(grpc::Status(grpc::StatusCode::UNAVAILABLE, "down"));
    convertToEnd(page);
    EXPECT_TRUE(page->failure()->startsWith("ICO 生成失败: ")) << page->failure()->toStdString();

    auto gate = std::make_shared<ReplyGate>();
    cvt::ConvertToICOResponse ok;
    ok.set_success(true);
    convert.image.convertToICO.push(UnaryReply<cvt::ConvertToICOResponse>::success(ok, gate));
    ASSERT_TRUE(page->startRun());
    ASSERT_TRUE(pumpUntil([&] { return gate->waiting() == 1; }));
    // The runs above may have left a message, so the closed page is held to leaving it unchanged,
    // not to an empty one.
    const QString before = feedbackMessage();
    placed.reset();
    gate->open();
    waitForCallsToEnd(channels.channel);
    EXPECT_EQ(feedbackMessage(), before);
}

}  // namespace
}  // namespace tolvane::test
