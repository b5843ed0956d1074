/*
 * Reads and converts the catalogue in a coroutine whose task build hands to the base class's load.
 */
#include "features/knowledge/state/document_type_groups_notifier.h"

#include "core/async/error_text.h"
#include "core/log/tagged_logger.h"

namespace tolvane {

namespace {

QCoro::Task<std::vector<DocumentDomainGroup>> readCatalogue(const KBConstantsGrpcService& service)
{
    // The await is inside the try, so a failed call and a failed conversion are both logged, then
    // rethrown to whoever awaits.
    try {
        co_return convertDocumentDomainGroups(co_await service.listDocumentTypes());
    } catch (...) {
        static const TaggedLogger log(QStringLiteral("KBConstants"));
        const auto error = std::current_exception();
        log.w(QStringLiteral("读取文档类型目录失败: ") + describeError(error), {.error = LogError(error)});
        throw;
    }
}

} // namespace

void DocumentTypeGroupsNotifier::build()
{
    load(readCatalogue(service_));
}

} // namespace tolvane
