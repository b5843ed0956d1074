/*
 * Fills in the default consent, file and folder import steps, each a function value built around
 * the ingest service read from the container. The two submitters run through coroutines that own
 * their upload service and arguments, so a running submission needs the ingest service to stay
 * alive but none of the caller's variables.
 */
#include "features/knowledge/presentation/import/kb_import_providers.h"

#include "features/knowledge/presentation/import/import_data_processing_consent_dialog.h"

#include "features/knowledge/data/upload/import_upload_service.h"
#include "features/knowledge/state/knowledge_base_providers.h"

#include "core/state/ref.h"

namespace tolvane {

namespace {

QCoro::Task<UploadResult> submitFilesThrough(const KBIngestGrpcService* ingest, std::vector<PendingFile> files,
    QString knowledgeBaseId, QString operationId)
{
    // A local of the coroutine, so the frame keeps it alive until the awaited submission ends.
    // Nothing is caught here: the submitter type's promise never to throw rests on the upload
    // service.
    const ImportUploadService upload(*ingest);
    QCoro::Task<UploadResult> submitting =
        upload.submitFiles(std::move(files), knowledgeBaseId.toStdString(), operationId.toStdString());
    co_return co_await std::move(submitting);
}

QCoro::Task<UploadResult> submitDirectoriesThrough(const KBIngestGrpcService* ingest, QStringList paths,
    QString knowledgeBaseId, QString operationId)
{
    const ImportUploadService upload(*ingest);
    QCoro::Task<UploadResult> submitting =
        upload.streamSubmitDirectory(std::move(paths), knowledgeBaseId.toStdString(), operationId.toStdString());
    co_return co_await std::move(submitting);
}

} // namespace

const Provider<KBImportConsentRequester> kbImportConsentRequesterProvider{"kbImportConsentRequesterProvider",
    [](Ref& ref) -> KBImportConsentRequester {
        // The pointer is read while the provider's value is built and reused by each later call,
        // so the service must outlive the returned function.
        const KBIngestGrpcService* ingest = ref.read(kbIngestServiceProvider);
        return [ingest](QWidget* context, QString knowledgeBaseId, QString operationId) {
            return requestImportDataProcessingConsent(context, ingest, std::move(knowledgeBaseId), std::move(operationId));
        };
    },
    {&kbIngestServiceProvider}};

const Provider<KBSelectedFilesSubmitter> kbSelectedFilesSubmitterProvider{"kbSelectedFilesSubmitterProvider",
    [](Ref& ref) -> KBSelectedFilesSubmitter {
        const KBIngestGrpcService* ingest = ref.read(kbIngestServiceProvider);
        return [ingest](std::vector<PendingFile> files, QString knowledgeBaseId, QString operationId) {
            return submitFilesThrough(ingest, std::move(files), std::move(knowledgeBaseId), std::move(operationId));
        };
    },
    {&kbIngestServiceProvider}};

const Provider<KBDirectorySubmitter> kbDirectorySubmitterProvider{"kbDirectorySubmitterProvider",
    [](Ref& ref) -> KBDirectorySubmitter {
        const KBIngestGrpcService* ingest = ref.read(kbIngestServiceProvider);
        // A plain lambda, not a coroutine: the pointer is copied into the frame of
        // submitDirectoriesThrough, so the task can go on after this function object is gone.
        return [ingest](QStringList paths, QString knowledgeBaseId, QString operationId) {
            return submitDirectoriesThrough(ingest, std::move(paths), std::move(knowledgeBaseId), std::move(operationId));
        };
    },
    {&kbIngestServiceProvider}};

} // namespace tolvane
