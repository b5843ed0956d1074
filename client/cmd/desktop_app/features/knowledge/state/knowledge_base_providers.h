#pragma once

// The knowledge screens' holders: the knowledge-base list, the knowledge base whose detail is
// open (none at start), each knowledge base's files, conflicts and ingest progress, the file pool,
// the document types, the import limits and the visual index. The services they reach the node
// agent through are providers too, which tests override with ones over the fake node agent.
//
//   KnowledgeBaseListNotifier& bases = ref.read(knowledgeBaseListProvider);
//   ref.read(selectedKnowledgeBaseProvider).setState(card.base());
//   ref.read(kbFileListProvider(base.id)).state();
//   ref.read(activeIngestBatchIdProvider(base.id)).setState(batchId);   // the progress watch follows it

#include "features/knowledge/domain/chunk_list_result.h"
#include "features/knowledge/state/analysis_result_conflict_action_service.h"
#include "features/knowledge/state/analysis_result_conflicts_notifier.h"
#include "features/knowledge/state/document_type_groups_notifier.h"
#include "features/knowledge/state/ingest_progress_notifier.h"
#include "features/knowledge/state/kb_file_list_notifier.h"
#include "features/knowledge/state/kg_quality_feedback_action_service.h"
#include "features/knowledge/state/knowledge_import_limits_notifier.h"
#include "features/knowledge/state/visual_configuration_controller.h"
#include "features/knowledge/state/visual_file_states_notifier.h"
#include "features/knowledge/state/knowledge_base_list_notifier.h"

#include "core/state/notifier.h"
#include "core/state/provider.h"

#include <QStringList>

#include <map>
#include <memory>
#include <optional>

namespace tolvane {

using SelectedKnowledgeBaseNotifier = StateHolder<std::optional<KnowledgeBase>>;

extern const Provider<const KnowledgeBaseGrpcService*> knowledgeBaseServiceProvider;
extern const NotifierProvider<KnowledgeBaseListNotifier> knowledgeBaseListProvider;
extern const NotifierProvider<SelectedKnowledgeBaseNotifier> selectedKnowledgeBaseProvider;

// Counts the conflict decisions taken per knowledge base in this run; each one has that
// knowledge base's conflicts read again.
using AnalysisResultConflictsRefreshNotifier = StateHolder<std::map<QString, int>>;
extern const NotifierProvider<AnalysisResultConflictsRefreshNotifier> analysisResultConflictsRefreshProvider;
extern const NotifierProviderFamily<AnalysisResultConflictsNotifier, QString> analysisResultConflictsProvider;
extern const Provider<std::shared_ptr<const AnalysisResultConflictActionService>> analysisResultConflictActionProvider;

extern const Provider<const KBConstantsGrpcService*> kbConstantsServiceProvider;
extern const NotifierProvider<DocumentTypeGroupsNotifier> documentTypeGroupsProvider;

extern const Provider<const KBFileGrpcService*> kbFileServiceProvider;
extern const NotifierProviderFamily<KBFileListNotifier, QString> kbFileListProvider;

// The file pool's pages and removal; the pool view reads them here so a test can put its own in place.
// (page size, page token or none, query, reference filter) to one page of the pool.
using KBFileRecordsLoader =
    std::function<QCoro::Task<FileListResult>(int, std::optional<QString>, QString, KBFileReferenceFilter)>;
extern const Provider<KBFileRecordsLoader> kbFileRecordsLoaderProvider;
// File record ids to the number the node agent deleted.
using KBFileRecordsDeleter = std::function<QCoro::Task<int>(QStringList)>;
extern const Provider<KBFileRecordsDeleter> kbFileRecordsDeleterProvider;
// One action service for the file detail's knowledge-graph verdicts (its loader is in
// file_read_providers.h).
extern const Provider<std::shared_ptr<const KGQualityFeedbackActionService>> kgQualityFeedbackActionProvider;

using ActiveIngestBatchIdNotifier = StateHolder<std::optional<QString>>;
extern const Provider<const KBIngestGrpcService*> kbIngestServiceProvider;
extern const Provider<IngestProgressWatcher> kbIngestProgressWatcherProvider;
// (knowledge-base id, batch id) to the cancel's outcome; fails with the cancel's own message.
using IngestBatchCanceller = std::function<QCoro::Task<CancelIngestBatchResult>(QString, QString)>;
extern const Provider<IngestBatchCanceller> kbIngestBatchCancellerProvider;
// The batch of the last import of this run per knowledge base; the import flow sets it.
extern const NotifierProviderFamily<ActiveIngestBatchIdNotifier, QString> activeIngestBatchIdProvider;
extern const NotifierProviderFamily<IngestProgressNotifier, QString> ingestProgressProvider;

extern const Provider<KnowledgeImportLimitsLoader> knowledgeImportLimitsLoaderProvider;
extern const NotifierProvider<KnowledgeImportLimitsNotifier> knowledgeImportLimitsProvider;

// (knowledge-base id, file record id, page size, page token or none) to one page of chunks.
using KBChunksLoader =
    std::function<QCoro::Task<ChunkListResult>(QString, QString, int, std::optional<QString>)>;
extern const Provider<KBChunksLoader> kbChunksLoaderProvider;

// Whose visual index the screens ask for now: none until a search authority exists (the account
// and space the search feature holds), and set anew whenever it changes.
using VisualScopeNotifier = StateHolder<std::optional<VisualAuthority>>;
extern const NotifierProvider<VisualScopeNotifier> visualScopeProvider;
extern const Provider<const VisualService*> visualServiceProvider;
extern const NotifierProviderFamily<VisualConfigurationController, VisualConfigurationKey>
    visualConfigurationProvider;
// Counts the visual configurations saved in this run: each save has every list read its files'
// visual states again, since existing files must be imported anew.
using VisualFileStatesRefreshNotifier = StateHolder<int>;
extern const NotifierProvider<VisualFileStatesRefreshNotifier> visualFileStatesRefreshProvider;
// The visual states of one list's files, polled while a list on screen watches them.
extern const NotifierProviderFamily<VisualFileStatesNotifier, VisualFilesKey> visualFileStatesProvider;

} // namespace tolvane
