// The image OCR service: the request it builds, how an answer becomes the result, and the
// outcomes of an operation (completed, failed, cancelled) over the fake node agent.

#include "features/image_tools/services/ocr/image_ocr_service.h"

#include "core/services/common_public_failure.h"
#include "core/services/grpc_error.h"
#include "core/services/grpc_public_failure.h"
#include "testing/coro/wait_for_task.h"
#include "testing/fake_image/fake_ocr_service.h"
#include "tests/features/image_tools/ocr_page/ocr_agent.h"

#include <gtest/gtest.h>

namespace tolvane::test {
namespace {

namespace image = brivanta::facade::image;
using namespace Qt::StringLiterals;
using tolvane::testing::waitForTask;

TEST(ImageOcrRequestTest, NamesTheFileAndMapsTheChoices)
{
    // The upper-case JPG is recognized while the file name keeps its case. An unknown or missing
    // extension leads to UNSPECIFIED, and the request is still built in full.
    const std::tuple<const char*, image::ImageFormat, const char*> files[] = {
        {"/p/Scan.JPG", image::IMAGE_FORMAT_JPEG, "Scan.JPG"}, {"/p/a.tiff", image::IMAGE_FORMAT_TIFF, "a.tiff"},
        {"/p/a.tif", image::IMAGE_FORMAT_TIFF, "a.tif"},       {"/p/a.heic", image::IMAGE_FORMAT_UNSPECIFIED, "a.heic"},
        {"/p/noext", image::IMAGE_FORMAT_UNSPECIFIED, "noext"},
    };
    for (const auto& [path, format, name] : files) {
        const auto request = buildImageOcrRecognizeRequest(true, false, true, u"builtin"_s, QString::fromLatin1(path), {u"zh"_s, u"en"_s});
        EXPECT_EQ(request.format(), format) << path;
        EXPECT_EQ(request.filename(), name);
        EXPECT_EQ(request.file_path(), path);
        EXPECT_TRUE(request.image_data().empty());
        EXPECT_TRUE(request.return_bounding_boxes());
        EXPECT_EQ(request.options().confidence_threshold(), 0.5);
        // The languages are sent as one string, joined with commas in the order in which they were
        // chosen.
        EXPECT_EQ(request.options().languages(), "zh,en");
        EXPECT_TRUE(request.options().detect_orientation());
        EXPECT_FALSE(request.options().enable_layout_analysis());
        EXPECT_TRUE(request.options().enable_table_recognition());
    }
    // An empty choice stays empty in the request, and no default language is put in. Refusing such
    // a start is left to the page.
    EXPECT_EQ(buildImageOcrRecognizeRequest(false, false, false, u"auto"_s, u"/a.png"_s, {}).options().languages(), "");
    // Keys are compared with their case: "BuiltIn" is not "builtin" and falls to AUTO, as the
    // empty key does.
    const std::pair<const char*, image::OCREngineType> engines[] = {
        {"builtin", image::OCR_ENGINE_TYPE_BUILTIN}, {"paddle_server", image::OCR_ENGINE_TYPE_PADDLE_SERVER},
        {"paddle_mobile", image::OCR_ENGINE_TYPE_PADDLE_MOBILE}, {"auto", image::OCR_ENGINE_TYPE_AUTO},
        {"", image::OCR_ENGINE_TYPE_AUTO}, {"BuiltIn", image::OCR_ENGINE_TYPE_AUTO},
    };
    for (const auto& [engine, type] : engines) {
        EXPECT_EQ(buildImageOcrRecognizeRequest(false, false, false, QString::fromLatin1(engine), u"/a.png"_s, {}).options().engine_type(), type)
            << engine;
    }
}

TEST(ImageOcrRequestTest, AnAnswerBecomesTheResultAndItsJson)
{
    image::OCRRecognizeResponse reply;
    reply.set_full_text("你好\nWorld");
    reply.set_total_chars(7);
    reply.set_avg_confidence(0.95);
    // 2^33 is 8589934592, which does not fit into 32 bits. The same number must come out in the
    // result and in its JSON.
    reply.set_processing_time_ms(int64_t(1) << 33);
    reply.set_image_width(640);
    reply.set_image_height(480);
    auto* line = reply.add_lines();
    line->set_text("你好");
    line->set_confidence(0.9);
    // The bounding box is filled although the result has no place for it: the expected JSON below
    // carries the polygon and no box.
    line->add_bounding_box(9);
    for (const auto& [x, y] : {std::pair{1, 2}, std::pair{3, 4}}) {
        auto* point = line->add_polygon();
        point->set_x(x);
        point->set_y(y);
    }
    // This line sets nothing but its text, so it covers the defaults: confidence 0.0 and an empty
    // polygon, both written out in the JSON.
    reply.add_lines()->set_text("World");
    const ImageOcrResult result = imageOcrResultFromResponse(reply);
    EXPECT_EQ(result.text, u"你好\nWorld"_s);
    EXPECT_EQ(result.totalChars, 7);
    EXPECT_EQ(result.processingTimeMs, int64_t(1) << 33);
    EXPECT_EQ(result.lines, (QStringList{u"你好"_s, u"World"_s}));
    EXPECT_EQ(result.lineDetails.at(0).polygon, (QList<QPair<int, int>>{{1, 2}, {3, 4}}));
    // The reply never names an engine, so the field has its default value UNSPECIFIED, which is
    // shown as the built-in engine.
    EXPECT_EQ(result.engineName, u"内置 OCR（本地）"_s);
    // The comparison covers the order of the keys as well as their values. In these raw strings,
    // \n is the two-character escape found in the JSON, not a line break.
    EXPECT_EQ(result.toJson().dump(),
              R"({"text":"你好\nWorld","totalChars":7,"confidence":0.95,"processingTimeMs":8589934592,"engineName":"内置 OCR（本地）",)"
              R"("lines":["你好","World"],"lineDetails":[{"text":"你好","confidence":0.9,"polygon":[{"x":1,"y":2},{"x":3,"y":4}]},)"
              R"({"text":"World","confidence":0.0,"polygon":[]}],"imageWidth":640,"imageHeight":480})");

    // AUTO and UNSPECIFIED share the name of the built-in engine. The number 3 belongs to no
    // engine and gets the name for an unknown one, so a value that is not recognized does not pass
    // as built-in.
    const std::pair<int, const char*> engines[] = {
        {image::OCR_ENGINE_TYPE_BUILTIN, "内置 OCR（本地）"}, {image::OCR_ENGINE_TYPE_AUTO, "内置 OCR（本地）"},
        {image::OCR_ENGINE_TYPE_UNSPECIFIED, "内置 OCR（本地）"}, {image::OCR_ENGINE_TYPE_PADDLE_SERVER, "PaddleOCR 服务器版（本机插件）"},
        {image::OCR_ENGINE_TYPE_PADDLE_MOBILE, "PaddleOCR 移动版（本机插件）"}, {3, "未知引擎"},
    };
    for (const auto& [engine, name] : engines) {
        image::OCRRecognizeResponse bare;
        bare.set_full_text("x");
        bare.set_engine_used(image::OCREngineType(engine));
        const ImageOcrResult mapped = imageOcrResultFromResponse(bare);
        EXPECT_EQ(mapped.engineName, QString::fromUtf8(name)) << engine;
        // Lines come from the line entries of the reply and are not split out of the full text.
        EXPECT_TRUE(mapped.lines.isEmpty());
        EXPECT_TRUE(mapped.lineDetails.isEmpty());
        EXPECT_EQ(mapped.text, u"x"_s);
    }
}

TEST(ImageOcrOperationTest, ACancelWinsOverALateAnswerAndCancelsTheCallOnce)
{
    // A provider that never has a channel. The service built on it serves twice: it is handed to
    // the operation, and at the end it shows what a call without a connection does.
    struct Channels : ChannelProvider {
        std::shared_ptr<GrpcChannel> currentChannel() const override { return nullptr; }
    } none;
    ImageOcrService failures(none);
    auto answer = std::make_shared<AsyncSlot<image::OCRRecognizeResponse>>();
    int cancels = 0;
    // A call that ends when the test completes the slot. The slot is a parameter taken by value,
    // so the coroutine keeps its own share of it, whereas a capture would live only as long as the
    // lambda object.
    auto waiting = [](std::shared_ptr<AsyncSlot<image::OCRRecognizeResponse>> slot) -> QCoro::Task<image::OCRRecognizeResponse> {
        auto awaiter = slot->wait();
        co_return co_await awaiter;
    };
    ImageOcrOperation operation({waiting(answer), [&] { ++cancels; }}, failures);
    operation.cancel();
    operation.cancel();
    // The second cancel does not reach the call again, so callers may cancel repeatedly.
    EXPECT_EQ(cancels, 1);
    // A cancel alone does not settle the operation. Its outcome is there only once the call itself
    // has ended.
    EXPECT_FALSE(operation.outcome().has_value());
    // The call ends successfully after the cancel, and the outcome must still be cancelled: the
    // request to stop outranks the answer.
    answer->complete(image::OCRRecognizeResponse());  // the late answer
    EXPECT_TRUE(std::holds_alternative<ImageOcrCancelled>(waitForTask(operation.result())));

    // Without a channel nothing is sent and the call fails at once.
    EXPECT_THROW(failures.recognizeFile(true, false, false, u"builtin"_s, u"/a.png"_s, {u"zh"_s}), ChannelNotInitializedError);
}

class ImageOcrServiceTest : public ::testing::Test {
protected:
    ~ImageOcrServiceTest() override { drainCalls(agent.server, agent.channels.channel); }

