/*
 * Reads one knowledge base's conflicts through a coroutine that logs a failure and passes it on,
 * and hands that task to the base class's load.
 */
#include "features/knowledge/state/analysis_result_conflicts_notifier.h"

#include "features/knowledge/domain/analysis_result_conflict_converters.h"

#include "core/async/error_text.h"
#include "core/log/tagged_logger.h"

namespace tolvane {

namespace {

// The id is taken by value so the coroutine owns it while suspended; the service is only
// referenced and must outlive the read.
QCoro::Task<AnalysisResultConflictPage> readConflicts(const KnowledgeBaseGrpcService& service, QString knowledgeBaseId)
{
    try {
        co_return convertToAnalysisResultConflictPage(
            co_await service.listAnalysisResultConflicts(knowledgeBaseId.toStdString()));
    } catch (...) {
        static const TaggedLogger log(QStringLiteral("KnowledgeBase"));
        const auto error = std::current_exception();
        log.w(QStringLiteral("读取分析结果冲突失败: ") + describeError(error), {.error = LogError(error)});
        throw;
    }
}

} // namespace

void AnalysisResultConflictsNotifier::build()
{
    load(readConflicts(service_, knowledgeBaseId_));
}

} // namespace tolvane
