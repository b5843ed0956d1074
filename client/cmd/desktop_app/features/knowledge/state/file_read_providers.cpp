/*
 * Provides a function that fetches one file's processing detail and converts it; nothing is
 * requested until that function is called.
 */
#include "features/knowledge/state/file_read_providers.h"

#include "features/knowledge/domain/file_processing_detail_converters.h"
#include "features/knowledge/state/knowledge_base_providers.h"

#include "core/state/ref.h"

namespace tolvane {

namespace {

QCoro::Task<std::optional<FileProcessingDetailResult>> loadDetail(
    const KBFileGrpcService* service, QString knowledgeBaseId, QString fileRecordId)
{
    // No error is caught here, so a failed call reaches the caller as an exception, distinct from
    // an empty result.
    co_return convertFileProcessingDetail(
        co_await service->getFileProcessingDetail(knowledgeBaseId.toStdString(), fileRecordId.toStdString()));
}

} // namespace

const Provider<KBDetailLoader> kbDetailLoaderProvider{"kbDetailLoaderProvider",
    [](Ref& ref) -> KBDetailLoader {
        const KBFileGrpcService* service = ref.read(kbFileServiceProvider);
        // The loader keeps the bare service pointer, so the service must outlive each copy of it.
        return [service](QString knowledgeBaseId, QString fileRecordId) {
            return loadDetail(service, std::move(knowledgeBaseId), std::move(fileRecordId));
        };
    },
    {&kbFileServiceProvider}};

} // namespace tolvane
