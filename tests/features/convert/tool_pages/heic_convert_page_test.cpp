/*
 * Drives the HEIC page against the fake node agent and checks both what it sends and what it
 * shows. A test scripts replies on convert.image.convertHEIC, puts a path in the shared picker,
 * runs the page to its end, then reads the recorded requests, the page state and the feedback
 * message. Scripted replies have to be pushed before the run that is meant to receive them. The
 * runs in one test share a page, so format, quality and output folder carry over from one to the
 * next.
 */
#include "features/convert/presentation/heic_convert/heic_convert_page.h"

#include "features/convert/presentation/components/output_preview_box.h"

#include "node_agent_page_fixture.h"

#include "core/services/error_record.h"

namespace tolvane::test {
namespace {

using tolvane::testing::waitForTask;
namespace cvt = brivanta::facade::convert;

class HeicConvertPageTest : public NodeAgentPageFixture {
protected:
    // The raw pointer is only a view: the placement made by place() holds the page, so page must
    // not be used once placed is reset.
    HeicConvertPage* open() { return page = place(new HeicConvertPage(feedback, picker, advanced, {})); }
    void pick(const QString& path)
    {
        // The path goes into the script first because pickFile() takes its answer from there;
        // waiting for the task means the file is chosen when pick() returns.
        picker->files.append({path});
        waitForTask(page->pickFile());
    }

    HeicConvertPage* page = nullptr;
};

TEST_F(HeicConvertPageTest, ConvertsWithFormatAndQuality)
{
    writeBytes(dir.filePath("p/IMG_1.HEIC"), QByteArray(500, 'h'));
    open();
    pick(dir.filePath("p/IMG_1.HEIC"));
    // The input is measured when a conversion starts, not when it is chosen.
    writeBytes(dir.filePath("p/IMG_1.HEIC"), QByteArray(600, 'h'));
    convertToEnd(page);
    auto request = convert.image.convertHEIC.requests().at(0);
    EXPECT_EQ(QString::fromStdString(request.output_file()), dir.filePath("p/IMG_1_converted.jpg"));
    EXPECT_EQ(request.target_format(), "jpg");
    EXPECT_EQ(request.quality(), 90);
    EXPECT_TRUE(succeeded(page));
    // 600 is the length at the start of the run; a size remembered from the pick would give 500.
    EXPECT_EQ(page->run().result()->inputSize, 600);
    EXPECT_EQ(feedbackMessage(), "HEIC 转换完成");

    // PNG keeps the quality set for JPG and hides its row; with no folder picked the next file's
    // output goes where the first photo's went; an empty reply path shows the one asked for.
    page->setQuality(75);
    page->setTargetFormat("PNG");
    EXPECT_EQ(page->preview()->rows(), (PreviewRows{{"格式", "PNG"}}));
    cvt::ConvertHEICResponse ok;
    ok.set_success(true);
    convert.image.convertHEIC.pushSuccess(ok);
    writeBytes(dir.filePath("q/b.heif"));
    pick(dir.filePath("q/b.heif"));
    convertToEnd(page);
    request = convert.image.convertHEIC.requests().at(1);
    EXPECT_EQ(request.quality(), 75);
    EXPECT_EQ(request.target_format(), "png");
    EXPECT_EQ(QString::fromStdString(request.output_file()), dir.filePath("p/b_converted.png"));
    EXPECT_EQ(page->outputPath(), dir.filePath("p/b_converted.png"));
    page->setTargetFormat("JPG");
    EXPECT_EQ(page->preview()->rows(), (PreviewRows{{"格式", "JPG"}, {"质量", "75%"}}));
}

TEST_F(HeicConvertPageTest, FailuresAreShownAndAnnounced)
{
    writeBytes(dir.filePath("a.heic"));
    open();
    pick(dir.filePath("a.heic"));
    const auto reply = failedReply<cvt::ConvertHEICResponse>(brivanta::client::common::ERROR_CODE_INVALID_FORMAT, "libheif 3");
    // The call itself succeeds here and the reply carries the failure, so this covers the error
    // record and not the gRPC status.
    convert.image.convertHEIC.pushSuccess(reply);
    convertToEnd(page);
    EXPECT_EQ(page->failure(), safePublicMessage(reply.error()));
    EXPECT_EQ(feedbackMessage(), safePublicMessage(reply.error()));

    // A default reply has success false and no error set, which leaves the page its own general
    // wording.
    convert.image.convertHEIC.pushSuccess({});
    convertToEnd(page);
    EXPECT_EQ(page->failure(), "转换失败");

    convert.image.convertHEIC.pushFailure(grpc::Status(grpc::StatusCode::UNAVAILABLE, "down"));
    convertToEnd(page);
    EXPECT_TRUE(page->failure()->startsWith("HEIC 转换失败: ")) << page->failure()->toStdString();

    // Without a channel only a warning; the page is unchanged.
    channels.channel.reset();
    const auto before = page->failure();
    convertToEnd(page);
    EXPECT_EQ(feedbackMessage(), "node_agent 未连接，无法执行 HEIC 转换");
    EXPECT_EQ(page->failure(), before);
    // Three calls were scripted and sent above; the start without a channel adds no fourth.
    EXPECT_EQ(convert.image.convertHEIC.requests().size(), 3u);
}

TEST_F(HeicConvertPageTest, ClosingDuringACallPublishesNothing)
{
    writeBytes(dir.filePath("a.heic"));
    open();
    pick(dir.filePath("a.heic"));
    auto gate = std::make_shared<ReplyGate>();
    cvt::ConvertHEICResponse ok;
    ok.set_success(true);
    convert.image.convertHEIC.push(UnaryReply<cvt::ConvertHEICResponse>::success(ok, gate));
    ASSERT_TRUE(page->startRun());
    // Waiting until the gate holds the call makes sure the page closes with a request under way,
    // not before it was sent.
    ASSERT_TRUE(pumpUntil([&] { return gate->waiting() == 1; }));
    placed.reset();
    gate->open();
    // The feedback is read only after the released call has ended; checked earlier, it could be
    // empty just because the reply had not arrived.
    waitForCallsToEnd(channels.channel);
    EXPECT_EQ(feedbackMessage(), QString());
}

}  // namespace
}  // namespace tolvane::test
