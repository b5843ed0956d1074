/*
 * Checks the OCR client layer from the inside out: first the plain functions that build a request
 * and map names to enum values, then the wire form of the messages, then real calls against a fake
 * service in the same process. The client tests share one fixture, which owns the fake service,
 * the server and the channel. A reply or failure is queued on the fake before the client is
 * called, and the coroutine is run to its end by waitForTask. What the fake recorded is then
 * compared with what was sent. Failed calls surface as exceptions, while an error inside a reply
 * is ordinary data.
 */
#include "features/image_tools/data/ocr/ocr_requests.h"
#include "features/image_tools/data/ocr/ocr_service_client.h"

#include "core/services/grpc_error.h"
#include "testing/coro/wait_for_task.h"
#include "testing/fake_image/fake_ocr_service.h"
#include "testing/fake_services/fake_agent_channel.h"

#include <google/protobuf/io/coded_stream.h>
#include <google/protobuf/wire_format_lite.h>

#include <gtest/gtest.h>

namespace tolvane {
namespace {

namespace image = brivanta::facade::image;
using tolvane::testing::waitForTask;

// One request shared by the factory test and the client tests, so the values expected in both must
// change together with it. The path has an upper-case extension on purpose: the format must come
// out as PNG while path and file name keep their case.
image::OCRRecognizeRequest sampleRequest()
{
    return makeOCRRecognizeRequest(QStringLiteral("/pics/scan.PNG"), QStringLiteral("scan.PNG"),
                                   imageFormatForPath(QStringLiteral("/pics/scan.PNG")),
                                   makeOCROptions(true, false, true, ocrEngineForKey(QStringLiteral("paddle_server")),
                                                  QStringLiteral("ch,en")));
}

TEST(OcrRequestsTest, FactoriesFillTheFixedFields)
{
    const image::OCRRecognizeRequest request = sampleRequest();
    EXPECT_EQ(request.file_path(), "/pics/scan.PNG");
    EXPECT_EQ(request.filename(), "scan.PNG");
    EXPECT_EQ(request.format(), image::IMAGE_FORMAT_PNG);
    EXPECT_TRUE(request.return_bounding_boxes());
    EXPECT_TRUE(request.image_data().empty());
    EXPECT_EQ(request.options().confidence_threshold(), 0.5);
    EXPECT_TRUE(request.options().detect_orientation());
    EXPECT_FALSE(request.options().enable_layout_analysis());
    EXPECT_TRUE(request.options().enable_table_recognition());
    EXPECT_EQ(request.options().engine_type(), image::OCR_ENGINE_TYPE_PADDLE_SERVER);
    EXPECT_EQ(request.options().languages(), "ch,en");

    // No image bytes on the wire at all: field 1 never appears.
    const std::string wire = request.SerializeAsString();
    // The message is read back tag by tag, because an accessor cannot tell an absent field from
    // one written empty. ReadTag returns 0 at the end of the input, which ends the loop.
    google::protobuf::io::CodedInputStream input(reinterpret_cast<const uint8_t*>(wire.data()), int(wire.size()));
    for (uint32_t tag = input.ReadTag(); tag != 0; tag = input.ReadTag()) {
        EXPECT_NE(google::protobuf::internal::WireFormatLite::GetTagFieldNumber(tag), 1);
        // Skipping the value moves the stream on to the next tag. It is an ASSERT because after a
        // failed skip the following reads would take value bytes for tags.
        ASSERT_TRUE(google::protobuf::internal::WireFormatLite::SkipField(&input, tag));
    }
}

TEST(OcrRequestsTest, FormatsAndEnginesMapByName)
{
    // The extension counts without regard to case, so a.JPEG equals a.jpg. It is taken from the
    // last part of the path alone: "/d.png/x" has a dot in its folder and still has no format. An
    // unlisted type such as heic gives UNSPECIFIED and not an error.
    const std::pair<const char*, image::ImageFormat> formats[] = {
        {"a.jpg", image::IMAGE_FORMAT_JPEG}, {"a.JPEG", image::IMAGE_FORMAT_JPEG}, {"a.png", image::IMAGE_FORMAT_PNG},
        {"a.webp", image::IMAGE_FORMAT_WEBP}, {"a.gif", image::IMAGE_FORMAT_GIF},   {"a.bmp", image::IMAGE_FORMAT_BMP},
        {"a.tif", image::IMAGE_FORMAT_TIFF},  {"a.tiff", image::IMAGE_FORMAT_TIFF}, {"a.heic", image::IMAGE_FORMAT_UNSPECIFIED},
        {"noext", image::IMAGE_FORMAT_UNSPECIFIED}, {"/d.png/x", image::IMAGE_FORMAT_UNSPECIFIED},
    };
    for (const auto& [path, format] : formats) {
        EXPECT_EQ(imageFormatForPath(QString::fromLatin1(path)), format) << path;
    }
    // Unlike file extensions, engine keys must match in case: "builtin" gives BUILTIN, but
    // "Builtin" falls back to AUTO, as does an empty key.
    const std::pair<const char*, image::OCREngineType> engines[] = {
        {"builtin", image::OCR_ENGINE_TYPE_BUILTIN}, {"paddle_server", image::OCR_ENGINE_TYPE_PADDLE_SERVER},
        {"paddle_mobile", image::OCR_ENGINE_TYPE_PADDLE_MOBILE}, {"auto", image::OCR_ENGINE_TYPE_AUTO},
        {"Builtin", image::OCR_ENGINE_TYPE_AUTO}, {"", image::OCR_ENGINE_TYPE_AUTO},
    };
    for (const auto& [key, engine] : engines) {
        EXPECT_EQ(ocrEngineForKey(QString::fromLatin1(key)), engine) << key;
    }
}

TEST(OcrRequestsTest, ResponseReadsPackedAndUnpackedBoxesAndWideTimes)
{
    using google::protobuf::internal::WireFormatLite;
    // A line written with its box unpacked (one varint field 4 per number).
    std::string line;
    {
        // Both streams live in an inner block because the coded stream buffers its output. Only
        // when the two are destroyed, the coded one first, does the string have its final length,
        // and it may be parsed after that.
        google::protobuf::io::StringOutputStream raw(&line);
        google::protobuf::io::CodedOutputStream out(&raw);
        for (int value : {3, 4, 50, 60}) {
            WireFormatLite::WriteInt32(4, value, &out);
        }
    }
    image::OCRTextLine unpacked;
    ASSERT_TRUE(unpacked.ParseFromString(line));
    EXPECT_EQ(std::vector<int>(unpacked.bounding_box().begin(), unpacked.bounding_box().end()),
              std::vector<int>({3, 4, 50, 60}));
    // Written back, the box is one length-delimited field.
    const std::string packed = unpacked.SerializeAsString();
    // Field number 4 shifted left by 3 is 32, and the length-delimited wire type 2 makes it 34. An
    // unpacked int32 would start with 32, so this single byte tells the two encodings apart.
    EXPECT_EQ(uint8_t(packed[0]), (4 << 3) | WireFormatLite::WIRETYPE_LENGTH_DELIMITED);

    image::OCRRecognizeResponse response;
    // The raw number 10 is used so that the numeric value of the enum is checked as well as its
    // name.
    response.set_engine_used(image::OCREngineType(10));
    // 2^40 is 1099511627776, too large for 32 bits, so a narrowed field or accessor would lose it.
    response.set_processing_time_ms(int64_t(1) << 40);
    image::OCRRecognizeResponse back;
    ASSERT_TRUE(back.ParseFromString(response.SerializeAsString()));
    EXPECT_EQ(back.engine_used(), image::OCR_ENGINE_TYPE_PADDLE_SERVER);
    EXPECT_EQ(back.processing_time_ms(), int64_t(1) << 40);
    // The enum numbers have a gap: 3 belongs to no engine.
    EXPECT_FALSE(image::OCREngineType_IsValid(3));
    EXPECT_FALSE(back.has_error());
}

class OcrServiceClientTest : public ::testing::Test {
protected:
    OcrServiceClientTest()
    {
        // The service is registered before the server starts, and the channel is made last because
        // it is built from the running server.
        server.addService(&ocr);
        server.start();
        channel = test::channelTo(server);
    }
    // Runs while all members still exist: the destructor body comes before the members are
    // destroyed.
    ~OcrServiceClientTest() override { test::drainCalls(server, channel); }

