// Project memory: items refused by the memory rules, checked pages, refusals before any call and
// imports, rebuilds and corrections whose replies do not hold.

#include "tests/features/chat/operations/operations_fixture.h"

#include "features/chat/operations/project_memory_service.h"

#include "features/llm/data/common/llm_reply_error.h"
#include "features/llm/data/common/llm_request_error.h"

namespace tolvane {
namespace {

using testing::waitForTask;

// Checks the rules ProjectMemoryService applies to data in both directions: items, pages, plans
// and reports that come back, and arguments that go out. The helpers build valid items and pages,
// and the tests then spoil one aspect at a time, so the expected refusal text points to a single
// rule. Data from the server that breaks a rule gives LlmReplyError, bad arguments give
// LlmRequestError with no call made, and a success reply lacking a required record gives
// CommonPublicFailure. Replies are queued on the fake project service in the order the calls will
// take them.
llm::ProjectMemoryItem activeItem(const std::string& id = "m1")
{
    llm::ProjectMemoryItem item;
    item.set_item_id(id);
    item.set_trust_level(llm::WORKSPACE_MEMORY_TRUST_LEVEL_CANDIDATE);
    item.set_status(llm::WORKSPACE_MEMORY_STATUS_ACTIVE);
    item.set_updated_at(100);
    return item;
}

// Calls the static mapping directly, so it needs neither the fake server nor a channel.
TEST(ProjectMemoryMapping, ItemsThatBreakTheRulesAreRefused)
{
    struct Case {
        std::function<void(llm::ProjectMemoryItem&)> change;
        const char* refusal;
    };
    const Case cases[] = {
        {[](auto& i) { i.set_trust_level(llm::WORKSPACE_MEMORY_TRUST_LEVEL_UNSPECIFIED); }, "Project memory trust is unspecified"},
        {[](auto& i) { i.set_status(static_cast<llm::WorkspaceMemoryStatus>(9)); }, "Project memory status is unspecified"},
        {[](auto& i) {
             // A revoked item needs its revocation time as well as a reason. Only the reason is
             // set here.
             i.set_status(llm::WORKSPACE_MEMORY_STATUS_REVOKED);
             i.set_revocation_reason(llm::WORKSPACE_MEMORY_REVOCATION_REASON_USER_REQUEST);
         },
            "Revoked project memory has incomplete evidence"},
        {[](auto& i) {
             // Reason and time are both present, so the item gets past the evidence check. A
             // correction must also name the item that replaced it, and that id is missing.
             i.set_status(llm::WORKSPACE_MEMORY_STATUS_REVOKED);
             i.set_revocation_reason(llm::WORKSPACE_MEMORY_REVOCATION_REASON_CORRECTED);
             i.set_revoked_at(5);
         },
            "Corrected project memory has no replacement"},
        {[](auto& i) { i.set_origin(llm::WORKSPACE_MEMORY_ORIGIN_SYSTEM); }, "Project memory has an invalid origin"},
        {[](auto& i) { i.set_origin(static_cast<llm::WorkspaceMemoryOrigin>(12)); }, "Project memory has an invalid origin"},
    };
    for (const auto& c : cases) {
        // A fresh valid item for each case keeps one case's change from leaking into the next.
        auto item = activeItem();
        c.change(item);
        try {
            ProjectMemoryService::mapMemory(item);
            ADD_FAILURE() << "accepted: " << c.refusal;
        } catch (const LlmReplyError& refused) {
            EXPECT_STREQ(refused.what(), c.refusal);
        }
    }
    // activeItem leaves the origin unset, and that is accepted as unknown. The table above refuses
    // an origin that is set to the system value or to a number outside the known ones.
    const auto unknownOrigin = ProjectMemoryService::mapMemory(activeItem());
    EXPECT_EQ(unknownOrigin.origin, ProjectMemoryOrigin::unknown);
    // Expiry includes its own instant: with expiresAt at 1000 the item is expired at 1000 but not
    // at 999. Without an expiresAt it does not expire, however late the time asked about.
    auto expiring = unknownOrigin;
    expiring.expiresAt = 1000;
    EXPECT_TRUE(expiring.isExpired(1000));
    EXPECT_FALSE(expiring.isExpired(999));
    EXPECT_FALSE(unknownOrigin.isExpired(1'000'000));
}

// The has-more flag and the cursor are separate arguments so that a test can build pages where the
// two disagree. Items are numbered from m0, so two pages built here share ids.
llm::ListProjectMemoriesResponse memoryPage(int items, bool more, bool cursor)
{
    llm::ListProjectMemoriesResponse page;
    page.set_success(true);
    for (int i = 0; i < items; ++i)
        *page.add_memories() = activeItem("m" + std::to_string(i));
    page.set_has_more(more);
    if (cursor) {
        page.mutable_next_cursor()->set_updated_at(7);
        page.mutable_next_cursor()->set_item_id("m0");
        page.mutable_next_cursor()->set_query_sha256(std::string(32, 'q'));
    }
    return page;
}

TEST_F(OperationsTest, MemoryListingsRefuseContradictingPages)
{
    ProjectMemoryService service(channels);
    const char* invalid = "Invalid project memory pagination projection";
    // Three contradictions with one refusal: 51 items where the call named no page size, more to
    // come without a cursor to fetch it, and a cursor although nothing more is to come.
    const std::pair<llm::ListProjectMemoriesResponse, const char*> broken[] = {
        {memoryPage(51, false, false), invalid},
        {memoryPage(1, true, false), invalid},
        {memoryPage(1, false, true), invalid},
    };
    for (const auto& [page, failure] : broken) {
        projects.listProjectMemories.pushSuccess(page);
        EXPECT_EQ(failureOf<LlmReplyError>(service.listProjectMemories("p1")), failure);
    }
    // The page itself is consistent, but its item is revoked without a time. One bad item fails
    // the whole listing, with the item rule's own text, instead of being dropped.
    auto badItem = memoryPage(1, false, false);
    badItem.mutable_memories(0)->set_status(llm::WORKSPACE_MEMORY_STATUS_REVOKED);
    badItem.mutable_memories(0)->set_revocation_reason(llm::WORKSPACE_MEMORY_REVOCATION_REASON_USER_REQUEST);
    projects.listProjectMemories.pushSuccess(badItem);
    EXPECT_EQ(failureOf<LlmReplyError>(service.listProjectMemories("p1")), "Revoked project memory has incomplete evidence");

    // Two items and then one give 3. Both pages contain m0, so the count also shows that the
    // listing does not merge repeated ids.
    projects.listProjectMemories.pushSuccess(memoryPage(2, true, true));
    projects.listProjectMemories.pushSuccess(memoryPage(1, false, false));
    EXPECT_EQ(waitForTask(service.listProjectMemories("p1", {.includeExpired = true, .pageSize = 2})).size(), 3u);
    const auto sent = projects.listProjectMemories.requests();
    // The last request is the one for the second page. It must carry the first page's cursor and
    // still hold the caller's options, along with the single status filter the service adds by
    // default.
    EXPECT_EQ(sent.back().cursor().item_id(), "m0");
    EXPECT_TRUE(sent.back().include_expired());
    EXPECT_EQ(sent.back().statuses_size(), 1);
    EXPECT_TRUE(sent.back().workspace_id().empty());

    // The listings above did reach the server, so their calls are cleared first. Otherwise the
    // check for no calls below would fail whatever the page size check did.
    server.clearCalls();
    EXPECT_EQ(failureOf<LlmRequestError>(service.listProjectMemoriesPage(std::nullopt, "p1", {.pageSize = 201})), "pageSize");
    EXPECT_EQ(failureOf<LlmRequestError>(service.listProjectMemoriesPage(std::nullopt, "p1", {.pageSize = 0})), "pageSize");
    EXPECT_TRUE(server.calls().empty());
}

TEST_F(OperationsTest, MemoryChangesAreRefusedBeforeAnyCall)
{
    ProjectMemoryService service(channels);
    const auto active = ProjectMemoryService::mapMemory(activeItem());
    // Only the client's copy is changed. The refusals below rest on the status the caller passes
    // in, without asking the server.
    auto revoked = active;
    revoked.status = ProjectMemoryStatus::revoked;
    EXPECT_EQ(failureOf<LlmRequestError>(service.revokeProjectMemory(revoked, "p1")), "Only active memory can be revoked");
    const char* correction = "Active memory and corrected text are required";
    EXPECT_EQ(failureOf<LlmRequestError>(service.correctProjectMemory("   ", active, "p1")), correction);
    // One code unit over the limit, as 4096 is accepted further down. Text made only of spaces is
    // refused in the same way as text that is too long.
    EXPECT_EQ(failureOf<LlmRequestError>(service.correctProjectMemory(QString(4097, 'x'), active, "p1")), correction);
    EXPECT_EQ(failureOf<LlmRequestError>(service.correctProjectMemory("fixed", revoked, "p1")), correction);
    // Both ends of the size rule share one text: an empty file, and one of 524289 bytes, which is
    // 512 * 1024 + 1.
    EXPECT_EQ(failureOf<LlmRequestError>(service.previewProjectMemoryImport({}, "p1")),
        "Invalid project memory import file size");
    EXPECT_EQ(failureOf<LlmRequestError>(service.previewProjectMemoryImport(QByteArray(524289, '\0'), "p1")),
        "Invalid project memory import file size");
    // The size is fine but the bytes cannot be parsed: 0xff has the continuation bit set, so the
    // first field tag is still unfinished when the data ends.
    EXPECT_EQ(failureOf<LlmRequestError>(service.previewProjectMemoryImport(QByteArray("\xff\xff\xff"), "p1")),
        "Invalid project memory protobuf bundle");
    // An unknown enum number survives serialising and parsing, so this bundle passes the size and
    // parse checks and is stopped only by the check on the kind.
    llm::ProjectMemoryImportBundle unknownKind;
    unknownKind.add_memories()->set_kind(static_cast<llm::ExternalProjectMemoryKind>(9));
    EXPECT_EQ(failureOf<LlmRequestError>(
                  service.previewProjectMemoryImport(QByteArray::fromStdString(unknownKind.SerializeAsString()), "p1")),
        "External project memory kind is unspecified");
    EXPECT_TRUE(server.calls().empty());

    // A correction of exactly 4096 code units goes out, with the memory's current target.
    llm::CorrectProjectMemoryResponse corrected;
    corrected.set_success(true);
    // The revoked half has to satisfy the item rules too: reason, time and the id of its
    // replacement, which is the corrected item m2.
    auto revokedItem = activeItem("m1");
    revokedItem.set_status(llm::WORKSPACE_MEMORY_STATUS_REVOKED);
    revokedItem.set_revocation_reason(llm::WORKSPACE_MEMORY_REVOCATION_REASON_CORRECTED);
    revokedItem.set_revoked_at(9);
    revokedItem.set_superseded_by_item_id("m2");
    *corrected.mutable_revoked_memory() = revokedItem;
    *corrected.mutable_corrected_memory() = activeItem("m2");
    projects.correctProjectMemory.pushSuccess(corrected);
    // Success with only the revoked half. The second correction takes this reply and must fail,
    // since the caller would have no new memory to show.
    auto halfOnly = corrected;
    halfOnly.clear_corrected_memory();
    projects.correctProjectMemory.pushSuccess(halfOnly);
    waitForTask(service.correctProjectMemory(QString(4096, 'x'), active, "p1"));
    EXPECT_THROW(waitForTask(service.correctProjectMemory("fixed", active, "p1")), CommonPublicFailure);
    // The text is plain ASCII, so 4096 code units are also 4096 bytes here. The expected time and
    // status come from the item the caller held, 100 and active.
    const auto sent = projects.correctProjectMemory.requests().at(0);
    EXPECT_EQ(sent.corrected_text().size(), 4096u);
    EXPECT_EQ(sent.expected_updated_at(), 100);
    EXPECT_EQ(sent.expected_status(), llm::WORKSPACE_MEMORY_STATUS_ACTIVE);
    EXPECT_TRUE(sent.correction_evidence().empty());
}

TEST_F(OperationsTest, MemoryImportsAndRebuildsMustHold)
{
    ProjectMemoryService service(channels);
    llm::ProjectMemoryImportBundle bundle;
    // One memory of a known kind gets the file past the local checks, so the results below depend
    // on the replies alone.
    bundle.add_memories()->set_kind(llm::EXTERNAL_PROJECT_MEMORY_KIND_DECISION);
    const QByteArray file = QByteArray::fromStdString(bundle.SerializeAsString());

    llm::PreviewProjectMemoryImportResponse previewed;
    previewed.set_success(true);
    auto* plan = previewed.mutable_plan();
    plan->set_plan_sha256("plan-a");
    plan->set_candidate_ttl_days(30);
    plan->set_resulting_trust_level(llm::WORKSPACE_MEMORY_TRUST_LEVEL_CANDIDATE);
    plan->set_resulting_origin(llm::WORKSPACE_MEMORY_ORIGIN_EXTERNAL_RESOURCE);
    plan->set_requires_explicit_confirmation(true);
    projects.previewProjectMemoryImport.pushSuccess(previewed);
    // Differs from the accepted plan only in the confirmation flag. A plan that would not require
    // explicit confirmation is refused even though the reply says success.
    auto unsafe = previewed;
    unsafe.mutable_plan()->set_requires_explicit_confirmation(false);
    projects.previewProjectMemoryImport.pushSuccess(unsafe);
    const auto preview = waitForTask(service.previewProjectMemoryImport(file, "p1"));
    EXPECT_EQ(preview.plan.candidateTtlDays, 30);
    EXPECT_EQ(failureOf<LlmReplyError>(service.previewProjectMemoryImport(file, "p1")),
        "Unsafe project memory import projection");

    // The applied plan must have the hash of the plan that was previewed. The first import gets
    // plan-b against the preview's plan-a and fails; the second gets plan-a and returns the
    // imported item.
    llm::ImportProjectMemoriesResponse drifted;
    drifted.set_success(true);
    *drifted.mutable_applied_plan() = previewed.plan();
    drifted.mutable_applied_plan()->set_plan_sha256("plan-b");
    projects.importProjectMemories.pushSuccess(drifted);
    auto applied = drifted;
    applied.mutable_applied_plan()->set_plan_sha256("plan-a");
    *applied.add_imported_memories() = activeItem("new");
    projects.importProjectMemories.pushSuccess(applied);
    EXPECT_EQ(failureOf<LlmReplyError>(service.importProjectMemories(preview, "p1")), "Project memory import plan drifted");
    EXPECT_EQ(waitForTask(service.importProjectMemories(preview, "p1")).at(0).id, "new");
    const auto imports = projects.importProjectMemories.requests();
    EXPECT_EQ(imports.at(1).expected_plan_sha256(), "plan-a");
    EXPECT_TRUE(imports.at(1).confirmed());
    // The same preview is imported twice, yet each call makes its own request id.
    EXPECT_NE(imports.at(0).request_id(), imports.at(1).request_id());
    EXPECT_TRUE(lastDeadlineIs("/brivanta.facade.llm.ProjectService/ImportProjectMemories", std::chrono::seconds(30)));

    llm::RebuildProjectMemoryIndexResponse rebuilt;
    rebuilt.set_success(true);
    // Only the scanned count is set. Four scanned items with the rest of the report at its
    // defaults do not form a valid report, whatever the success flag says.
    rebuilt.mutable_report()->set_scanned_items(4);
    projects.rebuildProjectMemoryIndex.pushSuccess(rebuilt);
    EXPECT_EQ(failureOf<LlmReplyError>(service.rebuildProjectMemoryIndex("p1")), "Invalid project memory rebuild report");

    // A missing graph is an empty result here, not a failure as a missing record is for a
    // correction. The call names no limits, so 40 nodes and 80 edges are the defaults.
    llm::GetProjectConceptGraphResponse noGraph;
    noGraph.set_success(true);
    projects.getProjectConceptGraph.pushSuccess(noGraph);
    EXPECT_FALSE(waitForTask(service.getProjectConceptGraph("p1")).hasActivity());
    EXPECT_EQ(projects.getProjectConceptGraph.requests().at(0).max_nodes(), 40);
    EXPECT_EQ(projects.getProjectConceptGraph.requests().at(0).max_edges(), 80);
}

} // namespace
} // namespace tolvane
