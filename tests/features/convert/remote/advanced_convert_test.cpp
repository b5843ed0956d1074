/*
 * Runs the convert client against a fake node agent server: once through the coordinator down to a
 * WebP file on disk, and once at the gRPC facade, for replies, sent requests and failures. The
 * fixture owns the fake handlers, the server and the channel that both tests use. A test first
 * sets up the fake's answers, then blocks on the coroutine task, then reads back the requests the
 * fake recorded.
 */
#include "core/tool_facades/convert_advanced_grpc_service.h"
#include "features/convert/data/coordinator/grpc_advanced_image_convert_executor.h"
#include "features/convert/data/coordinator/image_convert_coordinator.h"

#include "core/services/grpc_public_failure.h"
#include "testing/coro/wait_for_task.h"
#include "testing/fake_convert/fake_convert_services.h"
#include "testing/fake_services/fake_agent_channel.h"

#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tolvane {
namespace {

using tolvane::testing::waitForTask;

class AdvancedConvertTest : public ::testing::Test {
protected:
    // The order matters: a gRPC server takes its services before it starts, and the channel is
    // made from the started server.
    AdvancedConvertTest()
    {
        convert.addTo(server);
        server.start();
        channels.channel = test::channelTo(server);
    }
    // This body runs before any member is destroyed, so the calls are drained while server and
    // channel both still exist.
    ~AdvancedConvertTest() override { test::drainCalls(server, channels.channel); }

    // Members are destroyed in reverse order, so the handlers, declared first, outlive the server
    // that calls them.
    test::FakeConvertServices convert;
    test::FakeNodeAgentServer server;
    test::SettableChannelProvider channels;
};

TEST_F(AdvancedConvertTest, WebpConversionWritesTheFreeNameTheNodeAgentWasGiven)
{
    convert.serveDemo();
    QTemporaryDir dir;
    QImage picture(8, 6, QImage::Format_RGB888);
    picture.fill(QColor(10, 200, 30));
    ASSERT_TRUE(picture.save(dir.filePath("in.png")));
    // An empty file is enough to make the first-choice name taken.
    QFile taken(dir.filePath("in_converted.webp"));
    ASSERT_TRUE(taken.open(QIODevice::WriteOnly));
    taken.close();

    ConvertAdvancedGrpcService service(channels);
    ImageConvertCoordinator coordinator(ConvertCapabilityPolicy::forFlavor(AppFlavor::full),
                                        ImageConvertService::instance(),
                                        std::make_shared<GrpcAdvancedImageConvertExecutor>(service));
    // The requested name ends in .png but the format is WEBP, so in_converted.png becomes
    // in_converted.webp, which is taken, and then in_converted_1.webp.
    const ImageConvertResult result =
        waitForTask(coordinator.convert(dir.filePath("in.png"), true, dir.filePath("in_converted.png"), 85, "WEBP"));
    ASSERT_TRUE(result.success) << result.errorMessage.value_or("").toStdString();
    EXPECT_EQ(result.outputPath, dir.filePath("in_converted_1.webp"));
    const auto requests = convert.image.convertImage.requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].target_format(), "webp");
    EXPECT_EQ(requests[0].quality(), 85);
    // The free name is settled before the call: the request must carry the same path as the
    // result.
    EXPECT_EQ(QString::fromStdString(requests[0].output_file()), dir.filePath("in_converted_1.webp"));
    EXPECT_EQ(QImageReader(*result.outputPath).format(), QByteArray("webp"));
    EXPECT_GT(*result.convertedSize, 0);
}

TEST_F(AdvancedConvertTest, RepliesComeBackAsSentAndFailuresAsPublicFailures)
{
    ConvertAdvancedGrpcService service(channels);
    brivanta::facade::convert::ConvertToICOResponse refused;
    refused.set_success(false);
    refused.mutable_error()->set_message("no");
    convert.image.convertToICO.pushSuccess(refused);
    // A reply with success false is still a reply at this layer and does not throw. The repeated
    // 16 checks that sizes are sent in order and with duplicates kept.
    const auto reply = waitForTask(service.convertToICO("/in.png", "/out.ico", {256, 16, 16}));
    EXPECT_FALSE(reply.success());
    EXPECT_TRUE(reply.has_error());
    const auto sent = convert.image.convertToICO.requests().at(0);
    EXPECT_EQ(std::vector<int>(sent.sizes().begin(), sent.sizes().end()), std::vector<int>({256, 16, 16}));

    // A gRPC status other than OK, by contrast, surfaces as an exception.
    convert.document.convertDocument.pushFailure(grpc::Status(grpc::StatusCode::UNAVAILABLE, "down"));
    EXPECT_THROW(waitForTask(service.convertDocument("/a.md", "/a.pdf", "pdf")), GrpcPublicFailure);

    channels.channel.reset();
    EXPECT_FALSE(service.isChannelAvailable());
    EXPECT_THROW(waitForTask(service.convertImage("/a.png", "/a.webp", 80, "webp")), std::exception);
    // The fixture's destructor drains calls through this channel, so one is put back after the
    // reset.
    channels.channel = test::channelTo(server);
}

}  // namespace
}  // namespace tolvane