    // Members are destroyed in reverse order: channel, then server, then service. The server was
    // given a pointer to the service, so the service has to be declared first to outlive it.
    test::FakeOcrService ocr;
    test::FakeNodeAgentServer server;
    std::shared_ptr<GrpcChannel> channel;
};

TEST_F(OcrServiceClientTest, SendsTheRequestWithTheCallersDeadlineAndReadsTheReply)
{
    image::OCRRecognizeResponse reply;
    reply.set_full_text("Hello\nWorld");
    auto* first = reply.add_lines();
    first->set_text("Hello");
    first->set_confidence(0.9);
    auto* point = first->add_polygon();
    point->set_x(1);
    point->set_y(2);
    reply.set_image_width(640);
    ocr.recognize.pushSuccess(reply);

    OCRServiceClient client(channel, {});
    CallOptions options;
    // The deadline is chosen by the caller here and has to travel with the call to the server,
    // where it is read back below.
    options.timeout = std::chrono::seconds(120);
    const auto sentAt = std::chrono::system_clock::now();
    const image::OCRRecognizeResponse got = waitForTask(client.oCRRecognize(sampleRequest(), options));
    EXPECT_EQ(got.full_text(), "Hello\nWorld");
    ASSERT_EQ(got.lines_size(), 1);
    EXPECT_EQ(got.lines(0).polygon(0).y(), 2);
    EXPECT_EQ(got.image_width(), 640);

    ASSERT_EQ(ocr.recognize.requests().size(), 1u);
    const image::OCRRecognizeRequest sent = ocr.recognize.requests().at(0);
    EXPECT_EQ(sent.file_path(), "/pics/scan.PNG");
    EXPECT_TRUE(sent.return_bounding_boxes());
    EXPECT_EQ(sent.options().confidence_threshold(), 0.5);
    const auto calls = server.callsTo(OCRServiceClient::kRecognizeMethod);
    ASSERT_EQ(calls.size(), 1u);
    ASSERT_TRUE(calls[0].deadline.has_value());
    // The deadline seen by the server is an absolute time, so it is compared with a clock reading
    // taken before the call. With a timeout of 120 seconds, the bound of 110 leaves ten seconds of
    // tolerance.
    EXPECT_GT(*calls[0].deadline - sentAt, std::chrono::seconds(110));
}

TEST_F(OcrServiceClientTest, AFailedCallThrowsItsStatusAndAReportedErrorArrivesAsAReply)
{
    ocr.recognize.pushFailure(grpc::Status(grpc::StatusCode::UNAVAILABLE, "engine down"));
    OCRServiceClient client(channel, {});
    // A non-OK gRPC status leaves the awaited task as GrpcError with the status code kept. FAIL
    // catches the case where the call returns normally.
    try {
        waitForTask(client.oCRRecognize(sampleRequest()));
        FAIL() << "expected a failure";
    } catch (const GrpcError& error) {
        EXPECT_EQ(error.status.error_code(), grpc::StatusCode::UNAVAILABLE);
    }

    image::OCRRecognizeResponse refused;
    // Here the call itself succeeds and the error is a field of the reply. The client hands it
    // over without throwing, so its callers have to look at has_error() themselves.
    refused.mutable_error()->set_message("unsupported picture");
    ocr.recognize.pushSuccess(refused);
    const image::OCRRecognizeResponse got = waitForTask(client.oCRRecognize(sampleRequest()));
    EXPECT_TRUE(got.has_error());
}

}  // namespace
}  // namespace tolvane
