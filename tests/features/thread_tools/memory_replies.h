/*
 * Builds successful replies and one small import bundle from fixed values, which the suites queue
 * on the fake and then compare with what the dialog sends and shows.
 */
#pragma once

// The node agent's answers about a project's memories, as the memory history suites script them.

#include "brivanta/facade/llm/projects.pb.h"

#include <QByteArray>

#include <string>
#include <vector>

namespace tolvane::test {

namespace llm = brivanta::facade::llm;

// Gives an active, user-made candidate memory with no expiry set; a test overwrites just the
// fields it is about.
inline llm::ProjectMemoryItem memoryItem(const std::string& id, const std::string& text)
{
    llm::ProjectMemoryItem item;
    item.set_item_id(id);
    item.set_text(text);
    item.set_trust_level(llm::WORKSPACE_MEMORY_TRUST_LEVEL_CANDIDATE);
    item.set_origin(llm::WORKSPACE_MEMORY_ORIGIN_USER);
    item.set_status(llm::WORKSPACE_MEMORY_STATUS_ACTIVE);
    item.set_updated_at(100);
    return item;
}

// An empty list still gives a successful page, which stands for a project without memories.
inline llm::ListProjectMemoriesResponse historyOf(std::vector<llm::ProjectMemoryItem> items)
{
    llm::ListProjectMemoriesResponse page;
    page.set_success(true);
    for (const auto& item : items)
        *page.add_memories() = item;
    return page;
}

// The counts agree with each other: 2 new and 1 duplicate make 3 entries.
inline llm::PreviewProjectMemoryImportResponse previewReply(bool safe)
{
    llm::PreviewProjectMemoryImportResponse reply;
    reply.set_success(true);
    llm::ProjectMemoryImportPlan& plan = *reply.mutable_plan();
    plan.set_plan_sha256("plan-a");
    plan.set_bundle_sha256("bundle-digest");
    plan.set_entry_count(3);
    plan.set_new_entry_count(2);
    plan.set_duplicate_entry_count(1);
    plan.set_candidate_ttl_days(30);
    plan.set_resulting_trust_level(llm::WORKSPACE_MEMORY_TRUST_LEVEL_CANDIDATE);
    plan.set_resulting_origin(llm::WORKSPACE_MEMORY_ORIGIN_EXTERNAL_RESOURCE);
    // The flag changes this field alone. With false the plan does not ask for confirmation, and
    // the dialog must refuse it.
    plan.set_requires_explicit_confirmation(safe);
    return reply;
}

// A single entry with just its kind set is enough to be non-empty and to parse.
inline QByteArray bundleBytes()
{
    llm::ProjectMemoryImportBundle bundle;
    bundle.set_schema_version(1);
    bundle.add_memories()->set_kind(llm::EXTERNAL_PROJECT_MEMORY_KIND_DECISION);
    return QByteArray::fromStdString(bundle.SerializeAsString());
}

} // namespace tolvane::test
