/*
 * Turns the scripted knowledge services into a small working backend in which a client's creates,
 * edits, imports and deletes show up in its later reads. The SampleKnowledgeAgent constructor
 * seeds a DemoKnowledgeStore, then calls one function per area to install handlers that share that
 * store through a shared_ptr. Replies that stay the same for the whole run are built once and set
 * with `setFallback`. Visual configurations and folder watches are kept outside the store, each in
 * a mutex-guarded struct that only their own handlers reach. Where a lookup ends in `notFound`,
 * the error travels inside the reply and the gRPC status stays OK.
 */
#include "testing/fake_knowledge/sample_knowledge.h"

#include <google/protobuf/util/time_util.h>

#include <atomic>
#include <chrono>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

namespace tolvane::test {

// Gives the same values on each call, so identities taken from separate calls compare equal field
// by field.
kb::VisualSpaceIdentity builtinVisualModel()
{
    kb::VisualSpaceIdentity identity;
    identity.set_key("builtin-clip-v1");
    identity.set_model_id("clip-multilingual");
    identity.set_model_revision("1");
    // The digests are raw bytes, 32 of them as SHA-256 yields, not 64 hex characters. The three
    // use different fill bytes so that a mix-up between them shows in a comparison.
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

// Both handlers close over one `Saved` record, which is how a set reaches the next get for the
// same base. Each call of this function makes a new record, so calling it again starts without any
// saved configurations.
void serveKeptVisualConfigurations(FakeKnowledgeVisualService& visual, bool enabledAtFirst, kb::VisualSpaceIdentity model)
{
    // An entry in `byBase` appears only through a set, so a missing key means the base is still in
    // its initial state. The mutex is needed because gRPC's synchronous server may run handlers on
    // several threads at once.
    struct Saved {
        std::mutex mutex;
        std::map<std::string, kb::VisualConfiguration> byBase;
    };
    // The handlers outlive this function, so the record is owned jointly by them; a local captured
    // by reference would dangle, and a struct with a mutex cannot be captured by copy.
    auto saved = std::make_shared<Saved>();
    visual.getConfiguration.answerWith(
        [saved, enabledAtFirst, model](const kb::GetVisualConfigurationRequest& request, kb::VisualConfigurationResponse* reply) {
            reply->set_success(true);
            *reply->mutable_builtin_identity() = model;
            std::lock_guard lock(saved->mutex);
            const auto held = saved->byBase.find(request.knowledge_base_id());
            if (held != saved->byBase.end()) {
                *reply->mutable_configuration() = held->second;
                return grpc::Status::OK;
            }
            auto* configuration = reply->mutable_configuration();
            configuration->set_knowledge_base_id(request.knowledge_base_id());
            // With `enabledAtFirst` off, the reply carries only the base id: revision, enabled and
            // identity stay unset. Nothing is written to `byBase` here, so a read never counts as
            // a save.
            if (enabledAtFirst) {
                configuration->set_revision("1");
                configuration->set_enabled(true);
                *configuration->mutable_identity() = model;
            }
            return grpc::Status::OK;
        });
    visual.setConfiguration.answerWith(
        [saved, model](const kb::SetVisualConfigurationRequest& request, kb::VisualConfigurationResponse* reply) {
            reply->set_success(true);
            auto* configuration = reply->mutable_configuration();
            configuration->set_knowledge_base_id(request.knowledge_base_id());
            // The new revision is derived from the one the caller names, so it differs from it
            // each time: "1" gives "1+1", and a save based on that gives "1+1+1". A base that
            // started switched off has an empty revision, so its first save gives "+1".
            configuration->set_revision(request.expected_revision() + "+1");
            configuration->set_enabled(request.enabled());
            *configuration->mutable_identity() = model;
            *reply->mutable_builtin_identity() = model;
            // The reply is complete by now, so the lock covers only the map write. What is stored
            // is a copy of the configuration just returned, and a later get repeats it exactly.
            std::lock_guard lock(saved->mutex);
            saved->byBase[request.knowledge_base_id()] = *configuration;
            return grpc::Status::OK;
        });
}

namespace {

// Takes the message by value, so the move empties only the local copy. The constructor relies on
// this when it passes `consent` here twice.
template <class Response>
UnaryReply<Response> ok(Response response)
{
    return UnaryReply<Response>::success(std::move(response));
}

// The times are fixed, with the update 1,000,000 seconds (about eleven and a half days) after the
// creation, so seeded bases look the same in every run. Bases made through createKnowledgeBase
// take the current time instead.
kb::KnowledgeBaseInfo base(const char* id, const char* name, const char* description)
{
    kb::KnowledgeBaseInfo info;
    info.set_knowledge_base_id(id);
    info.set_name(name);
    info.set_description(description);
    info.set_document_type("general.note");
    // The demo's embedding provider (its provider settings list it), so the base names a model it offers.
    info.mutable_embedding_config()->set_provider_id("demo-embed");
    info.mutable_embedding_config()->set_dimension(512);
    info.mutable_chunk_config()->set_mode(kb::CHUNK_SPLIT_MODE_PARAGRAPH);
    info.mutable_chunk_config()->set_chunk_size(800);
    info.mutable_chunk_config()->set_chunk_overlap(100);
    info.mutable_created_at()->set_seconds(1'780'000'000);
    info.mutable_updated_at()->set_seconds(1'781'000'000);
    return info;
}

// Leaves the status and the processing summary unset. How far a seeded file has come is chosen by
// the store call that receives it, `addProcessedFile` or `queue`. The name is appended to a fixed
// folder, so it has to be a bare file name.
kb::KBFileInfo file(const char* id, const char* name, const char* mime)
{
    kb::KBFileInfo info;
    info.set_file_record_id(id);
    info.set_file_name(name);
    info.set_file_path(std::string("/home/demo/Documents/") + name);
    info.set_mime_type(mime);
    // Three chunks' worth of text.
    info.set_file_size(12'600);
    info.mutable_created_at()->set_seconds(1'780'500'000);
    return info;
}

// A template because the reply messages share no base class with these setters; any reply with
// `success` and an `error` fits. Callers return an OK status afterwards, since gRPC sends no
// response message along with a failed unary call and the code and text would be lost.
template <class Reply>
void notFound(Reply* reply, const char* what)
{
    reply->set_success(false);
    reply->mutable_error()->set_code(brivanta::client::common::ERROR_CODE_NOT_FOUND);
    reply->mutable_error()->set_message(std::string(what) + " not found");
}

// The knowledge bases as a user changes them: created first in the list, updated in place,
// deleted; each counted from the files it holds.
void serveKnowledgeBases(SampleKnowledgeAgent& sample)
{
    auto store = sample.store;
    // Atomic because two creates may run at the same time, and shared so that it lives as long as
    // the handler.
    auto created = std::make_shared<std::atomic<int>>(0);
    sample.admin.listKnowledgeBases.answerWith([store](const kb::ListKnowledgeBasesRequest&, kb::ListKnowledgeBasesResponse* reply) {
        reply->set_success(true);
        for (const auto& base : store->bases())
            *reply->add_knowledge_bases() = base;
        reply->set_total_count(reply->knowledge_bases_size());
        return grpc::Status::OK;
    });
    sample.admin.createKnowledgeBase.answerWith(
        [store, created](const kb::CreateKnowledgeBaseRequest& request, kb::CreateKnowledgeBaseResponse* reply) {
            kb::KnowledgeBaseInfo info;
            // Incremented before use, so the first base is "kb-new-1". The counter never goes
            // back, so deleting that base does not free its id and the next one is "kb-new-2".
            info.set_knowledge_base_id("kb-new-" + std::to_string(++*created));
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
            *info.mutable_created_at() = google::protobuf::util::TimeUtil::GetCurrentTime();
            *info.mutable_updated_at() = info.created_at();
            // Stored first and then read back, so the reply shows the base as the store now
            // reports it. `value_or(info)` covers a delete by another call between the two steps.
            store->addBase(info, true);
            reply->set_success(true);
            *reply->mutable_knowledge_base() = store->base(info.knowledge_base_id()).value_or(info);
            return grpc::Status::OK;
        });
    sample.admin.updateKnowledgeBase.answerWith(
        [store](const kb::UpdateKnowledgeBaseRequest& request, kb::UpdateKnowledgeBaseResponse* reply) {
            // This is a copy held in the optional. The edits below stay invisible to other calls
            // until `replaceBase` hands over the whole message.
            std::optional<kb::KnowledgeBaseInfo> found = store->base(request.knowledge_base_id());
            if (!found) {
                notFound(reply, "knowledge base");
                return grpc::Status::OK;
            }
            // These fields are overwritten whether or not the request filled them, so an empty
            // description clears the old one. A caller has to send the full set of values, not
            // just the changed ones.
            found->set_name(request.name());
            found->set_description(request.description());
            found->set_enable_network_sharing(request.enable_network_sharing());
            *found->mutable_labels() = request.labels();
            found->set_document_type(request.document_type());
            *found->mutable_ocr_config() = request.ocr_config();
            *found->mutable_chunk_config() = request.chunk_config();
            *found->mutable_analysis_engine_config() = request.analysis_engine_config();
            *found->mutable_network_sharing_declaration() = request.network_sharing_declaration();
            // The embedding configuration is the exception: it changes only when the request
            // carries one and the base is not locked. On a locked base the call still succeeds and
            // applies the other edits, and the reply shows the configuration that was kept.
            if (request.has_embedding_config() && !found->embedding_locked())
                *found->mutable_embedding_config() = request.embedding_config();
            store->replaceBase(*found);
            reply->set_success(true);
            *reply->mutable_knowledge_base() = store->base(request.knowledge_base_id()).value_or(*found);
            return grpc::Status::OK;
        });
    sample.admin.deleteKnowledgeBase.answerWith(
        [store](const kb::DeleteKnowledgeBaseRequest& request, kb::DeleteKnowledgeBaseResponse* reply) {
            // Success is reported without asking whether the base existed, so deleting the same id
            // again gets the same reply.
            store->removeBase(request.knowledge_base_id());
            reply->set_success(true);
            return grpc::Status::OK;
        });
}

// Each base's files, the pool of every file record (searched by name or path, filtered by
// reference), records deleted and files taken out of a base; a file's detail and chunks as far as
// it has come.
void serveFiles(SampleKnowledgeAgent& sample)
{
    auto store = sample.store;
    sample.admin.listKnowledgeBaseFiles.answerWith(
        [store](const kb::ListKnowledgeBaseFilesRequest& request, kb::ListKnowledgeBaseFilesResponse* reply) {
            *reply = store->filesOf(request.knowledge_base_id(), request.status_filter());
            return grpc::Status::OK;
        });
    sample.admin.listKBFileRecords.answerWith([store](const kb::ListKBFileRecordsRequest& request, kb::ListKBFileRecordsResponse* reply) {
        reply->set_success(true);
        for (const auto& record : store->pool()) {
            // An empty query matches every record. Otherwise it is a case-sensitive substring of
            // the name or the path: "faq" finds faq.docx, "FAQ" does not, and "Documents" finds
            // the seeded files through their folder.
            const bool matches = request.query().empty() || record.file_name().find(request.query()) != std::string::npos
                || record.file_path().find(request.query()) != std::string::npos;
            const bool referenced = record.knowledge_base_count() > 0;
            // With REFERENCED the inner comparison is true, so records with a base count above 0
            // stay; with any other set filter it is false, so records with a count of 0 stay. For
            // a count of 0, REFERENCED gives true == false and drops the record, while the
            // opposite filter gives false == false and keeps it.
            const bool kept = request.reference_filter() == kb::FILE_REFERENCE_FILTER_UNSPECIFIED
                || (request.reference_filter() == kb::FILE_REFERENCE_FILTER_REFERENCED) == referenced;
            if (matches && kept)
                *reply->add_files() = record;
        }
        // Counts the records left after filtering, not the whole pool; they all go out in this one
        // reply.
        reply->set_total_count(reply->files_size());
        return grpc::Status::OK;
    });
    sample.admin.deleteKBFileRecords.answerWith(
        [store](const kb::DeleteKBFileRecordsRequest& request, kb::DeleteKBFileRecordsResponse* reply) {
            reply->set_success(true);
            // The braces build the id container from the repeated field's iterators. The count
            // comes from the store, not from the number of ids in the request.
            reply->set_deleted_count(store->removeRecords({request.file_record_ids().begin(), request.file_record_ids().end()}));
            return grpc::Status::OK;
        });
    sample.admin.deleteKnowledgeBaseFiles.answerWith(
        [store](const kb::DeleteKnowledgeBaseFilesRequest& request, kb::DeleteKnowledgeBaseFilesResponse* reply) {
            reply->set_success(true);
            reply->set_deleted_count(store->removeFromBase(
                request.knowledge_base_id(), {request.file_record_ids().begin(), request.file_record_ids().end()}));
            return grpc::Status::OK;
        });
    sample.admin.getFileProcessingDetail.answerWith(
        [store](const kb::GetFileProcessingDetailRequest& request, kb::GetFileProcessingDetailResponse* reply) {
            const std::optional<kb::KBFileInfo> found = store->file(request.file_record_id());
            if (!found) {
                notFound(reply, "file");
                return grpc::Status::OK;
            }
            reply->set_success(true);
            *reply->mutable_file() = *found;
            // Status, progress and chunk counts are copied from the same file record that the
            // reply carries, so the two parts agree even while the file is being processed.
            // Provider and dimension repeat the literals in `base()` and have to change together
            // with them.
            auto* embedding = reply->mutable_embedding_detail();
            embedding->set_embed_provider("demo-embed");
            embedding->set_embed_dimension(512);
            embedding->set_status(found->status());
            embedding->set_progress(found->processing_summary().embedding_progress());
            embedding->set_chunks_total(found->processing_summary().chunks_total());
            embedding->set_chunks_done(found->processing_summary().chunks_done());
            return grpc::Status::OK;
        });
    sample.admin.listFileChunks.answerWith([store](const kb::ListFileChunksRequest& request, kb::ListFileChunksResponse* reply) {
        const auto chunks = store->chunks(request.file_record_id());
        // No value means the file is unknown. A known file without chunks goes on to a successful
        // reply with an empty list and a total of 0.
        if (!chunks) {
            notFound(reply, "file");
            return grpc::Status::OK;
        }
        reply->set_success(true);
        // A page token is the index of the page's first chunk. The leading "0" keeps `std::stoul`
        // from throwing on a token that starts with a non-digit, which then reads as 0; a real
        // token is unaffected, as "050" is parsed in base 10 and gives 50.
        const std::size_t first = request.page_token().empty() ? 0 : std::size_t(std::stoul("0" + request.page_token()));
        const std::size_t size = request.page_size() > 0 ? std::size_t(request.page_size()) : 50;
        for (std::size_t i = first; i < chunks->size() && i < first + size; ++i)
            *reply->add_chunks() = (*chunks)[i];
        reply->set_total_count(int(chunks->size()));
        // A token is set only if chunks remain. With 120 chunks and the default size of 50, the
        // pages start at 0, 50 and 100, and the last has no token since 150 is past the end. With
        // exactly 100 chunks the second page is already the last, so no empty page follows.
        if (first + size < chunks->size())
            reply->set_next_page_token(std::to_string(first + size));
        return grpc::Status::OK;
    });
    // The demo's bases have no analysis engine, so nothing conflicts and no feedback has a target.
    sample.admin.submitKGQualityFeedback.answerWith(
        [](const kb::SubmitKGQualityFeedbackRequest&, kb::SubmitKGQualityFeedbackResponse* reply) {
            notFound(reply, "knowledge graph item");
            return grpc::Status::OK;
        });
    sample.admin.updateAnalysisResultConflictCandidate.answerWith(
        [](const kb::UpdateAnalysisResultConflictCandidateRequest&, kb::UpdateAnalysisResultConflictCandidateResponse* reply) {
            notFound(reply, "conflict");
            return grpc::Status::OK;
        });
}

// Imports taken into the store, and their progress as the store's clock has it.
void serveImports(SampleKnowledgeAgent& sample, std::chrono::milliseconds step)
{
    auto store = sample.store;
    sample.ingest.admitWith([store](const std::string& baseId, const std::vector<kb::LocalFileEntry>& files) {
        return store->import(baseId, files);
    });
    // Progress is worked out from the store whenever the callback runs, looked up by base and
    // batch id, so it needs no separate bookkeeping that could drift from the file lists.
    sample.ingest.setLiveProgress(
        [store](const kb::WatchIngestProgressRequest& request) { return store->progress(request.knowledge_base_id(), request.batch_id()); },
        step);
    sample.ingest.cancelIngestBatch.answerWith([store](const kb::CancelIngestBatchRequest& request, kb::CancelIngestBatchResponse* reply) {
        *reply = store->cancel(request.knowledge_base_id(), request.batch_id());
        return grpc::Status::OK;
    });
}

// What the conflicts dialog and the visual card read: no conflicts, and each base's visual index
// as last saved (switched off until then).
void serveVisualAndConflicts(SampleKnowledgeAgent& sample)
{
    kb::ListAnalysisResultConflictsResponse conflicts;
    conflicts.set_success(true);
    sample.admin.listAnalysisResultConflicts.setFallback(ok(conflicts));

    // The handlers installed here already fill in the base id, so the flag set below changes
    // nothing for them. It matters once a configuration reply is scripted in another way.
    serveKeptVisualConfigurations(sample.visual, false, builtinVisualModel());
    // A test's own scripted configuration names the base asked for as well.
    sample.visual.configurationNamesAskedBase = true;
    kb::ListVisualFileStatesResponse states;
    states.set_success(true);
    sample.visual.listFileStates.setFallback(ok(states));
}

// Folder watches as a user saves, reconciles and stops them; every folder is a local disk.
void serveDirectoryWatches(SampleKnowledgeAgent& sample)
{
    // One mutex guards both the list and the counter, which is why `created` can be a plain int,
    // unlike the atomic in `serveKnowledgeBases`.
    struct Store {
        std::mutex mutex;
        std::vector<kb::KnowledgeDirectoryWatch> watches;
        int created = 0;
    };
    auto store = std::make_shared<Store>();
    // Used twice: as the reply to a detection call and, copied into the put handler, as the
    // detection stored with each watch. A folder therefore reads the same before and after it is
    // saved.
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
            // The number rises under the lock and is not lowered by a delete, so a watch id is
            // never given out twice.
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
            // Iterates by reference so that the new sync time lands in the kept watch and shows in
            // the next listing. The fixed time lies after the seeded bases' update time. For an id
            // that matches nothing, the reply is a success without a watch.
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

} // namespace

// The store must exist before the serve functions run, because each copies the pointer as it is at
// that moment. The handlers capture that pointer and never the agent itself.
SampleKnowledgeAgent::SampleKnowledgeAgent(std::chrono::milliseconds progressStep)
    : store(std::make_shared<DemoKnowledgeStore>(progressStep))
{
    store->addBase(base("kb-handbook", "员工手册", "制度、流程与常见问题"));
    store->addBase(base("kb-research", "Research notes", "Papers and meeting notes"));
    // The handbook's first two files are indexed; its roadmap is the last file of an import that
    // is still under way when the demo starts. The pool also keeps one file no base refers to.
    store->addProcessedFile("kb-handbook", file("file-1", "handbook.pdf", "application/pdf"));
    store->addProcessedFile("kb-handbook",
        file("file-2", "faq.docx", "application/vnd.openxmlformats-officedocument.wordprocessingml.document"));
    store->queue("kb-handbook", {file("file-3", "roadmap.md", "text/markdown")});
    store->addProcessedFile("kb-research", file("file-4", "meeting-notes.txt", "text/plain"));
    store->addProcessedFile({}, file("file-5", "old-draft.txt", "text/plain"));
    serveKnowledgeBases(*this);
    serveFiles(*this);
    serveImports(*this, progressStep);
    serveVisualAndConflicts(*this);

    kb::ListDocumentTypesResponse types;
    auto* group = types.add_groups();
    group->set_domain("general");
    auto* label = group->add_labels();
    label->set_language(brivanta::common::LANGUAGE_ZH_CN);
    label->set_text("通用");
    // `note` points into `types`. Its value and label are filled in before it is copied into
    // `all_types`, as the copy would not pick up later changes. The value has to equal the
    // document type set in `base()` for the seeded bases to find their label here.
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
    // The product is 21,474,836,480, too large for 32 bits, so the first factor is made 64-bit to
    // keep the multiplication from overflowing an int.
    limits.set_recommended_total_source_bytes(std::uint64_t{20} * 1024 * 1024 * 1024);
    ingest.getImportLimits.setFallback(ok(limits));

    kb::ImportDataProcessingRequirement consent;
    consent.set_state(kb::IMPORT_DATA_PROCESSING_CONSENT_STATE_NOT_REQUIRED);
    // Asking and deciding get the same reply, so the state stays "not required" whichever decision
    // a client sends.
    ingest.prepareImportDataProcessing.setFallback(ok(consent));
    ingest.decideImportDataProcessing.setFallback(ok(consent));

    serveDirectoryWatches(*this);
}

} // namespace tolvane::test
