// The rules the detail screens follow: the pipeline per batch state, the pill and bar values, the
// health chips' choices, what a cancel's outcome says, and the import feedback's precedence and
// capacity line.

#include "features/knowledge/presentation/detail/ingest_pipeline.h"
#include "features/knowledge/presentation/detail/knowledge_base_health_chips.h"
#include "features/knowledge/presentation/import/import_submission_feedback.h"

#include "core/i18n/i18n_service.h"
#include "core/router/app_location.h"
#include "core/i18n/tr.h"

#include "testing/coro/wait_for_task.h"

#include <gtest/gtest.h>

namespace tolvane {
namespace {

// The one-letter names keep a whole snapshot on one line of the case table, read left to right
// from the first pipeline stage to the last.
constexpr StageStatus D = StageStatus::done;
constexpr StageStatus A = StageStatus::active;
constexpr StageStatus P = StageStatus::pending;

class DetailRulesTest : public ::testing::Test {
protected:
    // The table loads as a task, so the wait makes sure it is in place before the test body runs.
    // The literal Chinese messages expected in these tests match only while this table is the
    // effective one.
    void SetUp() override
    {
        setEffectiveTranslationTable(testing::waitForTask(I18nService::load(brivanta::common::LANGUAGE_ZH_CN)));
    }
    // The effective table is set through a free function and so outlives the fixture; clearing it
    // keeps this language from reaching the next test in the process.
    void TearDown() override { setEffectiveTranslationTable(nullptr); }
};

// Sets the id and the status and leaves the rest at its defaults, so a failed file starts with
// neither a reason nor a message. The id is the same for each file made here; cases with two files
// differ by status alone.
ActiveFileStatus file(IngestStatus status)
{
    ActiveFileStatus active;
    active.fileRecordId = "f";
    active.status = status;
    return active;
}

TEST_F(DetailRulesTest, PipelineStagesFollowTheFurthestFileStillUnderWay)
{
    struct Case {
        const char* name;
        IngestBatchProgress progress;
        PipelineSnapshot expected;
    };
    // The active stage follows the live file: scanning puts it at index 1, parsing at 2, embedding
    // at 3, with done before it and pending after. Completed and failed entries do not push it on:
    // one completed entry beside one waiting file still gives A, P, P, P, P, P. Six done stages
    // need a batch with nothing waiting or processing, as with three completed files.
    const Case cases[] = {
        {"nothing yet", {.pendingCount = 3}, {A, P, P, P, P, P}},
        {"one file parsing", {.pendingCount = 2, .processingCount = 1, .activeFiles = {file(IngestStatus::pending),
                                  file(IngestStatus::parsing)}},
            {D, D, A, P, P, P}},
        {"failed files count as submitted", {.processingCount = 1, .activeFiles = {file(IngestStatus::failed)}},
            {A, P, P, P, P, P}},
        // A file done says nothing of the others: the batch stands where its work stands.
        {"one file done, the next scanning", {.processingCount = 1, .completedCount = 1,
                                                 .activeFiles = {file(IngestStatus::scanning)}},
            {D, A, P, P, P, P}},
        {"one file done, the next embedding", {.pendingCount = 1, .processingCount = 1, .completedCount = 1,
                                                  .activeFiles = {file(IngestStatus::completed), file(IngestStatus::embedding)}},
            {D, D, D, A, P, P}},
        {"finished batch", {.completedCount = 3}, {D, D, D, D, D, D}},
        {"a completed file while others wait", {.pendingCount = 1, .activeFiles = {file(IngestStatus::completed)}},
            {A, P, P, P, P, P}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(pipelineSnapshotOf(c.progress), c.expected) << c.name;
}

TEST_F(DetailRulesTest, PercentagesRoundForThePillAndClampForBars)
{
    // The pill rounds to the nearest whole percent: 37.6 goes up to 38 and 37.4 down to 37.
    EXPECT_EQ(progressPillText(37.6), QStringLiteral("38%"));
    EXPECT_EQ(progressPillText(37.4), QStringLiteral("37%"));
    EXPECT_EQ(progressPillText(100), QStringLiteral("100%"));
    // The bar takes a percentage and gives a fraction between 0 and 1: 25 becomes 0.25, while 140
    // and -5 stop at the ends so that a bar is not drawn past its track.
    EXPECT_DOUBLE_EQ(progressFraction(140), 1.0);
    EXPECT_DOUBLE_EQ(progressFraction(-5), 0.0);
    EXPECT_DOUBLE_EQ(progressFraction(25), 0.25);
    // Neither batch has work left. Four completed files need no card, but one cancelled file
    // beside them is an outcome the card still has to show.
    EXPECT_FALSE(ingestBatchNeedsCard({.completedCount = 4}));
    EXPECT_TRUE(ingestBatchNeedsCard({.completedCount = 4, .cancelledCount = 1}));
}

TEST_F(DetailRulesTest, FailureTextIsTheReasonOrTheFilesOwnMessage)
{
    ActiveFileStatus failed = file(IngestStatus::failed);
    EXPECT_TRUE(ingestFailureText(failed).isEmpty());
    failed.errorMessage = "disk gone";
    EXPECT_EQ(ingestFailureText(failed), QStringLiteral("disk gone"));
    // The message set above stays in place, so this shows the order: a known reason wins over the
    // file's own message, and the message serves when there is no reason.
    failed.documentFailureReason = DocumentFailureReason::encryptedFile;
    EXPECT_EQ(ingestFailureText(failed), tr(QStringLiteral("task_monitor.document_failure.encrypted_file")));
}

TEST_F(DetailRulesTest, CancelOutcomesBecomeTheirMessages)
{
    // The success flag is checked apart from the text, since a batch that had already ended counts
    // as a success although nothing was cancelled.
    struct Case {
        CancelIngestBatchResult result;
        bool success;
        QString message;
    };
    // Each result holds the outcome, the number of cancelled tasks and a flag. With the flag set,
    // the same 4 cancelled tasks give the notice about index cleanup, and the count drops out of
    // the message. An invalid argument and a plain failure share one message.
    const Case cases[] = {
        {{CancelIngestBatchOutcome::cancelled, 4, false}, true, QStringLiteral("已取消 4 个任务")},
        {{CancelIngestBatchOutcome::cancelled, 4, true}, true, QStringLiteral("导入已取消，索引清理将在后台修复")},
        {{CancelIngestBatchOutcome::alreadyTerminal, 0, false}, true, QStringLiteral("导入批次已结束")},
        {{CancelIngestBatchOutcome::notFound, 0, false}, false, QStringLiteral("未找到当前导入批次")},
        {{CancelIngestBatchOutcome::serviceUnavailable, 0, false}, false, QStringLiteral("导入服务暂不可用")},
        {{CancelIngestBatchOutcome::invalidArgument, 0, false}, false, QStringLiteral("取消导入失败，请稍后重试")},
        {{CancelIngestBatchOutcome::failed, 0, false}, false, QStringLiteral("取消导入失败，请稍后重试")},
    };
    for (const Case& c : cases) {
        const CancelFeedback feedback = cancelFeedbackOf(c.result);
        EXPECT_EQ(feedback.success, c.success) << c.message.toStdString();
        EXPECT_EQ(feedback.message, c.message);
    }
}

// Gives a pointer into the vector passed in, so it must be used before that vector is assigned
// anew, as happens halfway through the chips test. Null means that no chip has the key, which is
// how a hidden chip is checked.
const HealthChipSpec* chip(const std::vector<HealthChipSpec>& chips, const char* key)
{
    for (const HealthChipSpec& spec : chips) {
        if (spec.key == QLatin1String(key))
            return &spec;
    }
    return nullptr;
}

TEST_F(DetailRulesTest, HealthChipsShowTheCountsAndHideEmptyFindings)
{
    // The task status is left at its default here, which stands for unavailable: that is why the
    // failed chip shows a dash below although the failed count is 2.
    FileListStats stats;
    stats.totalCount = 5;
    stats.failedCount = 2;
    stats.indexHealth.textReadyCount = 4;
    stats.indexHealth.trackedFileCount = 3;
    stats.indexHealth.untrackedFileCount = 1;
    // The vector chip does not count against the total of 5. The 3 tracked and 1 untracked files
    // make 4, all 4 need no vectors, and so nothing is left to be ready: 0/0. The text chip does
    // use the total and reads 4/5.
    stats.indexHealth.vectorNotRequiredCount = 4;
    stats.indexHealth.vectorReadyCount = 0;
    std::vector<HealthChipSpec> chips = healthChipsFor(stats);
    ASSERT_EQ(chips.size(), 8u);
    EXPECT_EQ(chip(chips, "kb.health.failed")->value, QStringLiteral("—"));
    EXPECT_EQ(chip(chips, "kb.health.failed")->tooltip, tr(QStringLiteral("kb.health.task_status_unavailable")));
    EXPECT_EQ(chip(chips, "kb.health.total")->value, QStringLiteral("5"));
    EXPECT_EQ(chip(chips, "kb.health.text_index")->value, QStringLiteral("4/5"));
    EXPECT_EQ(chip(chips, "kb.health.vector_index")->value, QStringLiteral("0/0"));
    EXPECT_EQ(chip(chips, "kb.health.cancelled"), nullptr);

    // With the status available, the failed chip shows its number and loses its tooltip. Five
    // findings now have a count above zero, so 8 chips become 13; the duplicate group count adds
    // no chip of its own but fills the tooltip of the duplicate files chip.
    stats.taskStatusAvailable = true;
    stats.cancelledCount = 1;
    stats.qualityHealth.duplicateFileCount = 2;
    stats.qualityHealth.duplicateGroupCount = 1;
    stats.qualityHealth.emptyContentFileCount = 1;
    stats.qualityHealth.lowConfidenceOcrFileCount = 3;
    stats.qualityHealth.orphanedIndexStateCount = 1;
    chips = healthChipsFor(stats);
    ASSERT_EQ(chips.size(), 13u);
    EXPECT_EQ(chip(chips, "kb.health.failed")->value, QStringLiteral("2"));
    EXPECT_FALSE(chip(chips, "kb.health.failed")->tooltip.has_value());
    EXPECT_EQ(chip(chips, "kb.health.duplicate_files")->tooltip,
        tr(QStringLiteral("kb.health.duplicate_groups_tooltip"), std::nullopt, {{QStringLiteral("count"), 1}}));
    EXPECT_EQ(chip(chips, "kb.health.cancelled")->tone, HealthChipTone::tertiary);
}

TEST_F(DetailRulesTest, TheAuditChipShowsRepairsRemainingDocumentsAndFailures)
{
    struct Case {
        const char* name;
        IndexOrphanAuditStatus status;
        qint64 deleted;
        qint64 remaining;
        const char* key;   // none: no audit chip
        const char* value;
        HealthChipTone tone;
    };
    // A remainder decides before the status does: a healthy audit with 4 documents left still
    // shows an error chip reading 4. A repair shows what it deleted, so 3 deleted with 2 left
    // reads 3 as a warning, and a repair that deleted nothing shows no chip. Failed and
    // unavailable audits have no number to give and show an exclamation mark.
    const Case cases[] = {
        {"healthy", IndexOrphanAuditStatus::healthy, 0, 0, nullptr, "", HealthChipTone::none},
        {"failed without remainder", IndexOrphanAuditStatus::failed, 0, 0, "kb.health.orphan_index", "!",
            HealthChipTone::schemeError},
        {"unavailable", IndexOrphanAuditStatus::unavailable, 0, 0, "kb.health.orphan_index", "!", HealthChipTone::schemeError},
        {"repaired with remainder", IndexOrphanAuditStatus::repaired, 3, 2, "kb.health.orphan_index_repaired", "3",
            HealthChipTone::warning},
        {"repaired nothing", IndexOrphanAuditStatus::repaired, 0, 0, nullptr, "", HealthChipTone::none},
        {"healthy yet remaining", IndexOrphanAuditStatus::healthy, 0, 4, "kb.health.orphan_index", "4",
            HealthChipTone::schemeError},
    };
    for (const Case& c : cases) {
        FileListStats stats;
        stats.taskStatusAvailable = true;
        stats.qualityHealth.indexOrphanAuditStatus = c.status;
        stats.qualityHealth.orphanedIndexDocumentDeletedCount = c.deleted;
        stats.qualityHealth.orphanedIndexDocumentRemainingCount = c.remaining;
        stats.qualityHealth.indexOrphanAuditError = QStringLiteral("索引不可读");
        const std::vector<HealthChipSpec> chips = healthChipsFor(stats);
        // The audit chip comes after the eight basic ones, so the last entry is the one to look
        // at. In the cases without a key it is some other chip and goes unread.
        const HealthChipSpec& last = chips.back();
        if (!c.key) {
            EXPECT_EQ(chips.size(), 8u) << c.name;
            continue;
        }
        ASSERT_EQ(chips.size(), 9u) << c.name;
        EXPECT_EQ(last.key, QLatin1String(c.key)) << c.name;
        EXPECT_EQ(last.value, QLatin1String(c.value)) << c.name;
        EXPECT_EQ(last.tone, c.tone) << c.name;
        ASSERT_TRUE(last.tooltip.has_value());
        // The audit's error is expected on a line of its own at the end of the tooltip, after the
        // figures.
        EXPECT_TRUE(last.tooltip->endsWith(QStringLiteral("\n索引不可读"))) << c.name;
        EXPECT_TRUE(last.tooltip->contains(QStringLiteral("—"))) << c.name;   // never audited
    }
}

TEST_F(DetailRulesTest, ImportFeedbackTakesTheFirstMatchingCase)
{
    struct Case {
        UploadResult result;
        AppFeedbackSeverity severity;
        QString message;
        bool firstImport;
    };
    // The order shows in cases that fit more than one rule. A conflict wins over 3 accepted files,
    // and an unspecified outcome wins over both counts. After those, no accepted file gives the
    // warning that nothing was found, 3 accepted with 2 failed gives the mixed message, and 3
    // accepted alone gives success. A replayed submission reads like an accepted one, and a partly
    // accepted one still counts as a first import.
    const Case cases[] = {
        {{.acceptedCount = 3, .outcome = BatchSubmitOutcome::conflict}, AppFeedbackSeverity::warning,
            QStringLiteral("本次导入标识已被其他文件集合使用，请重新发起导入"), false},
        {{.acceptedCount = 3, .failedCount = 1, .outcome = BatchSubmitOutcome::unspecified}, AppFeedbackSeverity::error,
            QStringLiteral("未能确认导入提交结果，请检查服务连接后重试"), false},
        {{.acceptedCount = 3, .outcome = BatchSubmitOutcome::accepted}, AppFeedbackSeverity::success,
            QStringLiteral("已提交 3 个文件路径，后台处理中"), true},
        {{.acceptedCount = 3, .outcome = BatchSubmitOutcome::replayed}, AppFeedbackSeverity::success,
            QStringLiteral("已提交 3 个文件路径，后台处理中"), true},
        {{.outcome = BatchSubmitOutcome::accepted}, AppFeedbackSeverity::warning, QStringLiteral("未找到可导入的文件"), false},
        {{.acceptedCount = 3, .failedCount = 2, .outcome = BatchSubmitOutcome::accepted}, AppFeedbackSeverity::warning,
            QStringLiteral("3 个提交成功，2 个被拒绝"), true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(importSubmissionFeedback(c.result), (ImportFeedback{c.severity, c.message}));
        EXPECT_EQ(countsAsFirstImport(c.result), c.firstImport) << c.message.toStdString();
    }
}

TEST_F(DetailRulesTest, TheCapacityLineDropsTheRemainderOfMiBAndGiB)
{
    KnowledgeImportLimits limits;
    // Both sizes sit one byte below the next whole unit, where rounding to the nearest would show
    // 513 and 20. Whole division gives 512 and 19, so the line does not promise more than the
    // limit allows.
    limits.maxFileSizeBytes = 512LL * 1024 * 1024 + 1024 * 1024 - 1;   // just under 513 MiB
    limits.recommendedTotalSourceBytes = 20LL * 1024 * 1024 * 1024 - 1;   // just under 20 GiB
    limits.recommendedFilesPerKb = 5000;
    // The three limits differ so that a swapped pair would show: the text must read 2/8/1 in this
    // order.
    limits.maxConcurrentProcessing = 2;
    limits.maxConcurrentTaskExecutions = 8;
    limits.maxConcurrentAiRuns = 1;
    EXPECT_EQ(importCapacityText(limits),
        QStringLiteral("单文件最大 512 MiB；建议每个知识库的源文件总量不超过 19 GiB、文件数不超过 5000；文件处理/全部任务/模型运行并发上限为 2/8/1。"));
}

// The monitor link carries the id whole, whatever characters the node agent put in it.
TEST_F(DetailRulesTest, TheTaskMonitorLinkCarriesTheIdWhole)
{
    EXPECT_EQ(taskMonitorLocationFor(QStringLiteral("kb-1")), QStringLiteral("/task-monitor?knowledgeBaseId=kb-1"));
    // Each id holds characters with a meaning of their own in a link. Left unescaped, the first
    // would add a second parameter, the hash in the second would begin a fragment, and the space
    // and plus in the third could be confused. Parsing the built link must give back the same id
    // and a single parameter.
    for (const QString id : {QStringLiteral("kb&initialTab=1"), QStringLiteral("a=b#c"), QStringLiteral("知识 库+1")}) {
        const AppLocation where = AppLocation::parse(taskMonitorLocationFor(id));
        EXPECT_EQ(where.path, QStringLiteral("/task-monitor"));
        EXPECT_EQ(where.queryValue(QStringLiteral("knowledgeBaseId")), id);
        EXPECT_EQ(where.query.size(), 1) << id.toStdString();
    }
}

} // namespace
} // namespace tolvane
