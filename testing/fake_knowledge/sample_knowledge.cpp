#include "testing/fake_knowledge/sample_knowledge.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <mutex>
#include <vector>

namespace tolvane::test {

kb::VisualSpaceIdentity builtinVisualModel()
{
    kb::VisualSpaceIdentity identity;
    identity.set_key("builtin-clip-v1");
    identity.set_model_id("clip-multilingual");
    identity.set_model_revision("1");
    identity.set_assets_sha256(std::string(32, '\x11'));
    identity.set_image_preprocessing_revision("1");
    identity.set_image_preprocessing_sha256(std::string(32, '\x22'));
    identity.set_text_preprocessing_revision("1");
    identity.set_text_preprocessing_sha256(std::string(32, '\x33'));
    identity.set_dimension(512);
    identity.set_normalization(kb::VISUAL_NORMALIZATION_L2);
    identity.set_metric(kb::VISUAL_METRIC_COSINE);
    return identity;
}

namespace {

template <class Response>
UnaryReply<Response> ok(Response response)
{
    return UnaryReply<Response>::success(std::move(response));
}

kb::KnowledgeBaseInfo base(const char* id, const char* name, const char* description, int documents)
{
    kb::KnowledgeBaseInfo info;
    info.set_knowledge_base_id(id);
    info.set_name(name);
    info.set_description(description);
    info.set_has_index(true);
    info.set_document_count(documents);
    info.set_total_size_bytes(std::int64_t{documents} * 420'000);
    info.set_document_type("general.note");
    info.mutable_embedding_config()->set_provider_id("builtin-embedding");
    info.mutable_embedding_config()->set_dimension(512);
    info.mutable_chunk_config()->set_mode(kb::CHUNK_SPLIT_MODE_PARAGRAPH);
    info.mutable_chunk_config()->set_chunk_size(800);
    info.mutable_chunk_config()->set_chunk_overlap(100);
    info.mutable_created_at()->set_seconds(1'780'000'000);
    info.mutable_updated_at()->set_seconds(1'781'000'000);
    return info;
}

kb::KBFileInfo file(const char* id, const char* name, const char* mime, kb::FileProcessingStatus status)
{
    kb::KBFileInfo info;
    info.set_file_record_id(id);
    info.set_file_name(name);
    info.set_mime_type(mime);
    info.set_file_size(420'000);
    info.set_status(status);
    info.mutable_processing_summary()->set_embedding_status(status);
    info.mutable_processing_summary()->set_chunks_total(24);
    info.mutable_processing_summary()->set_chunks_done(status == kb::FILE_STATUS_COMPLETED ? 24 : 9);
    info.mutable_created_at()->set_seconds(1'780'500'000);
    return info;
}

kb::IngestProgressSnapshot progress(int pending, int processing, int completed, float percent)
{
    kb::IngestProgressSnapshot snapshot;
    snapshot.set_total_files(3);
    snapshot.set_pending_count(pending);
    snapshot.set_processing_count(processing);
    snapshot.set_completed_count(completed);
    snapshot.set_progress_percent(percent);
    if (processing > 0) {
        auto* active = snapshot.add_active_files();
        active->set_file_record_id("file-3");
        active->set_file_name("roadmap.md");
        active->set_status(kb::INGEST_STATUS_EMBEDDING);
        active->set_progress_percent(percent);
    }
    return snapshot;
}

// The knowledge bases as a user changes them: created first in the list, updated in place, deleted.
void serveKnowledgeBases(SampleKnowledgeAgent& sample, const kb::ListKnowledgeBasesResponse& initial)
{
    struct Store {
        std::mutex mutex;
        std::vector<kb::KnowledgeBaseInfo> bases;
        int created = 0;
    };
    auto store = std::make_shared<Store>();
    store->bases.assign(initial.knowledge_bases().begin(), initial.knowledge_bases().end());
    auto find = [store](const std::string& id) {
        return std::find_if(store->bases.begin(), store->bases.end(),
            [&id](const kb::KnowledgeBaseInfo& base) { return base.knowledge_base_id() == id; });
    };
    sample.admin.listKnowledgeBases.answerWith([store](const kb::ListKnowledgeBasesRequest&, kb::ListKnowledgeBasesResponse* reply) {
        std::lock_guard lock(store->mutex);
        reply->set_success(true);
        for (const auto& base : store->bases)
            *reply->add_knowledge_bases() = base;
        reply->set_total_count(int(store->bases.size()));
        return grpc::Status::OK;
    });
    sample.admin.createKnowledgeBase.answerWith(
        [store](const kb::CreateKnowledgeBaseRequest& request, kb::CreateKnowledgeBaseResponse* reply) {
            std::lock_guard lock(store->mutex);
            kb::KnowledgeBaseInfo info;
            info.set_knowledge_base_id("kb-new-" + std::to_string(++store->created));
            info.set_name(request.name());
            info.set_description(request.description());
            info.set_enable_network_sharing(request.enable_network_sharing());
            *info.mutable_embedding_config() = request.embedding_config();
            *info.mutable_ocr_config() = request.ocr_config();
            *info.mutable_labels() = request.labels();
            info.set_document_type(request.document_type());
            *info.mutable_chunk_config() = request.chunk_config();
            *info.mutable_analysis_engine_config() = request.analysis_engine_config();
            *info.mutable_network_sharing_declaration() = request.network_sharing_declaration();
            info.mutable_created_at()->set_seconds(1'781'500'000);
            info.mutable_updated_at()->set_seconds(1'781'500'000);
            store->bases.insert(store->bases.begin(), info);
            reply->set_success(true);
            *reply->mutable_knowledge_base() = info;
            return grpc::Status::OK;
        });
    sample.admin.updateKnowledgeBase.answerWith(
        [store, find](const kb::UpdateKnowledgeBaseRequest& request, kb::UpdateKnowledgeBaseResponse* reply) {
            std::lock_guard lock(store->mutex);
            auto found = find(request.knowledge_base_id());
            if (found == store->bases.end()) {
                reply->set_success(false);
                reply->mutable_error()->set_code(brivanta::client::common::ERROR_CODE_INTERNAL_ERROR);
                return grpc::Status::OK;
            }
            found->set_name(request.name());
            found->set_description(request.description());
            found->set_enable_network_sharing(request.enable_network_sharing());
            *found->mutable_labels() = request.labels();
            found->set_document_type(request.document_type());
            *found->mutable_ocr_config() = request.ocr_config();
            *found->mutable_chunk_config() = request.chunk_config();
            *found->mutable_analysis_engine_config() = request.analysis_engine_config();
            *found->mutable_network_sharing_declaration() = request.network_sharing_declaration();
            if (request.has_embedding_config() && !found->embedding_locked())
                *found->mutable_embedding_config() = request.embedding_config();
            reply->set_success(true);
            *reply->mutable_knowledge_base() = *found;
            return grpc::Status::OK;
        });
    sample.admin.deleteKnowledgeBase.answerWith(
        [store, find](const kb::DeleteKnowledgeBaseRequest& request, kb::DeleteKnowledgeBaseResponse* reply) {
            std::lock_guard lock(store->mutex);
            auto found = find(request.knowledge_base_id());
            if (found != store->bases.end())
                store->bases.erase(found);
            reply->set_success(true);
            return grpc::Status::OK;
        });
}

// The pool of every file record: searched by name or path, filtered by reference, records deleted.
void serveFilePool(SampleKnowledgeAgent& sample, const kb::ListKnowledgeBaseFilesResponse& files)
{
    struct Pool {
        std::mutex mutex;
        std::vector<kb::KBFileInfo> records;
    };
    auto pool = std::make_shared<Pool>();
    pool->records.assign(files.files().begin(), files.files().end());
    for (std::size_t i = 0; i < pool->records.size(); ++i)
        pool->records[i].set_knowledge_base_count(i + 1 == pool->records.size() ? 0 : 1);
    sample.admin.listKBFileRecords.answerWith([pool](const kb::ListKBFileRecordsRequest& request, kb::ListKBFileRecordsResponse* reply) {
        std::lock_guard lock(pool->mutex);
        reply->set_success(true);
        int total = 0;
        for (const auto& record : pool->records) {
            const bool matches = request.query().empty() || record.file_name().find(request.query()) != std::string::npos
                || record.file_path().find(request.query()) != std::string::npos;
            const bool referenced = record.knowledge_base_count() > 0;
            const bool kept = request.reference_filter() == kb::FILE_REFERENCE_FILTER_UNSPECIFIED
                || (request.reference_filter() == kb::FILE_REFERENCE_FILTER_REFERENCED) == referenced;
            if (matches && kept) {
                *reply->add_files() = record;
                ++total;
            }
        }
        reply->set_total_count(total);
        return grpc::Status::OK;
    });
    sample.admin.deleteKBFileRecords.answerWith(
        [pool](const kb::DeleteKBFileRecordsRequest& request, kb::DeleteKBFileRecordsResponse* reply) {
            std::lock_guard lock(pool->mutex);
            const auto before = pool->records.size();
            std::erase_if(pool->records, [&request](const kb::KBFileInfo& record) {
                return std::find(request.file_record_ids().begin(), request.file_record_ids().end(), record.file_record_id())
                    != request.file_record_ids().end();
            });
            reply->set_success(true);
            reply->set_deleted_count(int(before - pool->records.size()));
            return grpc::Status::OK;
        });
}

// What the file detail, chunk viewer, file pool, conflicts dialog and visual card read: the pool
// holds every file, the other reads give one answer for every file and knowledge base, the visual
// index switched off.
void serveFileReads(SampleKnowledgeAgent& sample, const kb::ListKnowledgeBaseFilesResponse& files)
{
    serveFilePool(sample, files);

    kb::GetFileProcessingDetailResponse detail;
    detail.set_success(true);
    *detail.mutable_file() = files.files(0);
    auto* embedding = detail.mutable_embedding_detail();
    embedding->set_embed_provider("builtin-embedding");
    embedding->set_embed_dimension(512);
    embedding->set_status(kb::FILE_STATUS_COMPLETED);
    embedding->set_progress(1.0F);
    embedding->set_chunks_total(24);
    embedding->set_chunks_done(24);
    embedding->set_duration_ms(12'500);
    sample.admin.getFileProcessingDetail.setFallback(ok(detail));

    kb::ListFileChunksResponse chunks;
    chunks.set_success(true);
    for (int index = 0; index < 3; ++index) {
        auto* chunk = chunks.add_chunks();
        chunk->set_chunk_id("chunk-" + std::to_string(index));
        chunk->set_chunk_index(index);
        chunk->set_chunk_text("第 " + std::to_string(index + 1) + " 段示例内容。");
        chunk->set_embedding_status(kb::FILE_STATUS_COMPLETED);
        chunk->set_token_count(120);
    }
    chunks.set_total_count(3);
    sample.admin.listFileChunks.setFallback(ok(chunks));

    kb::ListAnalysisResultConflictsResponse conflicts;
    conflicts.set_success(true);
    sample.admin.listAnalysisResultConflicts.setFallback(ok(conflicts));

    kb::VisualConfigurationResponse visual;
    visual.set_success(true);
    *visual.mutable_builtin_identity() = builtinVisualModel();
    sample.visual.getConfiguration.setFallback(ok(visual));
    sample.visual.configurationNamesAskedBase = true;
    // A write is taken as asked, bound to the built-in model, under a new revision.
    sample.visual.setConfiguration.answerWith(
        [](const kb::SetVisualConfigurationRequest& request, kb::VisualConfigurationResponse* reply) {
            reply->set_success(true);
            auto* configuration = reply->mutable_configuration();
            configuration->set_knowledge_base_id(request.knowledge_base_id());
            configuration->set_revision(request.expected_revision() + "+1");
            configuration->set_enabled(request.enabled());
            *configuration->mutable_identity() = builtinVisualModel();
            *reply->mutable_builtin_identity() = builtinVisualModel();
            return grpc::Status::OK;
        });
    kb::ListVisualFileStatesResponse states;
    states.set_success(true);
    sample.visual.listFileStates.setFallback(ok(states));
}

// Folder watches as a user saves, reconciles and stops them; every folder is a local disk.
void serveDirectoryWatches(SampleKnowledgeAgent& sample)
{
    struct Store {
        std::mutex mutex;
        std::vector<kb::KnowledgeDirectoryWatch> watches;
        int created = 0;
    };
    auto store = std::make_shared<Store>();
    kb::DetectDirectoryStorageResponse detected;
    detected.set_success(true);
    detected.mutable_detection()->set_location_kind(kb::STORAGE_LOCATION_KIND_LOCAL_FIXED);
    detected.mutable_detection()->set_confidence(kb::DETECTION_CONFIDENCE_HIGH);
    detected.mutable_detection()->add_capabilities(kb::WATCH_CAPABILITY_NATIVE_EVENTS);
    detected.mutable_detection()->set_recommended_mode(kb::DIRECTORY_SYNC_MODE_NATIVE_EVENTS);
    sample.watch.detectDirectoryStorage.setFallback(ok(detected));
    sample.watch.listDirectoryWatches.answerWith(
        [store](const kb::ListDirectoryWatchesRequest& request, kb::ListDirectoryWatchesResponse* reply) {
            std::lock_guard lock(store->mutex);
            reply->set_success(true);
            for (const auto& watch : store->watches) {
                if (watch.knowledge_base_id() == request.knowledge_base_id())
                    *reply->add_watches() = watch;
            }
            return grpc::Status::OK;
        });
    sample.watch.putDirectoryWatch.answerWith(
        [store, detected](const kb::PutDirectoryWatchRequest& request, kb::DirectoryWatchResponse* reply) {
            std::lock_guard lock(store->mutex);
            kb::KnowledgeDirectoryWatch watch;
            watch.set_watch_id("watch-" + std::to_string(++store->created));
            watch.set_knowledge_base_id(request.knowledge_base_id());
            watch.set_directory_path(request.directory_path());
            *watch.mutable_detection() = detected.detection();
            watch.set_sync_mode(request.sync_mode());
            watch.set_health(kb::DIRECTORY_SYNC_HEALTH_HEALTHY);
            *watch.mutable_policy() = request.policy();
            watch.set_version(1);
            store->watches.push_back(watch);
            reply->set_success(true);
            *reply->mutable_watch() = watch;
            return grpc::Status::OK;
        });
    sample.watch.triggerDirectoryReconciliation.answerWith(
        [store](const kb::TriggerDirectoryReconciliationRequest& request, kb::DirectoryWatchResponse* reply) {
            std::lock_guard lock(store->mutex);
            for (auto& watch : store->watches) {
                if (watch.watch_id() == request.watch_id()) {
                    watch.mutable_last_successful_sync_at()->set_seconds(1'781'600'000);
                    *reply->mutable_watch() = watch;
                }
            }
            reply->set_success(true);
            return grpc::Status::OK;
        });
    sample.watch.deleteDirectoryWatch.answerWith(
        [store](const kb::DeleteDirectoryWatchRequest& request, kb::DeleteDirectoryWatchResponse* reply) {
            std::lock_guard lock(store->mutex);
            std::erase_if(store->watches, [&request](const kb::KnowledgeDirectoryWatch& watch) {
                return watch.watch_id() == request.watch_id();
            });
            reply->set_success(true);
            return grpc::Status::OK;
        });
}

// Removing files from a knowledge base reports every named file as deleted.
void serveKnowledgeBaseFileRemoval(SampleKnowledgeAgent& sample)
{
    sample.admin.deleteKnowledgeBaseFiles.answerWith(
        [](const kb::DeleteKnowledgeBaseFilesRequest& request, kb::DeleteKnowledgeBaseFilesResponse* reply) {
            reply->set_success(true);
            reply->set_deleted_count(request.file_record_ids().size());
            return grpc::Status::OK;
        });
}

} // namespace

SampleKnowledgeAgent::SampleKnowledgeAgent(std::chrono::milliseconds progressStep)
{
    kb::ListKnowledgeBasesResponse bases;
    bases.set_success(true);
    *bases.add_knowledge_bases() = base("kb-handbook", "员工手册", "制度、流程与常见问题", 3);
    *bases.add_knowledge_bases() = base("kb-research", "Research notes", "Papers and meeting notes", 1);
    bases.set_total_count(2);
    serveKnowledgeBases(*this, bases);

    // Each knowledge base lists its own files; the pool holds them all.
    kb::ListKnowledgeBaseFilesResponse handbook;
    handbook.set_success(true);
    *handbook.add_files() = file("file-1", "handbook.pdf", "application/pdf", kb::FILE_STATUS_COMPLETED);
    *handbook.add_files() = file("file-2", "faq.docx",
        "application/vnd.openxmlformats-officedocument.wordprocessingml.document", kb::FILE_STATUS_COMPLETED);
    *handbook.add_files() = file("file-3", "roadmap.md", "text/markdown", kb::FILE_STATUS_PROCESSING);
    handbook.set_total_count(3);
    handbook.set_completed_count(2);
    handbook.set_processing_count(1);
    handbook.set_task_status_available(true);
    kb::ListKnowledgeBaseFilesResponse research;
    research.set_success(true);
    *research.add_files() = file("file-4", "meeting-notes.txt", "text/plain", kb::FILE_STATUS_COMPLETED);
    research.set_total_count(1);
    research.set_completed_count(1);
    research.set_task_status_available(true);
    admin.listKnowledgeBaseFiles.answerWith(
        [handbook, research](const kb::ListKnowledgeBaseFilesRequest& request, kb::ListKnowledgeBaseFilesResponse* reply) {
            if (request.knowledge_base_id() == "kb-handbook")
                *reply = handbook;
            else if (request.knowledge_base_id() == "kb-research")
                *reply = research;
            else
                reply->set_success(true);
            return grpc::Status::OK;
        });
    kb::ListKnowledgeBaseFilesResponse everyFile = handbook;
    everyFile.mutable_files()->MergeFrom(research.files());
    serveFileReads(*this, everyFile);

    kb::ListDocumentTypesResponse types;
    auto* group = types.add_groups();
    group->set_domain("general");
    auto* label = group->add_labels();
    label->set_language(brivanta::common::LANGUAGE_ZH_CN);
    label->set_text("通用");
    auto* note = group->add_types();
    note->set_value("general.note");
    auto* noteLabel = note->add_labels();
    noteLabel->set_language(brivanta::common::LANGUAGE_ZH_CN);
    noteLabel->set_text("笔记");
    *types.add_all_types() = *note;
    constants.listDocumentTypes.setFallback(ok(types));

    kb::GetImportLimitsResponse limits;
    limits.set_max_file_size_bytes(std::uint64_t{512} * 1024 * 1024);
    limits.set_recommended_files_per_kb(5000);
    limits.set_max_concurrent_processing(2);
    limits.set_max_entries_per_message(500);
    limits.set_recommended_total_source_bytes(std::uint64_t{20} * 1024 * 1024 * 1024);
    ingest.getImportLimits.setFallback(ok(limits));

    kb::ImportDataProcessingRequirement consent;
    consent.set_state(kb::IMPORT_DATA_PROCESSING_CONSENT_STATE_NOT_REQUIRED);
    ingest.prepareImportDataProcessing.setFallback(ok(consent));
    ingest.decideImportDataProcessing.setFallback(ok(consent));

    kb::ImportLocalPathsResponse receipt;
    receipt.set_disposition(kb::IMPORT_SUBMISSION_DISPOSITION_ACCEPTED);
    receipt.set_accepted_count(1);
    receipt.set_batch_task_id("batch-demo");
    ingest.importLocalPaths.setFallback(ImportScript::receipt(receipt));
    ingest.setPacedProgress({progress(2, 1, 0, 5), progress(1, 1, 1, 40), progress(0, 1, 2, 80),
                                progress(0, 0, 3, 100)},
        progressStep);

    kb::CancelIngestBatchResponse cancelled;
    cancelled.set_result(kb::CANCEL_INGEST_BATCH_RESULT_ALREADY_TERMINAL);
    ingest.cancelIngestBatch.setFallback(ok(cancelled));

    serveDirectoryWatches(*this);
    serveKnowledgeBaseFileRemoval(*this);
}

} // namespace tolvane::test
