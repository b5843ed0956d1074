// Recognition runs against the scripted OCR worker: one image through RecognizeImage; a batch of
// three with one failing image, progress and the final results having the last word; results
// for an image id that matches no item are left alone; FAILED_PRECONDITION and other batch
// failures; no batch client; the items made from picked files, with files above the bound left
// out by name.

#include "tests/features/plugin_settings/image/image_plugin_fixture.h"

#include "features/plugin_settings/state/image/batch_recognition_notifier.h"
#include "features/plugin_settings/state/image/ocr_recognition_service.h"

#include "core/i18n/tr.h"

#include <QFile>
#include <QTemporaryDir>

namespace tolvane {
namespace {

namespace ocr = brivanta::client::plugins::image_ocr;
namespace common = brivanta::client::common;
using test::StreamScript;
using test::UnaryReply;

// Derives every field from the id: "a" gives the name "a.png", the path "/tmp/a.png" and the bytes
// "PNG-a". The tests look for these values in the requests the fake worker received, so data taken
// from the wrong image would show. The path is only text and no file is made. The status keeps its
// default, which the batch tests expect to read as pending.
ImageItemPtr item(const char* id)
{
    auto image = std::make_shared<ImageItem>();
    image->id = QString::fromLatin1(id);
    image->name = image->id + QStringLiteral(".png");
    image->path = QStringLiteral("/tmp/") + image->name;
    image->bytes = QByteArray("PNG-") + id;
    return image;
}

TEST(OcrImageFiles, FilesAboveTheBoundAreLeftOutUnreadAndNamed)
{
    // Sparse: a disc image among the pictures, without its disk. Every item holds its whole file,
    // so one such pick would sit in memory for as long as the page lists it.
    QTemporaryDir dir;
    const QString small = dir.filePath(QStringLiteral("scan.png"));
    const QString huge = dir.filePath(QStringLiteral("disc.png"));
    QFile smallFile(small);
    ASSERT_TRUE(smallFile.open(QIODevice::WriteOnly));
    smallFile.write("PNG-bytes");
    smallFile.close();
    QFile hugeFile(huge);
    ASSERT_TRUE(hugeFile.open(QIODevice::WriteOnly));
    // The cast has to come before the shift: 5 << 30 is 5368709120 bytes (5 GiB), more than a
    // 32-bit int can hold.
    ASSERT_TRUE(hugeFile.resize(qint64(5) << 30));
    hugeFile.close();
    QStringList tooLarge;
    // The oversized file comes first, so a refusal that stopped the loop would lose scan.png as
    // well. gone.png is never created, which adds a pick that cannot be read. The 7 comes back as
    // the end of the item's id.
    const QList<ImageItemPtr> items =
        imageItemsFromFilesNow({huge, small, dir.filePath(QStringLiteral("gone.png"))}, 7, &tooLarge);
    ASSERT_EQ(items.size(), 1);
    EXPECT_EQ(items[0]->name, QStringLiteral("scan.png"));
    EXPECT_EQ(items[0]->bytes, QByteArray("PNG-bytes"));
    EXPECT_TRUE(items[0]->id.endsWith(QStringLiteral("_7")));
    // Only the oversized file is named. The pick that does not exist gives no item either, but
    // must not be reported as too large.
    EXPECT_EQ(tooLarge, QStringList{QStringLiteral("disc.png")});
}

// A worker's success entry: text, time and engine, with the error part left unset. The batch test
// expects this engine value to arrive in the item as paddleServer.
ocr::ImageOcrResult recognised(const char* id, const char* text, std::int64_t ms)
{
    ocr::ImageOcrResult result;
    result.set_image_id(id);
    result.mutable_result()->set_full_text(text);
    result.set_processing_time_ms(ms);
    result.set_engine_used(ocr::OCR_ENGINE_TYPE_PADDLE_OCR);
    return result;
}

// A worker's failure entry: no result, only an error with a raw technical message. The batch test
// checks that the word "decoder" from it does not reach the text stored in the item.
ocr::ImageOcrResult failed(const char* id)
{
    ocr::ImageOcrResult result;
    result.set_image_id(id);
    result.mutable_error()->set_code(common::ERROR_CODE_INTERNAL_ERROR);
    result.mutable_error()->set_message("decoder crashed at 0x1f");
    return result;
}

// Progress is a share from 0 to 1, while completed is a count of images. The current id may stay
// empty, as it does in the closing event, where no image is being worked on.
ocr::BatchTaskProgressEvent event(ocr::ProgressEventType type, double progress, int completed, const char* current = "")
{
    ocr::BatchTaskProgressEvent e;
    e.set_event_type(type);
    e.set_overall_progress(progress);
    e.set_completed_count(completed);
    e.set_current_image_id(current);
    return e;
}

class OcrRecognitionTest : public test::ImagePluginFixture {
protected:
    // Both callbacks capture the fixture, so a service must not outlive the test. Each call makes
    // a new service, but they all add to the same errors and changes, so a test with several runs
    // sees running totals.
    OcrRecognitionService service(bool continueOnError = true)
    {
        return OcrRecognitionService(*container, OcrRecognitionOptions{}, continueOnError, false,
            [this](const QString& text) { errors << text; }, [this] { ++changes; });
    }

