/*
 * Turns a submission result and the import limits into messages, without keeping state. The
 * outcome is judged before the counts, so a conflict or an unknown outcome is reported as such
 * whatever the counts say.
 */
#include "features/knowledge/presentation/import/import_submission_feedback.h"

#include "core/i18n/tr_literal.h"

namespace tolvane {

ImportFeedback importSubmissionFeedback(const UploadResult& result)
{
    if (result.outcome == BatchSubmitOutcome::conflict) {
        return {AppFeedbackSeverity::warning,
            t("kb.import.operation_conflict", "本次导入标识已被其他文件集合使用，请重新发起导入")};
    }
    if (result.outcome == BatchSubmitOutcome::unspecified) {
        return {AppFeedbackSeverity::error, t("kb.import.submit_failed", "未能确认导入提交结果，请检查服务连接后重试")};
    }
    if (result.failedCount == 0 && result.acceptedCount > 0) {
        return {AppFeedbackSeverity::success, t("kb.import.submitted_stream", "已提交 {count} 个文件路径，后台处理中",
                                                  {{QStringLiteral("count"), result.acceptedCount}})};
    }
    // With failures ruled out and the success case above passed over, nothing was accepted either.
    if (result.failedCount == 0)
        return {AppFeedbackSeverity::warning, t("kb.import.no_supported_files", "未找到可导入的文件")};
    // Covers partial and complete refusal alike: 5 accepted and 2 refused, or 0 and 7, both give
    // this warning with their numbers.
    return {AppFeedbackSeverity::warning, t("kb.import.submitted_result", "{success} 个提交成功，{fail} 个被拒绝",
                                              {{QStringLiteral("success"), result.acceptedCount},
                                                  {QStringLiteral("fail"), result.failedCount}})};
}

// A partly refused import still counts: 3 accepted and 1 failed gives true.
bool countsAsFirstImport(const UploadResult& result)
{
    return result.acceptedCount > 0 && result.outcome != BatchSubmitOutcome::conflict
        && result.outcome != BatchSubmitOutcome::unspecified;
}

QString importCapacityText(const KnowledgeImportLimits& limits)
{
    constexpr qint64 kMiB = 1'048'576;
    constexpr qint64 kGiB = 1'073'741'824;
    // The division drops the remainder: 52,428,800 bytes show as 50 MiB, and 1,610,612,736 bytes,
    // one and a half GiB, show as 1. Anything below one unit shows as 0.
    return t("kb.import.capacity_summary",
        "单文件最大 {size} MiB；建议每个知识库的源文件总量不超过 {total} GiB、文件数不超过 {files}；文件处理/全部任务/模型运行并发上限为 {concurrency}/{tasks}/{models}。",
        {{QStringLiteral("size"), limits.maxFileSizeBytes / kMiB},
            {QStringLiteral("total"), limits.recommendedTotalSourceBytes / kGiB},
            {QStringLiteral("files"), limits.recommendedFilesPerKb},
            {QStringLiteral("concurrency"), limits.maxConcurrentProcessing},
            {QStringLiteral("tasks"), limits.maxConcurrentTaskExecutions},
            {QStringLiteral("models"), limits.maxConcurrentAiRuns}});
}

} // namespace tolvane
