/*
 * Fills the two fake search services with handlers that compute plausible answers from the
 * request. Hits are generated from an index over a small file table, so the same request gives the
 * same hits and no result list is stored. The behaviour handlers for reading, saving and clicks
 * share one mutex-guarded state object, so a save shows up in the next read. Everything is wired
 * in the constructor, and the handlers own or share what they capture.
 */
#include "testing/fake_search/sample_search.h"

#include <google/protobuf/util/time_util.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <set>
#include <mutex>

namespace tolvane::test {

namespace {

// With the default page size of 50 this gives two pages: indexes 0 to 49, then 50 to 63.
constexpr int kSampleHits = 64;
constexpr const char* kLanPeer = "node-lab-02";
constexpr const char* kLanBase = "kb-lab-shared";

// Used both for the listed LAN target and for the identity of LAN hits, so the app can match a hit
// to the target it came from. The digest is 32 raw bytes, the length of a SHA-256, not hex text.
kbs::LANSearchTarget sampleLanTarget()
{
    kbs::LANSearchTarget target;
    target.set_peer_node_id(kLanPeer);
    target.set_knowledge_base_id(kLanBase);
    target.set_execution_identity_sha256(std::string(32, '\x5a'));
    return target;
}

struct SampleFile {
    const char* base;
    const char* name;
    const char* path;
    const char* passage;
    const char* section;
};

// Each passage holds one %s where the query goes. An empty section means the hit gets no chapter
// reason. The base ids are also what the knowledge base filter of a search compares with.
const SampleFile kFiles[] = {
    {"kb-handbook", "员工手册2024.pdf", "/Users/demo/Documents/员工手册2024.pdf", "关于%s的规定：新员工入职后三个月内完成培训。", "第二章 > 入职 > 培训"},
    {"kb-handbook", "报销流程.docx", "/Users/demo/Documents/报销流程.docx", "%s需在每月 25 日前提交，附发票原件。", "财务 > 报销"},
    {"kb-handbook", "假期制度.md", "/Users/demo/Documents/假期制度.md", "年假与%s可合并使用，需提前一周申请。", "制度 > 假期"},
    {"kb-research", "meeting-notes-0312.txt", "/Users/demo/Research/meeting-notes-0312.txt", "We discussed %s and agreed on the next steps.", "Notes > March"},
    {"kb-research", "retrieval-survey.pdf", "/Users/demo/Research/retrieval-survey.pdf", "Hybrid retrieval combines %s with dense vectors.", "Survey > Methods"},
    {"kb-research", "results.xlsx", "/Users/demo/Research/results.xlsx", "The %s column lists recall at 20.", ""},
};

// Puts the query, wrapped in mark tags, in place of the first %s. The pattern is searched as plain
// text and never used as a printf format, so percent signs in the query do no harm. A pattern
// without %s comes back unchanged.
std::string marked(const char* pattern, const std::string& query)
{
    std::string text = pattern;
    const std::string mark = "<mark>" + query + "</mark>";
    const auto at = text.find("%s");
    if (at != std::string::npos)
        text.replace(at, 2, mark);
    return text;
}

// Derives every field from the index, which must not be negative. Index 6 reuses the first file
// and gets a second highlight and all four reasons; index 5 has no section and is odd, so it
// carries only the keyword reason.
kbs::SearchHit sampleHit(int index, const std::string& query, const std::string& spaceId)
{
    const SampleFile& file = kFiles[index % std::size(kFiles)];
    kbs::SearchHit hit;
    auto* identity = hit.mutable_identity();
    identity->set_space_id(spaceId);
    identity->set_knowledge_base_id(file.base);
    identity->set_file_record_id(std::string("file-") + std::to_string(index));
    identity->set_chunk_id(std::string("chunk-") + std::to_string(index));
    hit.set_source(kbs::SEARCH_HIT_SOURCE_LOCAL);
    hit.set_title(file.name);
    // The first six hits keep the plain file name; later ones get the index in front, so index 7
    // becomes 7- followed by the name of the second file. The title stays the same for repeats.
    hit.set_file_name(index < static_cast<int>(std::size(kFiles)) ? file.name : std::to_string(index) + "-" + file.name);
    hit.set_source_path(file.path);
    hit.set_file_size_bytes(2048 + index * 7919);
    // Falls with the index, from 0.95 for hit 0 to about 0.194 for hit 63, so hits come out in
    // score order and stay above zero. A much larger kSampleHits would push the score below zero.
    hit.set_score(static_cast<float>(0.95 - index * 0.012));
    hit.set_content(marked(file.passage, query));
    hit.add_highlights(marked(file.passage, query));
    if (index % 3 == 0)
        hit.add_highlights("……<mark>" + query + "</mark> 的相关说明见附录。");
    hit.set_impression_id("imp-" + std::to_string(index));
    *hit.mutable_created_at() = google::protobuf::util::TimeUtil::SecondsToTimestamp(1700000000 + index * 3600);
    auto* keyword = hit.add_reasons();
    keyword->set_kind(kbs::SEARCH_HIT_REASON_KIND_KEYWORD);
    keyword->set_value(query);
    keyword->set_score(0.62f);
    // Reasons are optional per hit, so the app meets hits with one to four of them.
    if (file.section[0] != '\0') {
        auto* chapter = hit.add_reasons();
        chapter->set_kind(kbs::SEARCH_HIT_REASON_KIND_CHAPTER);
        chapter->set_value(file.section);
    }
    if (index % 2 == 0) {
        auto* entity = hit.add_reasons();
        entity->set_kind(kbs::SEARCH_HIT_REASON_KIND_ENTITY);
        entity->set_value(query);
        entity->set_evidence(file.name);
        auto* rerank = hit.add_reasons();
        rerank->set_kind(kbs::SEARCH_HIT_REASON_KIND_RERANK);
        rerank->set_score(static_cast<float>(0.91 - index * 0.01));
    }
    return hit;
}

} // namespace

SampleSearchAgent::SampleSearchAgent(std::string profileId, std::uint64_t generation, std::string spaceId)
{
    // The space id is captured by value because the handler runs long after the constructor
    // argument is gone.
    search.search.answerWith([spaceId](const kbs::SearchRequest& request, kbs::SearchResponse* response) {
        // An empty query becomes a question mark so that the mark tags always enclose some text.
        const std::string query = request.query().empty() ? std::string("?") : request.query();
        const int pageSize = request.page_size() > 0 ? request.page_size() : 50;
        // Tokens have the form p50, so reading starts after the first character and yields 50. An
        // empty token means the first page and is tested first, since there would be no character
        // to skip.
        const int start = request.page_token().empty() ? 0 : std::atoi(request.page_token().c_str() + 1);
        const bool lan = request.scope() == kbs::SEARCH_SCOPE_LAN;
        const int total = lan ? 3 : kSampleHits;
        std::set<std::string> bases(request.knowledge_base_ids().begin(), request.knowledge_base_ids().end());
        response->set_success(true);
        // Pages run over sample indexes, not over matching hits. A filter on kb-handbook therefore
        // leaves 26 hits on the first page of 50 and 7 on the second.
        for (int i = start; i < std::min(total, start + pageSize); ++i) {
            kbs::SearchHit hit = sampleHit(i, query, spaceId);
            if (lan) {
                hit.set_source(kbs::SEARCH_HIT_SOURCE_LAN);
                // A LAN hit lives on another node, so it carries no local path; its base id is
                // replaced by the LAN one as well. The knowledge base filter is not applied to
                // this scope.
                hit.clear_source_path();
                hit.mutable_identity()->set_knowledge_base_id(kLanBase);
                *hit.mutable_identity()->mutable_lan_target() = sampleLanTarget();
            } else if (!bases.empty() && !bases.count(hit.identity().knowledge_base_id())) {
                continue;
            }
            *response->add_hits() = hit;
        }
        // A token is sent only while indexes remain: after start 0 and size 50 it is p50, and
        // after start 50 there is none, which ends the paging.
        if (start + pageSize < total)
            response->set_next_page_token("p" + std::to_string(start + pageSize));
        response->set_total_count(total);
        response->set_query_id("query-1");
        auto* execution = response->mutable_execution();
        execution->set_requested_mode(request.mode());
        execution->set_effective_mode(request.mode());
        execution->set_requested_scope(request.scope());
        execution->set_effective_scope(request.scope());
        execution->set_reranked(true);
        // The vector mode reports a degradation while the call still succeeds with hits, so the
        // app can show both together.
        if (request.mode() == kbs::SEARCH_MODE_VECTOR) {
            auto* degradation = execution->add_degradations();
            degradation->set_code(kbs::SEARCH_DEGRADATION_CODE_QUERY_EMBEDDING_UNAVAILABLE);
            degradation->set_provider_id("bge-m3");
        }
        return grpc::Status::OK;
    });
    search.listLanTargets.answerWith([](const kbs::ListLANSearchTargetsRequest&, kbs::ListLANSearchTargetsResponse* response) {
        response->set_success(true);
        auto* info = response->add_targets();
        *info->mutable_target() = sampleLanTarget();
        info->set_name("实验室共享资料");
        return grpc::Status::OK;
    });
    search.getDocument.answerWith([](const kbs::GetDocumentRequest& request, kbs::GetDocumentResponse* response) {
        response->set_success(true);
        response->mutable_document()->set_document_id(request.document_id());
        response->mutable_document()->set_title("实验室共享资料 · " + request.document_id());
        return grpc::Status::OK;
    });
    search.getChunk.answerWith([](const kbs::GetChunkRequest& request, kbs::GetChunkResponse* response) {
        response->set_success(true);
        response->mutable_chunk()->set_document_id(request.document_id());
        response->mutable_chunk()->set_chunk_id(request.chunk_id());
        response->mutable_chunk()->set_content("这是来自局域网节点的完整分块内容，供核对命中上下文。");
        return grpc::Status::OK;
    });

    // Server calls may run on several threads at once, so settings and clicks are touched only
    // under the mutex. The shared pointer copies in the handlers keep the state alive after the
    // constructor returns.
    struct Stored {
        std::mutex mutex;
        sb::SearchBehaviorSettings settings;
        int clicks = 0;
    };
    auto stored = std::make_shared<Stored>();
    stored->settings.mutable_authority()->set_profile_id(profileId);
    stored->settings.mutable_authority()->set_generation(generation);
    stored->settings.set_collection_enabled(true);
    stored->settings.set_retention_days(90);
    stored->settings.set_revision(1);
    stored->settings.set_digest_sha256(std::string(32, '\x11'));
    *stored->settings.mutable_updated_at() = google::protobuf::util::TimeUtil::SecondsToTimestamp(1700000000);
    behavior.getSettings.answerWith([stored](const auto&, sb::SearchBehaviorSettingsResponse* response) {
        std::lock_guard lock(stored->mutex);
        response->set_success(true);
        *response->mutable_settings() = stored->settings;
        return grpc::Status::OK;
    });
    behavior.updateSettings.answerWith([stored](const sb::UpdateSearchBehaviorSettingsRequest& request,
                                           sb::SearchBehaviorSettingsResponse* response) {
        std::lock_guard lock(stored->mutex);
        // Optimistic locking: the first save must expect revision 1 and moves it to 2. A second
        // save that still expects 1 gets ABORTED and changes nothing, so the app has to read again
        // first.
        if (request.expected_revision() != stored->settings.revision())
            return grpc::Status(grpc::StatusCode::ABORTED, "revision moved on");
        stored->settings.set_collection_enabled(request.collection_enabled());
        stored->settings.set_retention_days(request.retention_days());
        stored->settings.set_personalization_enabled(request.personalization_enabled());
        stored->settings.set_revision(stored->settings.revision() + 1);
        response->set_success(true);
        *response->mutable_settings() = stored->settings;
        return grpc::Status::OK;
    });
    behavior.clear.answerWith([](const auto&, sb::ClearSearchBehaviorResponse* response) {
        response->set_success(true);
        // A fixed count; clearing touches neither the stored settings nor the click counter.
        response->set_deleted_events(12);
        return grpc::Status::OK;
    });
    behavior.recordClick.answerWith([stored](const auto&, sb::RecordSearchBehaviorResponse* response) {
        std::lock_guard lock(stored->mutex);
        response->set_success(true);
        response->set_kind(sb::SEARCH_BEHAVIOR_EVENT_KIND_CLICK);
        // Incremented before use under the lock, so the ids start at click-1 and do not repeat
        // within one agent.
        response->set_event_id("click-" + std::to_string(++stored->clicks));
        return grpc::Status::OK;
    });
}

} // namespace tolvane::test