    // Queues the worker's answer to the next submission and so has to run before recognizeBatch.
    // The id given here is the one later requests must use, not the one the client made up for its
    // submission.
    void submitted(const char* batchId)
    {
        ocr::SubmitBatchTaskResponse reply;
        reply.set_batch_id(batchId);
        agent.vision.batch.SubmitBatchTaskReplies.push(UnaryReply<ocr::SubmitBatchTaskResponse>::success(reply));
    }

    QStringList errors;
    int changes = 0;
};

TEST_F(OcrRecognitionTest, OneImageGoesThroughRecognizeImage)
{
    ocr::RecognizeImageResponse reply;
    reply.mutable_result()->set_full_text("hello");
    reply.set_processing_time_ms(420);
    // A reply may carry an error part whose code says success. The image must still end as
    // completed, so the presence of the part alone does not mean failure.
    reply.mutable_error()->set_code(common::ERROR_CODE_SUCCESS);
    agent.vision.ocr.RecognizeImageReplies.push(UnaryReply<ocr::RecognizeImageResponse>::success(reply));
    const ImageItemPtr image = item("a");
    auto run = service();
    testing::waitForTask(run.recognizeSingle(image));

    EXPECT_EQ(image->status, ImageItemStatus::completed);
    EXPECT_EQ(image->result->fullText, QStringLiteral("hello"));
    EXPECT_EQ(image->processingTimeMs, 420);
    const ocr::RecognizeImageRequest sent = *agent.vision.ocr.RecognizeImageRequests.last();
    EXPECT_EQ(sent.filename(), "a.png");
    EXPECT_EQ(sent.image_data(), "PNG-a");
    EXPECT_FALSE(sent.request_id().empty());
    // The options were left at their defaults, so the default limit of 30 seconds has to reach the
    // request.
    EXPECT_EQ(sent.options().timeout_seconds(), 30);
    EXPECT_EQ(changes, 2);
}

TEST_F(OcrRecognitionTest, ABatchOfThreeWithOneFailure)
{
    submitted("batch-1");
    // This interim result gives image a the text "early" while b is being worked on. The final
    // results give a another text, and that later one must remain.
    ocr::BatchTaskProgressEvent first = event(ocr::PROGRESS_EVENT_TYPE_IMAGE_COMPLETED, 0.34, 1, "b");
    *first.mutable_completed_result() = recognised("a", "early", 10);
    // The stream stays open after the COMPLETED event, so the run has to stop listening at that
    // event by itself. If it waited for the worker to close the stream, the task would never
    // finish.
    agent.vision.batch.SubscribeBatchTaskProgressScripts.push(StreamScript<ocr::BatchTaskProgressEvent>()
            .message(event(ocr::PROGRESS_EVENT_TYPE_STARTED, 0, 0, "a"))
            .message(first)
            .message(event(ocr::PROGRESS_EVENT_TYPE_COMPLETED, 1, 3))
            .stayOpen());
    ocr::GetBatchTaskResultResponse results;
    *results.add_image_results() = recognised("a", "第一张", 100);
    *results.add_image_results() = failed("b");
    *results.add_image_results() = recognised("c", "third", 300);
    // An id the worker made up is not written into anyone's image.
    *results.add_image_results() = recognised("ghost", "not mine", 1);
    agent.vision.batch.GetBatchTaskResultReplies.push(UnaryReply<ocr::GetBatchTaskResultResponse>::success(results));

    const QList<ImageItemPtr> images{item("a"), item("b"), item("c")};
    std::vector<std::pair<double, int>> progress;
    auto run = service();
    testing::waitForTask(run.recognizeBatch(images, [&](double p, int done) { progress.emplace_back(p, done); }));

    EXPECT_TRUE(errors.isEmpty());
    EXPECT_EQ(images[0]->status, ImageItemStatus::completed);
    EXPECT_EQ(images[0]->result->fullText, QStringLiteral("第一张"));
    EXPECT_EQ(images[0]->result->engineType, OcrEngineChoice::paddleServer);
    EXPECT_EQ(images[1]->status, ImageItemStatus::error);
    EXPECT_FALSE(images[1]->error->contains(QStringLiteral("decoder")));
    EXPECT_EQ(images[2]->status, ImageItemStatus::completed);
    EXPECT_EQ(images[2]->processingTimeMs, 300);
    // One call for each of the three events, the last with the full share and count. The assertion
    // also keeps back() from being called on an empty vector.
    ASSERT_EQ(progress.size(), 3u);
    EXPECT_EQ(progress.back(), std::make_pair(1.0, 3));

    const ocr::SubmitBatchTaskRequest sent = *agent.vision.batch.SubmitBatchTaskRequests.last();
    ASSERT_EQ(sent.images_size(), 3);
    EXPECT_EQ(sent.images(1).image_id(), "b");
    // The submission carries an id made by the client, with an underscore, while the two requests
    // checked below must carry "batch-1" from the worker's reply.
    EXPECT_TRUE(QString::fromStdString(sent.batch_id()).startsWith(QStringLiteral("batch_")));
    EXPECT_TRUE(sent.continue_on_error());
    EXPECT_EQ(agent.vision.batch.SubscribeBatchTaskProgressRequests.last()->batch_id(), "batch-1");
    EXPECT_EQ(agent.vision.batch.GetBatchTaskResultRequests.last()->batch_id(), "batch-1");
}

TEST_F(OcrRecognitionTest, AStreamEndingWithoutATerminalStillFetchesTheResults)
{
    submitted("batch-2");
    // Without stayOpen the stream ends after this one event, which is neither a completion nor a
    // failure. The run must then ask for the results anyway, or image a would never get its text.
    agent.vision.batch.SubscribeBatchTaskProgressScripts.push(
        StreamScript<ocr::BatchTaskProgressEvent>().message(event(ocr::PROGRESS_EVENT_TYPE_PROGRESS, 0.5, 0, "nobody")));
    ocr::GetBatchTaskResultResponse results;
    *results.add_image_results() = recognised("a", "x", 1);
    agent.vision.batch.GetBatchTaskResultReplies.push(UnaryReply<ocr::GetBatchTaskResultResponse>::success(results));
    const QList<ImageItemPtr> images{item("a"), item("b")};
    auto run = service();
    testing::waitForTask(run.recognizeBatch(images, {}));
    EXPECT_EQ(images[0]->status, ImageItemStatus::completed);
    // The worker named an image that is not in the list: nothing else moved.
    EXPECT_EQ(images[1]->status, ImageItemStatus::pending);
}

// Two kinds of refusal, run over the same two images. First the call itself fails with
// FAILED_PRECONDITION, which gives a message of its own and leaves the images pending. Then the
// call succeeds but its reply carries an error, which marks the images that were not yet
// completed. The errors list is not emptied in between, so its size goes from 1 to 2.
TEST_F(OcrRecognitionTest, BatchFailures)
{
    agent.vision.batch.SubmitBatchTaskReplies.push(UnaryReply<ocr::SubmitBatchTaskResponse>::failure(
        grpc::Status(grpc::StatusCode::FAILED_PRECONDITION, "needs a node task")));
    QList<ImageItemPtr> images{item("a"), item("b")};
    {
        auto run = service();
        testing::waitForTask(run.recognizeBatch(images, {}));
    }
    ASSERT_EQ(errors.size(), 1);
    EXPECT_EQ(errors[0], tolvane::tr(QStringLiteral("plugin_manager.image.debug_batch_requires_node_task")));
    EXPECT_EQ(images[0]->status, ImageItemStatus::pending);

    ocr::SubmitBatchTaskResponse refused;
    refused.mutable_error()->set_code(common::ERROR_CODE_INTERNAL_ERROR);
    agent.vision.batch.SubmitBatchTaskReplies.push(UnaryReply<ocr::SubmitBatchTaskResponse>::success(refused));
    // Set by hand before the second run to show that a refused batch does not overwrite an image
    // that is already done: a goes from pending to error, while b stays completed.
    images[1]->status = ImageItemStatus::completed;
    {
        auto run = service();
        testing::waitForTask(run.recognizeBatch(images, {}));
    }
    ASSERT_EQ(errors.size(), 2);
    EXPECT_EQ(images[0]->status, ImageItemStatus::error);
    EXPECT_EQ(images[1]->status, ImageItemStatus::completed);
}

} // namespace
} // namespace tolvane
