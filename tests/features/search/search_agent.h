/*
 * Starts a server with both search fakes registered as soon as the struct is built, so a suite can
 * take a channel and script the fakes at once. The builders feed one another: lanHit alters a
 * localHit and attaches the default lanTarget, and searchReply packs finished hits into a
 * successful response. Their defaults agree, so a LAN hit and its target name the same base unless
 * a caller changes one.
 */
#pragma once

// A fake node agent serving the search fakes over mutual TLS, and hit and reply builders.

#include "tests/features/knowledge/knowledge_agent.h"

#include "testing/fake_search/fake_knowledge_search_service.h"
#include "testing/fake_search/fake_search_behavior_service.h"

#include <string>

namespace tolvane::test {

struct SearchAgent {
    SearchAgent()
    {
        server.addService(&search);
        server.addService(&behavior);
        server.start();
    }

    std::shared_ptr<GrpcChannel> channel() const { return channelTo(server); }

    // The server is given pointers to both fakes, so they are declared before it and outlive it on
    // destruction.
    FakeKnowledgeSearchService search;
    FakeSearchBehaviorService behavior;
    FakeNodeAgentServer server;
};

inline kbs::LANSearchTarget lanTarget(const std::string& peer = "peer-1", const std::string& base = "kb-lan", char digest = 'd')
{
    kbs::LANSearchTarget target;
    target.set_peer_node_id(peer);
    target.set_knowledge_base_id(base);
    // Repeats one character 32 times, the byte length of a SHA-256 digest, so 'd' and 'e' give two
    // distinct digests of valid length.
    target.set_execution_identity_sha256(std::string(32, digest));
    return target;
}

inline kbs::SearchHit localHit(const std::string& file, const std::string& chunk = "c1")
{
    kbs::SearchHit hit;
    auto* id = hit.mutable_identity();
    id->set_space_id("space-1");
    id->set_knowledge_base_id("kb1");
    id->set_file_record_id(file);
    id->set_chunk_id(chunk);
    hit.set_source(kbs::SEARCH_HIT_SOURCE_LOCAL);
    hit.set_file_name(file + ".pdf");
    hit.set_title(file);
    hit.set_content("the <mark>contract</mark> text");
    hit.set_score(0.8734f);
    hit.set_impression_id("imp-" + file);
    hit.mutable_created_at()->set_seconds(1700000000);
    return hit;
}

inline kbs::SearchHit lanHit(const std::string& file)
{
    kbs::SearchHit hit = localHit(file);
    hit.set_source(kbs::SEARCH_HIT_SOURCE_LAN);
    hit.mutable_identity()->set_knowledge_base_id("kb-lan");
    *hit.mutable_identity()->mutable_lan_target() = lanTarget();
    return hit;
}

inline kbs::SearchResponse searchReply(std::vector<kbs::SearchHit> hits, const std::string& next = {},
    kbs::SearchScope scope = kbs::SEARCH_SCOPE_LOCAL, int total = 0)
{
    kbs::SearchResponse reply;
    reply.set_success(true);
    for (auto& hit : hits)
        *reply.add_hits() = hit;
    reply.set_next_page_token(next);
    reply.set_total_count(total);
    // Both scopes get the same value, so the reply reads as a search that ran where it was asked
    // to.
    reply.mutable_execution()->set_requested_scope(scope);
    reply.mutable_execution()->set_effective_scope(scope);
    return reply;
}

} // namespace tolvane::test
