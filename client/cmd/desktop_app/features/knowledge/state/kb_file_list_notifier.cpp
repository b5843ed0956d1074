/*
 * Loads one knowledge base's file listing and publishes it through the base class: build() hands
 * the fetch coroutine to load(), and fetch() converts the node agent's reply.
 */
#include "features/knowledge/state/kb_file_list_notifier.h"

#include "features/knowledge/domain/kb_file_proto_converters.h"

#include "core/async/error_text.h"
#include "core/log/tagged_logger.h"

namespace tolvane {

namespace {

const TaggedLogger& kbFileListLogger()
{
    static const TaggedLogger log(QStringLiteral("KBFile"));
    return log;
}

} // namespace

KBFileListNotifier::KBFileListNotifier(const KBFileGrpcService& service, QString knowledgeBaseId)
    : service_(service), knowledgeBaseId_(std::move(knowledgeBaseId))
{
}

void KBFileListNotifier::build()
{
    load(fetch());
}

QCoro::Task<FileListResult> KBFileListNotifier::fetch()
{
    try {
        co_return convertFileListResult(co_await service_.listKnowledgeBaseFiles(knowledgeBaseId_.toStdString()));
    } catch (...) {
        const auto error = std::current_exception();
        kbFileListLogger().e(QStringLiteral("加载知识库文件列表失败: ") + describeError(error), {.error = LogError(error)});
        // Rethrown after logging, so the load fails too instead of taking an empty result for the
        // listing.
        throw;
    }
}

} // namespace tolvane
