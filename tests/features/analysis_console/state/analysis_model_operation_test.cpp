/*
 * Runs the model operations against a fake worker and checks what each one leaves in the
 * container: the download record and installed override kept per model, the list revision, and the
 * notifier's own message or error. A test first queues the replies or stream script the worker
 * will give, then runs the operation to its end with waitForTask, and then reads the state back
 * through the fixture's short readers. Requests recorded by the worker show what was sent, or that
 * nothing was. The last test calls the two list loaders directly with the container's client.
 */
#include "features/analysis_console/state/model/analysis_model_operation_notifier.h"
#include "features/analysis_console/state/model/analysis_model_providers.h"

#include "tests/features/analysis_console/analysis_console_fixture.h"

#include "core/i18n/i18n_service.h"
#include "core/i18n/tr.h"
#include "fake_clock/fake_clock.h"

namespace tolvane::test {
namespace {

namespace pa = brivanta::client::plugins::analysis;
namespace common = brivanta::client::common;

// The byte counts follow from the percentage so the three figures agree: 40 percent gives 400 of
// 1000 bytes. The model id must be the one the fixture's readers use, or the tests would look at a
// different record.
pa::DownloadModelProgress step(int percent, bool completed = false, const char* message = "")
{
    pa::DownloadModelProgress progress;
    progress.set_model_id("zh_core_web_lg");
    progress.set_progress(percent);
    progress.set_total_bytes(1000);
    progress.set_downloaded_bytes(percent * 10);
    progress.set_completed(completed);
    progress.set_message(message);
    return progress;
}

class AnalysisModelOperationTest : public AnalysisConsoleFixture {
protected:
    AnalysisModelOperationNotifier& operations() { return container->read(analysisModelOperationProvider); }
    // An empty optional means there is no download record for this model. The provider is read
    // again on each call, so the same expression can be checked before and after the clock moves.
    const std::optional<ModelDownloadProgress>& progress() const
    {
        return container->read(analysisModelDownloadProgressProvider(QStringLiteral("zh_core_web_lg"))).state();
    }
    // This has three states: empty when nothing overrides the installed flag, true after a
    // completed download, and false after a delete.
    const std::optional<bool>& installed() const
    {
        return container->read(analysisModelInstalledOverrideProvider(QStringLiteral("zh_core_web_lg"))).state();
    }
    int listRevision() const { return container->read(analysisModelsRevisionProvider).state(); }

