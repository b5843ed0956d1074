/*
 * Wires the knowledge screens' holders to their services. A factory reads the providers it needs,
 * constructs its holder and, where there is something to load, calls build() or start() before
 * handing it over, so the first reader finds the work under way. ref.read takes a value once,
 * while ref.watch also rebuilds the holder when the value changes; two counters use this to have
 * conflicts and visual states read again after an action. The progress watch and the visual
 * holders register their shutdown with ref.onDispose before they start.
 */
#include "features/knowledge/state/knowledge_base_providers.h"

#include "features/knowledge/domain/kb_file_proto_converters.h"
#include "features/knowledge/domain/knowledge_import_limits.h"

#include "features/knowledge/data/visual/grpc_visual_service.h"

#include "core/async/error_text.h"
#include "core/connection/recovery/connection_providers.h"
#include "core/log/tagged_logger.h"
#include "core/state/ref.h"

#include <QPointer>

namespace tolvane {

namespace {

// Free coroutines, so a call never reads the captures of a loader that was copied and let go.
QCoro::Task<FileListResult> loadFileRecords(const KBFileGrpcService* service, int pageSize,
    std::optional<QString> pageToken, QString query, KBFileReferenceFilter filter)
{
    // No page token stays none rather than turning into an empty string, so the service can tell
    // the first page from a later one.
    std::optional<std::string> token;
    if (pageToken)
        token = pageToken->toStdString();
    co_return convertFileListResult(co_await service->listFileRecords(
        std::move(token), query.toStdString(), toProtoReferenceFilter(filter), pageSize));
}

QCoro::Task<int> deleteFileRecords(const KBFileGrpcService* service, QStringList fileRecordIds)
{
    std::vector<std::string> ids;
    ids.reserve(fileRecordIds.size());
    for (const QString& id : fileRecordIds)
        ids.push_back(id.toStdString());
    co_return co_await service->deleteFileRecords(std::move(ids));
}

} // namespace

// Hands out the address of the shared instance, which the provider doesn't own.
// KnowledgeBaseListNotifier keeps a reference to it, so a service put in its place must outlive
// the holder.
const Provider<const KnowledgeBaseGrpcService*> knowledgeBaseServiceProvider{"knowledgeBaseServiceProvider",
    [](Ref&) -> const KnowledgeBaseGrpcService* { return &KnowledgeBaseGrpcService::instance(); }};

const NotifierProvider<KnowledgeBaseListNotifier> knowledgeBaseListProvider{"knowledgeBaseListProvider",
    [](Ref& ref) {
        auto notifier = std::make_unique<KnowledgeBaseListNotifier>(*ref.read(knowledgeBaseServiceProvider));
        notifier->build();
        return notifier;
    },
    {&knowledgeBaseServiceProvider}};

const NotifierProvider<SelectedKnowledgeBaseNotifier> selectedKnowledgeBaseProvider{"selectedKnowledgeBaseProvider",
    [](Ref&) { return std::make_unique<SelectedKnowledgeBaseNotifier>(); }};

const NotifierProvider<AnalysisResultConflictsRefreshNotifier> analysisResultConflictsRefreshProvider{
    "analysisResultConflictsRefreshProvider",
    [](Ref&) { return std::make_unique<AnalysisResultConflictsRefreshNotifier>(); }};

const NotifierProviderFamily<AnalysisResultConflictsNotifier, QString> analysisResultConflictsProvider{
    "analysisResultConflictsProvider",
    [](Ref& ref, const QString& knowledgeBaseId) {
        // Only a decision on this knowledge base reads its conflicts again.
        ref.watch(analysisResultConflictsRefreshProvider, [knowledgeBaseId](const std::map<QString, int>& counts) {
            // Absent counts as 0, so a knowledge base's first decision is a change too. Example:
            // {A: 1} becoming {A: 1, B: 1} leaves A's selected value at 1 and moves B's from 0 to
            // 1, so only B's conflicts are read again.
            const auto found = counts.find(knowledgeBaseId);
            return found == counts.end() ? 0 : found->second;
        });
        auto notifier = std::make_unique<AnalysisResultConflictsNotifier>(
            *ref.read(knowledgeBaseServiceProvider), knowledgeBaseId);
        notifier->build();
        return notifier;
    },
    {&knowledgeBaseServiceProvider, &analysisResultConflictsRefreshProvider}};

const Provider<std::shared_ptr<const AnalysisResultConflictActionService>> analysisResultConflictActionProvider{
    "analysisResultConflictActionProvider",
    [](Ref& ref) -> std::shared_ptr<const AnalysisResultConflictActionService> {
        // The action service is shared and can be held longer than the counter's holder. The
        // QPointer turns null when that holder goes, and a decision reported afterwards is then
        // not counted.
        const QPointer<AnalysisResultConflictsRefreshNotifier> refresh(&ref.read(analysisResultConflictsRefreshProvider));
        return std::make_shared<const AnalysisResultConflictActionService>(*ref.read(knowledgeBaseServiceProvider),
            [refresh](const QString& knowledgeBaseId) {
                if (!refresh)
                    return;
                auto counts = refresh->state();
                ++counts[knowledgeBaseId];
                refresh->setState(std::move(counts));
            });
    },
    {&knowledgeBaseServiceProvider, &analysisResultConflictsRefreshProvider}};

const Provider<const KBConstantsGrpcService*> kbConstantsServiceProvider{"kbConstantsServiceProvider",
    [](Ref&) -> const KBConstantsGrpcService* { return &KBConstantsGrpcService::instance(); }};

const NotifierProvider<DocumentTypeGroupsNotifier> documentTypeGroupsProvider{"documentTypeGroupsProvider",
    [](Ref& ref) {
        auto notifier = std::make_unique<DocumentTypeGroupsNotifier>(*ref.read(kbConstantsServiceProvider));
        notifier->build();
        return notifier;
    },
    {&kbConstantsServiceProvider}};

const Provider<const KBFileGrpcService*> kbFileServiceProvider{"kbFileServiceProvider",
    [](Ref&) -> const KBFileGrpcService* { return &KBFileGrpcService::instance(); }};

const NotifierProviderFamily<KBFileListNotifier, QString> kbFileListProvider{"kbFileListProvider",
    [](Ref& ref, const QString& knowledgeBaseId) {
        auto notifier = std::make_unique<KBFileListNotifier>(*ref.read(kbFileServiceProvider), knowledgeBaseId);
        notifier->build();
        return notifier;
    },
    {&kbFileServiceProvider}};

// Looks the service up when a stream is opened, straight from its singleton, so overriding
// kbIngestServiceProvider doesn't change this stream; a test replaces this provider instead.
const Provider<IngestProgressWatcher> kbIngestProgressWatcherProvider{"kbIngestProgressWatcherProvider",
    [](Ref&) -> IngestProgressWatcher {
        return [](std::optional<std::string> batchId, std::string knowledgeBaseId,
                   std::function<void(const IngestBatchProgress&)> onProgress,
                   std::function<void(const CallStatus&)> onFinished) {
            return KBIngestGrpcService::instance().watchIngestProgress(
                std::move(batchId), std::move(knowledgeBaseId), std::move(onProgress), std::move(onFinished));
        };
    }};

const Provider<KBFileRecordsLoader> kbFileRecordsLoaderProvider{"kbFileRecordsLoaderProvider",
    [](Ref& ref) -> KBFileRecordsLoader {
        const KBFileGrpcService* service = ref.read(kbFileServiceProvider);
        // A plain lambda, not a coroutine: it moves its arguments into loadFileRecords, whose
        // frame then owns them and the service pointer, so the loader may be destroyed while the
        // call is out.
        return [service](int pageSize, std::optional<QString> pageToken, QString query, KBFileReferenceFilter filter) {
            return loadFileRecords(service, pageSize, std::move(pageToken), std::move(query), filter);
        };
    },
    {&kbFileServiceProvider}};

const Provider<KBFileRecordsDeleter> kbFileRecordsDeleterProvider{"kbFileRecordsDeleterProvider",
    [](Ref& ref) -> KBFileRecordsDeleter {
        const KBFileGrpcService* service = ref.read(kbFileServiceProvider);
        return [service](QStringList fileRecordIds) { return deleteFileRecords(service, std::move(fileRecordIds)); };
    },
    {&kbFileServiceProvider}};

const Provider<std::shared_ptr<const KGQualityFeedbackActionService>> kgQualityFeedbackActionProvider{
    "kgQualityFeedbackActionProvider",
    [](Ref& ref) -> std::shared_ptr<const KGQualityFeedbackActionService> {
        return std::make_shared<const KGQualityFeedbackActionService>(*ref.read(kbFileServiceProvider));
    },
    {&kbFileServiceProvider}};

const Provider<const KBIngestGrpcService*> kbIngestServiceProvider{"kbIngestServiceProvider",
    [](Ref&) -> const KBIngestGrpcService* { return &KBIngestGrpcService::instance(); }};

const Provider<IngestBatchCanceller> kbIngestBatchCancellerProvider{"kbIngestBatchCancellerProvider",
    [](Ref& ref) -> IngestBatchCanceller {
        const KBIngestGrpcService* service = ref.read(kbIngestServiceProvider);
        // The two ids swap places here: this callable takes the knowledge base first, the service
        // takes the batch first. Both become std::string, so the compiler won't notice a mix-up.
        return [service](QString knowledgeBaseId, QString batchId) {
            return service->cancelIngestBatch(batchId.toStdString(), knowledgeBaseId.toStdString());
        };
    },
    {&kbIngestServiceProvider}};

const NotifierProviderFamily<ActiveIngestBatchIdNotifier, QString> activeIngestBatchIdProvider{
    "activeIngestBatchIdProvider", [](Ref&, const QString&) { return std::make_unique<ActiveIngestBatchIdNotifier>(); }};

const NotifierProviderFamily<IngestProgressNotifier, QString> ingestProgressProvider{"ingestProgressProvider",
    [](Ref& ref, const QString& knowledgeBaseId) {
        // A new batch id rebuilds the watch on that batch; a change of the connection opens it
        // afresh instead of waiting out a retry delay.
        const std::optional<QString> batchId = ref.watch(activeIngestBatchIdProvider(knowledgeBaseId));
        // Only the change matters, so the value is dropped. The rebuilt notifier starts with its
        // delay back at kFirstRetryMs: a watch that had backed off to 16 s opens afresh and,
        // should that fail, tries again after 1 s.
        ref.watch(connectionStatusProvider);
        // Read, not watched: the callback below reloads this list, and watching it would have a
        // reload rebuild the progress watch and reopen its stream.
        KBFileListNotifier& files = ref.read(kbFileListProvider(knowledgeBaseId));
        auto notifier = std::make_unique<IngestProgressNotifier>(ref.read(kbIngestProgressWatcherProvider),
            knowledgeBaseId, batchId, [&files] { files.build(); });
        // Captured as a raw pointer because ownership passes to the provider on return. close()
        // runs before the holder is released, so the pointer is still valid and no retry or
        // snapshot arrives during teardown.
        ref.onDispose([raw = notifier.get()] { raw->close(); });
        notifier->start();
        return notifier;
    },
    {&kbIngestProgressWatcherProvider, &kbFileServiceProvider, &connectionStatusProvider}};

const Provider<KnowledgeImportLimitsLoader> knowledgeImportLimitsLoaderProvider{"knowledgeImportLimitsLoaderProvider",
    [](Ref&) -> KnowledgeImportLimitsLoader {
        // Can be a coroutine itself because it captures nothing: its frame doesn't depend on the
        // closure staying alive.
        return []() -> QCoro::Task<KnowledgeImportLimits> {
            try {
                co_return convertToKnowledgeImportLimits(co_await KBIngestGrpcService::instance().getImportLimits());
            } catch (...) {
                static const TaggedLogger log(QStringLiteral("KBIngest"));
                const auto error = std::current_exception();
                log.w(QStringLiteral("读取导入限制失败: ") + describeError(error), {.error = LogError(error)});
                throw;
            }
        };
    }};

const NotifierProvider<KnowledgeImportLimitsNotifier> knowledgeImportLimitsProvider{"knowledgeImportLimitsProvider",
    [](Ref& ref) {
        auto notifier = std::make_unique<KnowledgeImportLimitsNotifier>(ref.read(knowledgeImportLimitsLoaderProvider));
        notifier->build();
        return notifier;
    },
    {&knowledgeImportLimitsLoaderProvider}};

const Provider<KBChunksLoader> kbChunksLoaderProvider{"kbChunksLoaderProvider",
    [](Ref& ref) -> KBChunksLoader {
        const KBFileGrpcService* service = ref.read(kbFileServiceProvider);
        // This lambda is itself a coroutine, and its capture lives in the closure, not in the
        // frame. service is read to make the call, before the first suspension; code added after
        // the co_await must not use it unless it was copied to a local first.
        return [service](QString knowledgeBaseId, QString fileRecordId, int pageSize,
                   std::optional<QString> pageToken) -> QCoro::Task<ChunkListResult> {
            std::optional<std::string> token;
            if (pageToken)
                token = pageToken->toStdString();
            co_return convertToChunkListResult(co_await service->listFileChunks(
                knowledgeBaseId.toStdString(), fileRecordId.toStdString(), pageSize, std::move(token)));
        };
    },
    {&kbFileServiceProvider}};

const NotifierProvider<VisualScopeNotifier> visualScopeProvider{
    "visualScopeProvider", [](Ref&) { return std::make_unique<VisualScopeNotifier>(); }};

const Provider<const VisualService*> visualServiceProvider{
    "visualServiceProvider", [](Ref&) -> const VisualService* { return &GrpcVisualService::instance(); }};

const NotifierProviderFamily<VisualConfigurationController, VisualConfigurationKey> visualConfigurationProvider{
    "visualConfigurationProvider",
    [](Ref& ref, const VisualConfigurationKey& key) {
        // The scope is read through a callback, so the controller gets the authority held at the
        // moment it asks, not the one from its construction. As it isn't watched, a change of
        // scope doesn't rebuild the controller.
        VisualScopeNotifier& scope = ref.read(visualScopeProvider);
        // Raising this counter, say from 0 to 1, rebuilds the visualFileStatesProvider holders
        // that watch it. Its definition comes further down, which works because the header
        // declares it and the factory runs later, when the provider is read.
        VisualFileStatesRefreshNotifier& refresh = ref.read(visualFileStatesRefreshProvider);
        auto controller = std::make_unique<VisualConfigurationController>(
            key, *ref.read(visualServiceProvider), [&scope] { return scope.state(); },
            [&refresh] { refresh.setState(refresh.state() + 1); });
        ref.onDispose([raw = controller.get()] { raw->dispose(); });
        controller->build();
        return controller;
    },
    {&visualScopeProvider, &visualServiceProvider, &visualFileStatesRefreshProvider}};

const NotifierProvider<VisualFileStatesRefreshNotifier> visualFileStatesRefreshProvider{
    "visualFileStatesRefreshProvider", [](Ref&) { return std::make_unique<VisualFileStatesRefreshNotifier>(0); }};

const NotifierProviderFamily<VisualFileStatesNotifier, VisualFilesKey> visualFileStatesProvider{
    "visualFileStatesProvider",
    [](Ref& ref, const VisualFilesKey& key) {
        // Watched without a selector, unlike the conflict counts: a saved configuration rebuilds
        // the holder whatever its key, as the count isn't kept per knowledge base.
        ref.watch(visualFileStatesRefreshProvider);
        VisualScopeNotifier& scope = ref.read(visualScopeProvider);
        auto states = std::make_unique<VisualFileStatesNotifier>(
            key, *ref.read(visualServiceProvider), [&scope] { return scope.state(); });
        ref.onDispose([raw = states.get()] { raw->dispose(); });
        states->build();
        return states;
    },
    {&visualScopeProvider, &visualServiceProvider, &visualFileStatesRefreshProvider}, ProviderLife::whileWatched};

} // namespace tolvane
