/*
 * Drives the SVG page through a scripted picker and the page's setters, then reads the requests
 * its runs left in the fake service. One test follows size, scale and lock into those requests;
 * the other goes through a rejected reply, a lost channel and a page destroyed in mid call, judged
 * by the feedback text.
 */
#include "features/convert/presentation/svg_convert/svg_convert_page.h"

#include "node_agent_page_fixture.h"

#include <QToolButton>

namespace tolvane::test {
namespace {

using tolvane::testing::waitForTask;
namespace cvt = brivanta::facade::convert;

class SvgConvertPageTest : public NodeAgentPageFixture {
protected:
    SvgConvertPage* open() { return page = place(new SvgConvertPage(feedback, picker, advanced, {})); }
    void pick(const QString& path)
    {
        picker->files.append({path});
        waitForTask(page->pickFile());
    }
    bool enabled(const char* key) const { return page->findChild<QToolButton*>(key)->isEnabled(); }

    SvgConvertPage* page = nullptr;
};

TEST_F(SvgConvertPageTest, SizesScaleAndLockShapeTheRequest)
{
    writeBytes(dir.filePath("logo.svg"), "<svg/>");
    open();
    pick(dir.filePath("logo.svg"));
    EXPECT_EQ(svgDisplayedSize(page->settings()), "1024 × 1024 px");
    convertToEnd(page);
    auto request = convert.image.convertSVG.requests().at(0);
    EXPECT_EQ(QString::fromStdString(request.output_file()), dir.filePath("logo_converted.png"));
    EXPECT_EQ(request.width(), 1024);
    EXPECT_EQ(request.height(), 0);
    EXPECT_EQ(feedbackMessage(), "SVG 转换完成");

    page->toggleLock();
    page->setHeight(512);
    EXPECT_EQ(page->settings().width, 1024);
    page->setScale(1.5);
    page->setFormat("JPG");
    // The scale multiplies both unlocked sides: 1024 × 1.5 = 1536 and 512 × 1.5 = 768.
    EXPECT_EQ(svgDisplayedSize(page->settings()), "1536 × 768 px");
    convertToEnd(page);
    request = convert.image.convertSVG.requests().at(1);
    EXPECT_EQ(request.width(), 1536);
    EXPECT_EQ(request.height(), 768);
    EXPECT_EQ(QString::fromStdString(request.output_file()), dir.filePath("logo_converted.jpg"));

    // Locked again, the height is left to the node agent and the next step sets both sides.
    page->toggleLock();
    EXPECT_EQ(svgDisplayedSize(page->settings()), "1536 × 768 px");
    // A new width under the lock makes the sides equal, so the height is 1040 and not the 520 that
    // a kept 2:1 ratio would give.
    page->setWidth(1040);
    EXPECT_EQ(page->settings().height, 1040);

    page->setScale(1.0);
    // At 16 and at 4096 the width has reached an end of its range, and the button that would step
    // past it is disabled.
    page->setWidth(16);
    EXPECT_FALSE(enabled("convert_svg_width_minus"));
    EXPECT_TRUE(enabled("convert_svg_width_plus"));
    page->setWidth(4096);
    EXPECT_FALSE(enabled("convert_svg_width_plus"));
}

TEST_F(SvgConvertPageTest, FailuresAndAClosedPage)
{
    writeBytes(dir.filePath("a.svg"));
    open();
    pick(dir.filePath("a.svg"));
    // An empty response arrives with an OK status but its success flag unset; with no error to
    // quote, the page shows its general text.
    convert.image.convertSVG.pushSuccess({});
    convertToEnd(page);
    EXPECT_EQ(page->failure(), "转换失败");
    EXPECT_EQ(feedbackMessage(), "转换失败");

    channels.channel.reset();
    convertToEnd(page);
    EXPECT_EQ(feedbackMessage(), "node_agent 未连接，无法执行 SVG 转换");
    // Still the one request from above: without a channel the run ends before a call is made.
    EXPECT_EQ(convert.image.convertSVG.requests().size(), 1u);

    channels.channel = channelTo(server);
    auto gate = std::make_shared<ReplyGate>();
    convert.image.convertSVG.push(UnaryReply<cvt::ConvertSVGResponse>::failure(grpc::Status(grpc::StatusCode::UNAVAILABLE, "x"), gate));
    ASSERT_TRUE(page->startRun());
    // The call has to be held at the gate before the page is destroyed, or the test would not
    // cover a reply that outlives its page.
    ASSERT_TRUE(pumpUntil([&] { return gate->waiting() == 1; }));
    placed.reset();
    gate->open();
    waitForCallsToEnd(channels.channel);
    EXPECT_EQ(feedbackMessage(), "node_agent 未连接，无法执行 SVG 转换");
}

}  // namespace
}  // namespace tolvane::test