    // Returns only once the download task has finished. Several scripts keep their stream open, so
    // for those the task has to end on a message and not on the end of the stream.
    void download(std::optional<QString> customUrl = std::nullopt)
    {
        testing::waitForTask(operations().downloadModel(QStringLiteral("zh_core_web_lg"), customUrl));
    }
};

TEST_F(AnalysisModelOperationTest, ACompletedDownloadMarksTheModelInstalledAndReloadsTheList)
{
    // The fake clock is in place before the download starts, so the delay that clears the record
    // is counted on the clock moved below.
    ScopedFakeClock clock;
    // The stream stays open after its completed message. That download() returns at all shows that
    // this message ends the operation.
    agent.worker.model.DownloadModelScripts.push(
        StreamScript<pa::DownloadModelProgress>().message(step(40)).message(step(100, true, "安装完成")).stayOpen());
    download();
    ASSERT_TRUE(progress());
    EXPECT_TRUE(progress()->completed);
    EXPECT_EQ(progress()->progress, 100);
    EXPECT_EQ(installed(), true);
    EXPECT_EQ(operations().state().message, QStringLiteral("安装完成"));
    EXPECT_EQ(listRevision(), 1);
    const auto sent = agent.worker.model.DownloadModelRequests.last();
    // No address was given, so the field must be absent from the request, which is different from
    // being sent empty.
    EXPECT_FALSE(sent->has_custom_url());
    EXPECT_FALSE(sent->set_active());
    // The record is cleared 2 s after completion.
    clock.advance(1999);
    // At 1999 ms the record must still be there; one more millisecond makes 2000 and removes it.
    // The two steps pin the delay from both sides.
    EXPECT_TRUE(progress().has_value());
    clock.advance(1);
    EXPECT_FALSE(progress().has_value());
}

TEST_F(AnalysisModelOperationTest, DownloadFaultsAreFailuresAndLeaveTheOverrideAlone)
{
    // A progress message whose record says SUCCESS is ordinary progress; a failing one ends it.
    auto ok = step(10);
    ok.mutable_error()->set_code(common::ERROR_CODE_SUCCESS);
    auto broken = step(30);
    broken.mutable_error()->set_code(common::ERROR_CODE_INTERNAL_ERROR);
    broken.mutable_error()->set_message("disk full at /srv/models");
    agent.worker.model.DownloadModelScripts.push(StreamScript<pa::DownloadModelProgress>().message(ok).message(broken).stayOpen());
    download();
    ASSERT_TRUE(progress());
    EXPECT_TRUE(progress()->hasError);
    // The failing message's own figure is kept: 30, not the 10 of the good message before it.
    EXPECT_EQ(progress()->progress, 30);
    // The worker's text names a path on its disk. The record shown to the user must not repeat it.
    EXPECT_FALSE(progress()->message.contains(QStringLiteral("/srv/models")));
    EXPECT_FALSE(installed().has_value());
    EXPECT_TRUE(operations().state().error.has_value());

    // A stream that ends without its completed message did not install the model.
    agent.worker.model.DownloadModelScripts.push(StreamScript<pa::DownloadModelProgress>().message(step(50)).end());
    download();
    EXPECT_TRUE(progress()->hasError);
    EXPECT_FALSE(installed().has_value());
    EXPECT_EQ(operations().state().error, QStringLiteral("模型下载未完成，请重试"));
    EXPECT_EQ(listRevision(), 1);

    // A download that runs out of time is marked failed with the public text.
    agent.worker.model.DownloadModelScripts.push(StreamScript<pa::DownloadModelProgress>().message(step(60)).end(
        grpc::Status(grpc::StatusCode::DEADLINE_EXCEEDED, "deadline")));
    download();
    EXPECT_TRUE(progress()->hasError);
    // The deadline arrives as the stream's final status and carries no percentage, so the record
    // keeps the last figure received, 60.
    EXPECT_EQ(progress()->progress, 60);
    // The record and the notifier must give the same text. The comparison ties the two together
    // without fixing the words.
    EXPECT_EQ(progress()->errorMessage, operations().state().error);
}

TEST_F(AnalysisModelOperationTest, ACustomAddressMustBeHttpsAndImportClearsADeleteOverride)
{
    // The address is refused before any request goes out, which is why no script is queued for
    // this call and the request count stays at 0.
    download(QStringLiteral("file:///etc/passwd"));
    EXPECT_EQ(agent.worker.model.DownloadModelRequests.size(), 0u);
    EXPECT_TRUE(operations().state().error.has_value());

    agent.worker.model.DownloadModelScripts.push(
        StreamScript<pa::DownloadModelProgress>().message(step(100, true)).stayOpen());
    // The spaces around the address are deliberate: the request must carry it trimmed.
    download(QStringLiteral(" https://mirror.example.org/zh_core_web_lg.whl "));
    EXPECT_EQ(agent.worker.model.DownloadModelRequests.last()->custom_url(), "https://mirror.example.org/zh_core_web_lg.whl");

    agent.worker.model.DeleteModelReplies.push(UnaryReply<pa::DeleteModelResponse>::success({}));
    testing::waitForTask(operations().deleteModel(QStringLiteral("zh_core_web_lg")));
    // The completed download above left the override at true, so the delete has to replace that
    // value with false.
    EXPECT_EQ(installed(), false);
    EXPECT_EQ(operations().state().message, QStringLiteral("模型已删除"));
    agent.worker.model.ImportModelReplies.push(UnaryReply<pa::ImportModelResponse>::success({}));
    testing::waitForTask(operations().importModel(QStringLiteral("/tmp/zh.whl"), QStringLiteral("zh"),
        QStringLiteral("zh_core_web_lg"), pa::MODEL_TYPE_SPACY, true));
    // Importing empties the override and does not set it to true. Over this test it goes from true
    // to false to empty.
    EXPECT_FALSE(installed().has_value());
    EXPECT_EQ(operations().state().message, QStringLiteral("模型导入成功"));

    agent.worker.model.SetActiveModelReplies.push(UnaryReply<pa::SetActiveModelResponse>::success({}));
    testing::waitForTask(operations().setActiveFastTextModel(QStringLiteral("lid.176.ftz")));
    // The caller passes only the model name; the language code in the request is filled in by the
    // operation.
    EXPECT_EQ(agent.worker.model.SetActiveModelRequests.last()->language(), "xx");
}

// A failed delete names no cause and reads in the language in force, for either kind of model.
TEST_F(AnalysisModelOperationTest, AFailedDeleteReadsInTheLanguageInForce)
{
    const std::pair<brivanta::common::Language, const char*> cases[] = {
        {brivanta::common::LANGUAGE_ZH_CN, "删除失败"}, {brivanta::common::LANGUAGE_EN_US, "Delete failed"}};
    for (const auto& [language, text] : cases) {
        // The table is switched before the operations run, so each pass expects its own language:
        // 删除失败 first, then Delete failed.
        setEffectiveTranslationTable(testing::waitForTask(I18nService::load(language)));
        agent.worker.model.DeleteModelReplies.push(
            UnaryReply<pa::DeleteModelResponse>::failure(grpc::Status(grpc::StatusCode::UNAVAILABLE, "down")));
        testing::waitForTask(operations().deleteModel(QStringLiteral("zh_core_web_lg")));
        // The whole text is compared, so the status text "down" cannot have been added to it.
        EXPECT_EQ(operations().state().error, QString::fromUtf8(text));
        agent.worker.model.DeleteFastTextModelReplies.push(
            UnaryReply<pa::DeleteFastTextModelResponse>::failure(grpc::Status(grpc::StatusCode::UNAVAILABLE, "down")));
        testing::waitForTask(operations().deleteFastTextModel(QStringLiteral("lid.176.ftz")));
        EXPECT_EQ(operations().state().error, QString::fromUtf8(text));
    }
    // Takes away the table loaded by the last pass, so that the English one is not left in force
    // for later tests.
    setEffectiveTranslationTable(nullptr);
}

TEST_F(AnalysisModelOperationTest, AnEmptyFastTextCatalogueIsAFailureAndAnEmptySpacyListIsAList)
{
    // Both replies are successes with nothing in them, so the different outcomes below come from
    // the loaders and not from the worker.
    agent.worker.model.ListFastTextModelsReplies.push(UnaryReply<pa::ListFastTextModelsResponse>::success({}));
    agent.worker.model.ListModelsReplies.push(UnaryReply<pa::ListModelsResponse>::success({}));
    auto client = container->read(analysisModelClientProvider);
    try {
        testing::waitForTask(loadFastTextModels(client));
        // FAIL leaves the test at once, so the spaCy list below is checked only if this call
        // threw.
        FAIL() << "an empty catalogue must fail";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "No FastText models found");
    }
    EXPECT_TRUE(testing::waitForTask(loadAnalysisModels(client)).isEmpty());
}

} // namespace
} // namespace tolvane::test