    // The operation is held in a local until its result is there, so it outlives the wait. Each
    // caller has to queue a reply first, as the fake answers with what was pushed.
    ImageOcrOutcome run()
    {
        auto operation = service.recognizeFile(true, false, false, u"paddle_mobile"_s, u"/pics/a.png"_s, {u"zh"_s});
        return waitForTask(operation->result());
    }

    // The service is built on the agent's channel provider, so the agent has to be declared before
    // it.
    OcrAgent agent;
    FakeOcrService& ocr = agent.ocr;
    ImageOcrService service{agent.channels};
};

TEST_F(ImageOcrServiceTest, OutcomesOfTheCall)
{
    image::OCRRecognizeResponse reply;
    reply.set_full_text("ok");
    reply.set_engine_used(image::OCR_ENGINE_TYPE_PADDLE_MOBILE);
    ocr.recognize.pushSuccess(reply);
    const auto sentAt = std::chrono::system_clock::now();
    const ImageOcrOutcome done = run();
    ASSERT_TRUE(std::holds_alternative<ImageOcrCompleted>(done));
    EXPECT_EQ(std::get<ImageOcrCompleted>(done).result.engineName, u"PaddleOCR 移动版（本机插件）"_s);
    const auto calls = agent.server.callsTo(OCRServiceClient::kRecognizeMethod);
    ASSERT_EQ(calls.size(), 1u);
    ASSERT_TRUE(calls[0].deadline.has_value());
    // The test passes no timeout, so the deadline comes from the service. The two bounds hold it
    // between 110 and 125 seconds after the start, which catches a missing limit as well as a much
    // longer one.
    EXPECT_GT(*calls[0].deadline - sentAt, std::chrono::seconds(110));
    EXPECT_LT(*calls[0].deadline - sentAt, std::chrono::seconds(125));
    EXPECT_EQ(ocr.recognize.requests().at(0).options().engine_type(), image::OCR_ENGINE_TYPE_PADDLE_MOBILE);

    // Here gRPC reports success and the reply carries the error. The client would pass that on as
    // data, and it is the service that turns it into a failed outcome.
    image::OCRRecognizeResponse refused;
    refused.mutable_error()->set_code(brivanta::client::common::ERROR_CODE_INVALID_FORMAT);
    refused.mutable_error()->set_message("unsupported picture");
    ocr.recognize.pushSuccess(refused);
    const ImageOcrOutcome failed = run();
    ASSERT_TRUE(std::holds_alternative<ImageOcrFailed>(failed));
    // The outcome carries the failure as an exception pointer, which has to be thrown again before
    // its type can be checked. An error from a reply and a gRPC status end in different types, as
    // the next case shows.
    EXPECT_THROW(std::rethrow_exception(std::get<ImageOcrFailed>(failed).failure), CommonPublicFailure);

    ocr.recognize.pushFailure(grpc::Status(grpc::StatusCode::UNAVAILABLE, "engine down"));
    const ImageOcrOutcome down = run();
    ASSERT_TRUE(std::holds_alternative<ImageOcrFailed>(down));
    EXPECT_THROW(std::rethrow_exception(std::get<ImageOcrFailed>(down).failure), GrpcPublicFailure);
}

TEST_F(ImageOcrServiceTest, ACancelledCallEndsCancelledAndAReconnectGetsANewClient)
{
    auto gate = std::make_shared<ReplyGate>();
    ocr.recognize.push(UnaryReply<image::OCRRecognizeResponse>::success(image::OCRRecognizeResponse(), gate));
    auto operation = service.recognizeFile(true, false, false, u"builtin"_s, u"/pics/a.png"_s, {u"zh"_s});
    // Waits until the agent has the request, so the cancel meets a call under way and not one that
    // is still to be sent.
    ASSERT_TRUE(pumpUntil([&] { return ocr.recognize.requests().size() == 1; }));
    operation->cancel();
    // Opened after the cancel, so a successful reply is on offer, and the outcome must be
    // cancelled all the same.
    gate->open();
    EXPECT_TRUE(std::holds_alternative<ImageOcrCancelled>(waitForTask(operation->result())));

    ocr.recognize.pushSuccess(image::OCRRecognizeResponse());
    run();
    EXPECT_EQ(service.client()->channel(), agent.channels.channel);
    const std::shared_ptr<GrpcChannel> old = agent.channels.channel;
    // Stands for a reconnect: the provider now hands out another channel to the same server. The
    // service must notice this at its next call and stop using the client bound to the former
    // channel.
    agent.channels.channel = channelTo(agent.server);
    ocr.recognize.pushSuccess(image::OCRRecognizeResponse());
    run();
    EXPECT_EQ(service.client()->channel(), agent.channels.channel);
    // The destructor drains only the current channel. The calls of the former one are waited for
    // here, which is why a pointer to it was kept.
    waitForCallsToEnd(old);
}

}  // namespace
}  // namespace tolvane::test
