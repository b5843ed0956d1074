#pragma once

// What the fake-node-agent executable answers of knowledge search: hits over the two sample
// knowledge bases for any query (its words marked in the passages), paged 50 at a time with
// reasons and a degradation for semantic searches; one LAN knowledge base of a sample peer with
// its document and chunk; search behaviour settings that keep what the app saves; clicks recorded.

#include "testing/fake_search/fake_knowledge_search_service.h"
#include "testing/fake_search/fake_search_behavior_service.h"

#include <cstdint>
#include <string>

namespace tolvane::test {

struct SampleSearchAgent {
    // The space and profile every hit and settings answer belongs to.
    SampleSearchAgent(std::string profileId, std::uint64_t generation, std::string spaceId);

    FakeKnowledgeSearchService search;
    FakeSearchBehaviorService behavior;
};

} // namespace tolvane::test
