// A provider's file policy, bound requests and the page-by-page file listing.

#include "features/llm/data/common/llm_reply_error.h"
#include "features/llm/data/common/llm_request_error.h"
#include "features/llm/data/providers/provider_file_listing.h"
#include "features/llm/data/providers/provider_file_policy.h"

#include "tests/features/llm/runs/runs_service_fixture.h"

#include "testing/coro/wait_for_task.h"

namespace tolvane {
namespace {

using testing::waitForTask;
namespace cap = brivanta::facade::capability;

// Tries the policy checks, the request builders and the listing as plain calls, then runs the same
// path through the service against queued replies. A fetched policy opens a listing, the listing
// hands out one request per cursor, and the page that comes back goes into it until a page names
// no next cursor. The scope is passed in again at every step, because a policy or page counts only
// while the scope it was opened under still holds. Most cases start from one valid policy and this
// one scope and change a single field.
const CapabilityRoutingScope kScope{QStringLiteral("profile"), 3, QStringLiteral("space"), 8};

// Builds the policy that passes isCurrent for "p1" and kScope, so a case that changes one field
// fails for that field alone. The space id must stay equal to the one inside the scope, and the
// digest has the 32 bytes of a SHA-256. Storage size and endpoint stay unset, and the capacity
// test relies on that.
llm::ProviderFilePolicy currentPolicy()
{
    llm::ProviderFilePolicy policy;
    policy.set_provider_id("p1");
    policy.set_provider_revision(5);
    policy.set_space_id("space");
    policy.set_provider_config_sha256(std::string(32, 'c'));
    *policy.mutable_scope() = toRoutingScope(kScope);
    policy.set_can_list(true);
    return policy;
}

// An empty next marks the last page. The files carry an id and nothing else, which is enough for
// the listing to recognise duplicates.
llm::ProviderFilePage page(std::vector<const char*> ids, const char* next)
{
    llm::ProviderFilePage result;
    for (const char* id : ids)
        result.add_files()->set_id(id);
    result.set_next_cursor(next);
    return result;
}

TEST(ProviderFilePolicies, APolicyCountsOnlyForTheProviderAndScopeAskedFor)
{
    auto otherProvider = currentPolicy();
    otherProvider.set_provider_id("p2");
    auto otherSpace = currentPolicy();
    // Only the policy's own space id changes; its nested scope still names "space". The two have
    // to agree.
    otherSpace.set_space_id("elsewhere");
    auto noScope = currentPolicy();
    noScope.clear_scope();
    auto gateway = currentPolicy();
    // All ids and revisions still match here, so the kind of authority alone makes the policy
    // unusable.
    gateway.mutable_scope()->set_authority_kind(cap::ROUTING_AUTHORITY_KIND_EXPLICIT_GATEWAY);
    auto olderGeneration = currentPolicy();
    // kScope is at generation 3, so a policy made for generation 2 is out of date.
    olderGeneration.mutable_scope()->set_profile_generation(2);

    const struct {
        const char* name;
        llm::ProviderFilePolicy policy;
        std::optional<CapabilityRoutingScope> scope;
        bool current;
    } cases[] = {
        {"current", currentPolicy(), kScope, true},
        {"no current scope", currentPolicy(), std::nullopt, false},
        {"other provider", otherProvider, kScope, false},
        {"other space", otherSpace, kScope, false},
        {"no scope", noScope, kScope, false},
        {"gateway scope", gateway, kScope, false},
        {"older generation", olderGeneration, kScope, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ProviderFilePolicies::isCurrent(c.policy, "p1", c.scope), c.current) << c.name;
}

TEST(ProviderFilePolicies, RequestsAreBoundToThePolicy)
{
    const auto ask = ProviderFilePolicies::policyRequest("p1", kScope);
    EXPECT_EQ(ask.provider_id(), "p1");
    EXPECT_EQ(ask.scope().space_revision(), 8u);
    // This request is what fetches the policy, so there is no digest to bind it to yet.
    EXPECT_TRUE(ask.provider_config_sha256().empty());
    EXPECT_THROW(ProviderFilePolicies::policyRequest("p1", std::nullopt), LlmRequestError);
    // A provider id of blanks is refused like a missing one.
    EXPECT_THROW(ProviderFilePolicies::policyRequest(" ", kScope), LlmRequestError);

    const auto remove = ProviderFilePolicies::deleteRequest(currentPolicy(), "f1");
    EXPECT_EQ(remove.file_id(), "f1");
    EXPECT_EQ(remove.provider_revision(), 5);
    EXPECT_EQ(remove.space_id(), "space");
    EXPECT_EQ(remove.provider_config_sha256(), std::string(32, 'c'));
    // Protobuf messages have no equality operator, so the serialized bytes stand in and cover all
    // scope fields at once.
    EXPECT_EQ(remove.scope().SerializeAsString(), currentPolicy().scope().SerializeAsString());
    EXPECT_THROW(ProviderFilePolicies::deleteRequest(currentPolicy(), ""), LlmRequestError);
}

TEST(ProviderFilePolicies, CapacityAndAttachmentDestination)
{
    auto policy = currentPolicy();
    // With no size set there is no text at all, rather than "0".
    EXPECT_FALSE(ProviderFilePolicies::storageCapacityGiB(policy));
    policy.set_storage_bytes(100LL << 30);
    EXPECT_EQ(ProviderFilePolicies::storageCapacityGiB(policy), QStringLiteral("100"));
    // One and a half GiB shows as "2": the text holds whole GiB, and the half is not simply cut
    // off.
    policy.set_storage_bytes((3LL << 30) / 2);
    EXPECT_EQ(ProviderFilePolicies::storageCapacityGiB(policy), QStringLiteral("2"));

    const struct {
        bool vision;
        const char* endpoint;
        bool offered;
    } destinations[] = {{true, "https://files.example.test/v1", true}, {false, "https://files.example.test", false},
        {true, "", false}, {true, "not an address", false}, {true, "http://", false}};
    for (const auto& d : destinations) {
        policy.set_supports_vision(d.vision);
        policy.set_endpoint(d.endpoint);
        EXPECT_EQ(ProviderFilePolicies::canProcessAttachments(policy), d.offered) << d.endpoint;
    }
}

TEST(ProviderFileListing, AppendsNewFilesAndStopsOnARepeatedCursor)
{
    ProviderFileListing listing(currentPolicy(), "p1");
    ASSERT_TRUE(listing.nextRequest(kScope));
    // The first request carries an empty cursor, which asks for the first page. Asking twice
    // without adding a page does not move the listing on.
    EXPECT_EQ(listing.nextRequest(kScope)->cursor(), "");
    listing.addPage(page({"a", "b"}, "c1"), kScope);
    EXPECT_EQ(listing.nextRequest(kScope)->cursor(), "c1");
    // "b" overlaps the page before and is kept once: a, b and then c make 3 files, in order of
    // arrival.
    listing.addPage(page({"b", "c"}, "c2"), kScope);
    ASSERT_EQ(listing.files().size(), 3u);
    EXPECT_EQ(listing.files()[2].id(), "c");
    // "c1" was already followed, so following it again would page in a circle. The listing fails
    // for good and hands out no further request.
    EXPECT_THROW(listing.addPage(page({"d"}, "c1"), kScope), LlmReplyError);
    EXPECT_EQ(listing.state(), ProviderFileListing::State::failed);
    EXPECT_FALSE(listing.nextRequest(kScope));

    ProviderFileListing ends(currentPolicy(), "p1");
    ends.addPage(page({"a"}, ""), kScope);
    EXPECT_EQ(ends.state(), ProviderFileListing::State::complete);
    // Files can still be removed once the listing is complete.
    ends.removeFile("a");
    EXPECT_TRUE(ends.files().empty());
}

TEST(ProviderFileListing, AScopeChangeAsksToReopen)
{
    ProviderFileListing listing(currentPolicy(), "p1");
    listing.addPage(page({"a"}, "c1"), kScope);
    auto moved = kScope;
    moved.spaceRevision = 9;
    // The page was asked for at space revision 8 but arrives when the scope is at 9. Its file "b"
    // is dropped, and "a" stays visible.
    listing.addPage(page({"b"}, "c2"), moved);
    EXPECT_EQ(listing.state(), ProviderFileListing::State::reopenRequired);
    EXPECT_EQ(listing.files().size(), 1u);
    // Going back to the old scope does not revive the listing; it has to be opened again.
    EXPECT_FALSE(listing.nextRequest(kScope));
}

// Replies are queued per method and used in the order pushed, so the calls below must keep the
// order of the pushes.
TEST_F(RunsServiceTest, ProviderFilesArePagedAndDeletedUnderThePolicy)
{
    runs.providerFilePolicy.push(UnaryReply<llm::ProviderFilePolicy>::success(currentPolicy()));
    auto stale = currentPolicy();
    // Revision 7 against the 8 in kScope: the call itself succeeds, yet the service refuses the
    // policy as a bad reply.
    stale.mutable_scope()->set_space_revision(7);
    runs.providerFilePolicy.push(UnaryReply<llm::ProviderFilePolicy>::success(stale));
    runs.providerFiles.push(UnaryReply<llm::ProviderFilePage>::success(page({"a"}, "c1")));
    runs.providerFiles.push(UnaryReply<llm::ProviderFilePage>::success(page({"a", "b"}, "")));
    llm::ProviderFileDeleted deleted;
    deleted.set_deleted(true);
    runs.providerFileDeleted.push(UnaryReply<llm::ProviderFileDeleted>::success(deleted));
    // A default reply leaves deleted at false, which counts as a failure even though the call went
    // through. The third reply fails in transport and surfaces as a different exception type.
    runs.providerFileDeleted.push(UnaryReply<llm::ProviderFileDeleted>::success(llm::ProviderFileDeleted()));
    runs.providerFileDeleted.push(UnaryReply<llm::ProviderFileDeleted>::failure(unavailable()));

    const auto policy = waitForTask(service.providerFilePolicy("p1", kScope));
    EXPECT_THROW(waitForTask(service.providerFilePolicy("p1", kScope)), LlmReplyError);

    ProviderFileListing listing(policy, "p1");
    // Two rounds: the first page leads to "c1", and the second has an empty cursor, so nextRequest
    // returns nothing and the loop ends.
    while (auto request = listing.nextRequest(kScope))
        listing.addPage(waitForTask(service.listProviderFiles(*request)), kScope);
    EXPECT_EQ(listing.state(), ProviderFileListing::State::complete);
    EXPECT_EQ(listing.files().size(), 2u);

    EXPECT_NO_THROW(waitForTask(service.deleteProviderFileOf(policy, "a")));
    EXPECT_THROW(waitForTask(service.deleteProviderFileOf(policy, "a")), CommonPublicFailure);
    EXPECT_THROW(waitForTask(service.deleteProviderFileOf(policy, "a")), GrpcPublicFailure);

    const auto sent = runs.providerFileRequests();
    // Two policy calls, two pages and three deletes. Index 3 is therefore the second page and
    // index 4 the first delete.
    ASSERT_EQ(sent.size(), 7u);
    EXPECT_TRUE(sent[0].provider_config_sha256().empty());
    EXPECT_EQ(sent[3].cursor(), "c1");
    EXPECT_EQ(sent[3].provider_config_sha256(), std::string(32, 'c'));
    EXPECT_EQ(sent[4].file_id(), "a");
}

} // namespace
} // namespace tolvane
