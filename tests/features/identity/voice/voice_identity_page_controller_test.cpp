// The voice identity page state holder against the fake node agent: loads all or nothing, strict
// reply checks, the catalogue test of grants, one change at a time and the model download.

#include "features/identity/voice/state/voice_identity_page_controller.h"

#include "features/identity/voice/data/profile_guest_grpc_gateway.h"
#include "features/identity/voice/data/voice_identity_grpc_gateway.h"
#include "core/utils/app_errors.h"
#include "testing/coro/wait_for_task.h"
#include "testing/fake_identity/fake_voice_guest_agent.h"
#include "voice_guest_replies.h"

#include <QTest>
#include <QUuid>

#include <gtest/gtest.h>

#include <functional>

namespace tolvane {
namespace {

namespace gs = brivanta::facade::identity::guest;
namespace llm = brivanta::facade::llm;
namespace sp = brivanta::facade::speech;
using test::UnaryReply;
using test::kVoiceScope;
using Phase = VoiceIdentityPhase;

// The constructor fills four well-formed replies, a test may spoil them, and open() hands them to
// the agent and builds the controller. The members are public because the tables of cases hold
// callbacks that change the fixture through a plain VoiceIdentityPage reference, which protected
// members would not allow.
class VoiceIdentityPage : public ::testing::Test {
public:
    VoiceIdentityPage()
    {
        identity = test::goodIdentity();
        templates = test::goodTemplates();
        catalog = test::goodCatalog();
        guestList = test::goodGuests();
    }
    ~VoiceIdentityPage() override
    {
        // The controller is null when a test never opened one. Otherwise a load still running is
        // left to finish before the controller and then the agent are destroyed.
        if (controller) {
            EXPECT_TRUE(QTest::qWaitFor([&] { return controller->state().phase != Phase::loading; }));
        }
    }

    // Every load answers with the replies held now.
    void serve()
    {
        // The four fallbacks together answer one load. A test that changes a reply after open()
        // has to call serve() again before the next load.
        agent.voiceIdentity.InspectVoiceIdentityReplies.setFallback(UnaryReply<sp::VoiceIdentityState>::success(identity));
        agent.voiceIdentity.ListVoiceIdentitiesReplies.setFallback(
            UnaryReply<sp::ListVoiceIdentitiesResponse>::success(templates));
        agent.guests.GetGuestCapabilityCatalogReplies.setFallback(
            UnaryReply<gs::GetGuestCapabilityCatalogResponse>::success(catalog));
        // The guest list is the one load that can be made to fail as a call; the other three are
        // spoiled only through their contents.
        agent.guests.ListGuestsReplies.setFallback(guestsDown
                ? UnaryReply<gs::ListGuestsResponse>::failure(grpc::Status(grpc::StatusCode::UNAVAILABLE, ""))
                : UnaryReply<gs::ListGuestsResponse>::success(guestList));
    }

    // Spoil the replies before calling this, because the first load starts from what serve()
    // passes on here. It returns only after settle(), in either the ready or the failed phase, so
    // tests can read the state at once.
    VoiceIdentityPageController& open()
    {
        serve();
        controller = std::make_unique<VoiceIdentityPageController>(kVoiceScope,
            std::make_shared<ProfileGuestGrpcGateway>(agent.channels),
            std::make_shared<VoiceIdentityGrpcGateway>(agent.channels), [] { return true; });
        settle();
        return *controller;
    }

    // Loading and mutating both keep it waiting. A timeout is recorded as a failure, but the
    // assertion leaves only this function, so open() still returns its controller and the test
    // goes on.
    void settle()
    {
        ASSERT_TRUE(QTest::qWaitFor([&] {
            const Phase phase = controller->state().phase;
            return phase == Phase::ready || phase == Phase::failed;
        }));
    }

    sp::VoiceIdentityState identity;
    sp::ListVoiceIdentitiesResponse templates;
    gs::GetGuestCapabilityCatalogResponse catalog;
    gs::ListGuestsResponse guestList;
    bool guestsDown = false;
    // Declared before the controller, so the controller and its gateways are destroyed while the
    // agent still exists.
    test::FakeVoiceGuestAgent agent;
    std::unique_ptr<VoiceIdentityPageController> controller;
};

TEST_F(VoiceIdentityPage, AWellFormedLoadIsKeptWhole)
{
    const auto& state = open().state();
    EXPECT_EQ(state.phase, Phase::ready);
    ASSERT_TRUE(state.identity && state.catalog);
    // The owner and the guest template of goodTemplates().
    EXPECT_EQ(state.templates.size(), 2u);
    ASSERT_EQ(state.guests.size(), 1u);
    EXPECT_EQ(state.guests[0].grants_size(), 1);
    EXPECT_FALSE(state.error);
    // The generation of the scope is sent along with the request, and the replies are checked
    // against it as well.
    EXPECT_EQ(agent.guests.ListGuestsRequests.last()->expected_profile_generation(), 7u);
}

TEST_F(VoiceIdentityPage, AnEmptyGuestListIsValid)
{
    // Only the entries are removed and the authority stays, so this is a valid answer with no
    // guests and not a missing one.
    guestList.clear_guests();
    EXPECT_EQ(open().state().phase, Phase::ready);
}

TEST_F(VoiceIdentityPage, OneBadReplyOrFailedCallLeavesNoDataAtAll)
{
    // Each case changes one thing in replies that are otherwise good, so a load that fails can be
    // put down to that change. The name appears in the message when a check fails.
    const struct {
        const char* name;
        std::function<void(VoiceIdentityPage&)> spoil;
    } cases[] = {
        {"guest list unavailable", [](VoiceIdentityPage& t) { t.guestsDown = true; }},
        {"identity without protection", [](VoiceIdentityPage& t) { t.identity.clear_protection(); }},
        {"identity of another profile", [](VoiceIdentityPage& t) { t.identity.mutable_authority()->set_profile_id("p-2"); }},
        {"template of revision 0", [](VoiceIdentityPage& t) { t.templates.mutable_templates(1)->set_template_revision(0); }},
        {"template with a blank id", [](VoiceIdentityPage& t) { t.templates.mutable_templates(0)->set_template_id(" "); }},
        {"template without subject", [](VoiceIdentityPage& t) {
             // A subject that was never set counts as a bad reply, not as an owner.
             t.templates.mutable_templates(0)->set_subject(sp::VOICE_IDENTITY_SUBJECT_KIND_UNSPECIFIED);
         }},
        {"files before knowledge", [](VoiceIdentityPage& t) {
             // The kinds stay complete and unique; just their order is wrong.
             t.catalog.mutable_capabilities()->SwapElements(0, 1);
         }},
        {"a kind twice", [](VoiceIdentityPage& t) {
             *t.catalog.mutable_capabilities(1) = t.catalog.capabilities(0);
         }},
        {"deny and ask", [](VoiceIdentityPage& t) {
             // Index 1 held allow, so the entry now offers ask and deny. Deny is not accepted as
             // something a catalogue offers.
             t.catalog.mutable_capabilities(0)->set_allowed_decisions(1, llm::AGENT_PERMISSION_DECISION_DENY);
         }},
        {"ask, allow and allow", [](VoiceIdentityPage& t) {
             // The entry already has ask and allow, so a third value repeats one of them.
             t.catalog.mutable_capabilities(0)->add_allowed_decisions(llm::AGENT_PERMISSION_DECISION_ALLOW);
         }},
        {"available with a reason", [](VoiceIdentityPage& t) {
             // Entry 0 is available, and a reason for being unavailable contradicts that. The next
             // case is the reverse: entry 4 is unavailable and loses its reason.
             t.catalog.mutable_capabilities(0)->set_unavailable_reason(gs::GUEST_CAPABILITY_UNAVAILABLE_REASON_POLICY_DISABLED);
         }},
        {"unavailable without a reason", [](VoiceIdentityPage& t) {
             t.catalog.mutable_capabilities(4)->set_unavailable_reason(gs::GUEST_CAPABILITY_UNAVAILABLE_REASON_UNSPECIFIED);
         }},
        {"detail of another kind", [](VoiceIdentityPage& t) {
             // Entry 2 is the memory entry. In protobuf, calling mutable_plugin() is enough to
             // make the plugin detail present, even though nothing is written to it.
             t.catalog.mutable_capabilities(2)->mutable_plugin();
         }},
        {"catalogue digest of 31 bytes", [](VoiceIdentityPage& t) { t.catalog.set_catalog_sha256(std::string(31, 'x')); }},
        {"grant ids twice in a guest", [](VoiceIdentityPage& t) {
             *t.guestList.mutable_guests(0)->add_grants() = t.guestList.guests(0).grants(0);
         }},
        {"guest list of another generation", [](VoiceIdentityPage& t) {
             // The contents are good, but they are stamped with 8 while the scope is at 7, so they
             // belong to another generation.
             t.guestList.mutable_authority()->set_generation(8);
         }},
        {"guest without status", [](VoiceIdentityPage& t) {
             t.guestList.mutable_guests(0)->set_status(gs::GUEST_STATUS_UNSPECIFIED);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The replies are fixture members shared by all the cases. Without this reset each case
        // would also carry the faults of the ones before it.
        identity = test::goodIdentity();
        templates = test::goodTemplates();
        catalog = test::goodCatalog();
        guestList = test::goodGuests();
        guestsDown = false;
        c.spoil(*this);
        serve();
        // The first case builds the controller and the later ones reload the same one, so they
        // also show that a failed holder can load again. reload() is expected to return normally
        // and to tell of the failure through the state.
        if (!controller) {
            open();
        } else {
            testing::waitForTask(controller->reload());
        }
        const auto& state = controller->state();
        EXPECT_EQ(state.phase, Phase::failed);
        // Three of the four replies were good each time, yet none of their data may be kept.
        EXPECT_FALSE(state.identity || state.catalog);
        EXPECT_TRUE(state.templates.empty() && state.guests.empty());
        EXPECT_TRUE(state.error && !state.error->isEmpty());
    }
}

TEST_F(VoiceIdentityPage, GrantsOutsideTheCatalogueAreRefusedBeforeAnyCall)
{
    auto& page = open();
    // A copy, so the guest stays valid whatever happens to the state while the cases run.
    const auto guest = page.state().guests[0];
    // Each access differs from something the catalogue offers in one respect, and the decision is
    // allowed except in the first case, where deny itself is the reason for the refusal.
    const struct {
        const char* name;
        std::function<void(llm::AgentResourceAccess&)> access;
        llm::AgentPermissionDecision decision;
    } cases[] = {
        {"deny", [](auto& a) { a.mutable_memory()->set_operation(llm::AGENT_MEMORY_OPERATION_READ); },
            llm::AGENT_PERMISSION_DECISION_DENY},
        {"operation not offered", [](auto& a) { a.mutable_memory()->set_operation(llm::AGENT_MEMORY_OPERATION_WRITE); },
            llm::AGENT_PERMISSION_DECISION_ALLOW},
        {"knowledge base not named", [](auto& a) { a.mutable_knowledge()->set_operation(llm::AGENT_KNOWLEDGE_OPERATION_READ); },
            llm::AGENT_PERMISSION_DECISION_ASK},
        {"file with a configured root", [](auto& a) {
             // The operation and the scope are both offered for workspace files. The root id is
             // the part that the catalogue has no room for.
             a.mutable_file_system()->set_operation(llm::AGENT_FILE_SYSTEM_OPERATION_READ);
             a.mutable_file_system()->set_scope(llm::AGENT_FILE_SYSTEM_SCOPE_PROJECT_WORKSPACE);
             a.mutable_file_system()->set_configured_root_id("root-1");
         }, llm::AGENT_PERMISSION_DECISION_ALLOW},
        {"unavailable compute", [](auto& a) { a.mutable_compute()->set_operation(llm::AGENT_COMPUTE_OPERATION_LOCAL_INFERENCE); },
            llm::AGENT_PERMISSION_DECISION_ALLOW},
        {"another resource", [](auto& a) { a.mutable_network(); }, llm::AGENT_PERMISSION_DECISION_ALLOW},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        llm::AgentResourceAccess access;
        c.access(access);
        // The error type tells the two kinds of refusal apart: a grant that does not fit the
        // catalogue gives ArgumentError, while a change refused by the agent gives StateError.
        EXPECT_THROW(testing::waitForTask(page.putGrant(access, c.decision, guest)), ArgumentError);
        // The refusal comes before the change begins, so the phase does not move and the loaded
        // data remains usable.
        EXPECT_EQ(page.state().phase, Phase::ready);
    }
    // Counted after the loop, so it covers all the cases at once.
    EXPECT_EQ(agent.guests.PutGuestGrantRequests.size(), 0u);
}

TEST_F(VoiceIdentityPage, AKnowledgeGrantNeedsAnEntryThatAsksForAConcreteBase)
{
    // Has to happen before open(), which serves the catalogue. The catalogue remains valid and
    // loads; it is only the grant that it no longer supports.
    catalog.mutable_capabilities(0)->mutable_knowledge()->set_concrete_knowledge_base_id_required(false);
    auto& page = open();
    llm::AgentResourceAccess access;
    // Reading is offered and the base is named, so the entry's missing demand for a concrete base
    // is what causes the refusal.
    access.mutable_knowledge()->set_operation(llm::AGENT_KNOWLEDGE_OPERATION_READ);
    access.mutable_knowledge()->set_knowledge_base_id("kb-1");
    EXPECT_THROW(testing::waitForTask(page.putGrant(access, llm::AGENT_PERMISSION_DECISION_ALLOW, page.state().guests[0])),
        ArgumentError);
}

TEST_F(VoiceIdentityPage, AnAcceptedGrantSendsFreshIdsAndTheGuestRevisionThenReloads)
{
    auto& page = open();
    // A fallback and not a single pushed reply, since two grants follow.
    agent.guests.PutGuestGrantReplies.setFallback(UnaryReply<gs::GuestMutationResponse>::success(test::acceptedChange()));
    // Opening the page has already loaded the guests, so the reloads are counted from here.
    const std::size_t loadsBefore = agent.guests.ListGuestsRequests.size();
    llm::AgentResourceAccess access;
    access.mutable_knowledge()->set_operation(llm::AGENT_KNOWLEDGE_OPERATION_SEARCH);
    access.mutable_knowledge()->set_knowledge_base_id("kb-1");
    // The two grants ask for the same access and differ only in the decision. The guest is read
    // from the state again for the second, because a reload has taken place in between.
    testing::waitForTask(page.putGrant(access, llm::AGENT_PERMISSION_DECISION_ASK, page.state().guests[0]));
    testing::waitForTask(page.putGrant(access, llm::AGENT_PERMISSION_DECISION_ALLOW, page.state().guests[0]));
    const auto sent = agent.guests.PutGuestGrantRequests.all();
    ASSERT_EQ(sent.size(), 2u);
    // The revision that goodGuest() carries.
    EXPECT_EQ(sent[0].expected_guest_revision(), 6u);
    EXPECT_NE(sent[0].grant_id(), sent[1].grant_id());
    EXPECT_NE(sent[0].request_id(), sent[1].request_id());
    EXPECT_NE(sent[0].grant_id(), sent[0].request_id());
    // The grant id must be a random UUID that the page makes itself; putGrant() takes no id from
    // its caller.
    EXPECT_EQ(QUuid(QString::fromStdString(sent[0].grant_id())).version(), QUuid::Random);
    // One reload for each accepted grant.
    EXPECT_EQ(agent.guests.ListGuestsRequests.size(), loadsBefore + 2);
    EXPECT_EQ(page.state().phase, Phase::ready);
}

TEST_F(VoiceIdentityPage, AChangeAskedForWhileAnotherRunsIsDropped)
{
    auto& page = open();
    // Holds back the reply to the first change, which keeps the page in the mutating phase for as
    // long as the test needs.
    auto gate = std::make_shared<test::ReplyGate>();
    agent.guests.CreateGuestReplies.push(UnaryReply<gs::GuestMutationResponse>::success(test::acceptedChange(), gate));
    auto first = page.createGuest(QStringLiteral(" Ada "), QStringLiteral(" friend "));
    // Once the agent has the request, the change is certain to be under way, and what follows
    // really competes with it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return agent.guests.CreateGuestRequests.size() == 1; }));
    EXPECT_EQ(page.state().phase, Phase::mutating);
    // Both calls finish normally while the gate is still closed, so they are dropped at once and
    // not queued behind the first change.
    testing::waitForTask(page.createGuest(QStringLiteral("Bo"), {}));
    testing::waitForTask(page.revokeGuest(page.state().guests[0]));
    // An enrollment has to give its caller an operation, and there is none to give here, so it
    // throws where the other changes end quietly.
    EXPECT_THROW(testing::waitForTask(page.beginEnrollment({}, QStringLiteral("1"), QStringLiteral("ms"),
                     sp::VOICE_IDENTITY_SUBJECT_KIND_OWNER)),
        StateError);
    // Must come before the wait below: the first change cannot finish until its reply is let
    // through.
    gate->open();
    testing::waitForTask(std::move(first));
    EXPECT_EQ(agent.guests.CreateGuestRequests.size(), 1u);
    EXPECT_EQ(agent.guests.RevokeGuestRequests.size(), 0u);
    // The page trims the name and the remark. The gateway does not do it, as its own test shows.
    EXPECT_EQ(agent.guests.CreateGuestRequests.last()->display_name(), "Ada");
    EXPECT_EQ(agent.guests.CreateGuestRequests.last()->remark(), "friend");
    EXPECT_EQ(page.state().phase, Phase::ready);
}

TEST_F(VoiceIdentityPage, ARefusedChangeReloadsKeepsItsMessageAndThrows)
{
    auto& page = open();
    // Each reply starts as an accepted change and loses one of the conditions for it. The lambdas
    // are called on the spot to build the value.
    const struct {
        const char* name;
        gs::GuestMutationResponse reply;
    } cases[] = {
        {"success false", [] { auto r = test::acceptedChange(); r.set_success(false); return r; }()},
        {"error beside success", [] { auto r = test::acceptedChange(); r.mutable_error()->set_message("x"); return r; }()},
        {"success without guest", [] { auto r = test::acceptedChange(); r.clear_guest(); return r; }()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // One reply is pushed for each case and used up by the single update that follows.
        agent.guests.UpdateGuestReplies.push(UnaryReply<gs::GuestMutationResponse>::success(c.reply));
        EXPECT_THROW(testing::waitForTask(page.updateGuest(QStringLiteral("Mina"), {}, page.state().guests[0])),
            StateError);
        const auto& state = page.state();
        // The reload after the refusal succeeds, which makes the phase ready again, but it must
        // not wipe out the message about the refusal.
        EXPECT_EQ(state.phase, Phase::ready);
        EXPECT_TRUE(state.identity.has_value());
        EXPECT_TRUE(state.error && !state.error->isEmpty());
    }
}

TEST_F(VoiceIdentityPage, AProtectionReplyThatDidNotMoveItsRevisionFails)
{
    auto& page = open();
    // Starts from the protection that was loaded, at revision 5. Only the switch is changed, so
    // the reply claims the new setting without a new revision.
    sp::VoiceIdentityProtectionState same = identity.protection();
    same.set_enabled(true);
    agent.voiceIdentity.UpdateVoiceIdentityProtectionReplies.push(
        UnaryReply<sp::VoiceIdentityProtectionState>::success(same));
    const std::size_t loadsBefore = agent.voiceIdentity.InspectVoiceIdentityRequests.size();
    EXPECT_THROW(testing::waitForTask(page.setProtection(true)), StateError);
    EXPECT_EQ(agent.voiceIdentity.UpdateVoiceIdentityProtectionRequests.last()->expected_revision(), 5u);
    // The failed change still causes one reload, so the page shows what the agent really holds.
    EXPECT_EQ(agent.voiceIdentity.InspectVoiceIdentityRequests.size(), loadsBefore + 1);
    EXPECT_TRUE(page.state().error.has_value());

    // One step past the expected 5 and therefore accepted. The reload in between served revision 5
    // again, so both attempts start from the same state.
    same.set_revision(6);
    agent.voiceIdentity.UpdateVoiceIdentityProtectionReplies.push(
        UnaryReply<sp::VoiceIdentityProtectionState>::success(same));
    testing::waitForTask(page.setProtection(true));
    // An accepted change also clears the error left by the refused one.
    EXPECT_FALSE(page.state().error.has_value());
}

TEST_F(VoiceIdentityPage, ClearingWithoutAnIdentityRevisionSendsNothing)
{
    // A revision of 0 does not spoil the load, but it leaves no revision to clear against.
    // clearTemplates() then ends without throwing and without a request.
    identity.set_identity_revision(0);
    auto& page = open();
    testing::waitForTask(page.clearTemplates());
    EXPECT_EQ(agent.voiceIdentity.ClearVoiceIdentityRequests.size(), 0u);
}

TEST_F(VoiceIdentityPage, AnEnrollmentOperationMustEchoTheSession)
{
    auto& page = open();
    // The reply repeats the session id, the session generation and the subject of the request made
    // below, and it carries the authority of the scope.
    sp::VoiceIdentityEnrollmentOperation operation;
    test::ownAuthority(operation);
    operation.set_operation_id("op-1");
    operation.set_media_session_id("ms-1");
    operation.set_media_session_generation("3");
    operation.set_subject(sp::VOICE_IDENTITY_SUBJECT_KIND_GUEST);
    agent.voiceIdentity.BeginVoiceIdentityEnrollmentReplies.push(
        UnaryReply<sp::VoiceIdentityEnrollmentOperation>::success(operation));
    auto other = operation;
    // The request asks for generation "3". This reply names the same session id but generation
    // "4", so it belongs to another run of the session.
    other.set_media_session_generation("4");
    agent.voiceIdentity.BeginVoiceIdentityEnrollmentReplies.push(
        UnaryReply<sp::VoiceIdentityEnrollmentOperation>::success(other));
    // The replies are used in the order they were pushed: this call gets the matching one, and the
    // same call repeated below gets the other.
    const auto accepted = testing::waitForTask(page.beginEnrollment(QStringLiteral("g-1"), QStringLiteral("3"),
        QStringLiteral("ms-1"), sp::VOICE_IDENTITY_SUBJECT_KIND_GUEST));
    EXPECT_EQ(accepted.operation_id(), "op-1");
    EXPECT_THROW(testing::waitForTask(page.beginEnrollment(QStringLiteral("g-1"), QStringLiteral("3"),
                     QStringLiteral("ms-1"), sp::VOICE_IDENTITY_SUBJECT_KIND_GUEST)),
        StateError);
}

// The request id and the model id are fixed, and the model is the one goodIdentity() names. Only
// the stage and the byte counts vary between events.
sp::VoiceIdentityModelDownloadProgress progress(sp::VoiceIdentityModelDownloadStage stage, quint64 done, quint64 total)
{
    sp::VoiceIdentityModelDownloadProgress event;
    event.set_request_id("r");
    event.set_model_id("speaker-embed-small");
    event.set_stage(stage);
    event.set_downloaded_bytes(done);
    event.set_total_bytes(total);
    return event;
}

TEST_F(VoiceIdentityPage, ADownloadShowsItsProgressAndReloadsWhenComplete)
{
    auto& page = open();
    // A download that goes well: 10 of 100 bytes, then all 100 with the completed stage, after
    // which the stream ends.
    agent.voiceIdentity.DownloadVoiceIdentityModelScripts.push(test::StreamScript<sp::VoiceIdentityModelDownloadProgress>()
            .message(progress(sp::VOICE_IDENTITY_MODEL_DOWNLOAD_STAGE_DOWNLOADING, 10, 100))
            .message(progress(sp::VOICE_IDENTITY_MODEL_DOWNLOAD_STAGE_COMPLETED, 100, 100)));
    const std::size_t loadsBefore = agent.voiceIdentity.InspectVoiceIdentityRequests.size();
    testing::waitForTask(page.downloadModel());
    // Completion leads to one reload, which is how the page learns the new state of the model.
    EXPECT_EQ(agent.voiceIdentity.InspectVoiceIdentityRequests.size(), loadsBefore + 1);
    EXPECT_EQ(page.state().phase, Phase::ready);
    // The progress belongs to a running download and must be gone once it is over.
    EXPECT_FALSE(page.state().download.has_value());
}

TEST_F(VoiceIdentityPage, ABadDownloadEventOrAnEarlyEndFailsTheDownload)
{
    auto& page = open();
    using Script = test::StreamScript<sp::VoiceIdentityModelDownloadProgress>;
    // The first script falls from 50 to 40 bytes, the second has 5 bytes of a total of 0, the
    // third reports the failed stage, and the last ends at 1 of 9 bytes without a completed event.
    // stayOpen() keeps the first two streams from ending, so the failure there has to come from
    // the event itself.
    const struct {
        const char* name;
        Script script;
    } cases[] = {
        {"bytes go back", Script()
                .message(progress(sp::VOICE_IDENTITY_MODEL_DOWNLOAD_STAGE_DOWNLOADING, 50, 100))
                .message(progress(sp::VOICE_IDENTITY_MODEL_DOWNLOAD_STAGE_DOWNLOADING, 40, 100))
                .stayOpen()},
        {"bytes without a total", Script().message(progress(sp::VOICE_IDENTITY_MODEL_DOWNLOAD_STAGE_DOWNLOADING, 5, 0))
                .stayOpen()},
        {"failed stage", Script().message(progress(sp::VOICE_IDENTITY_MODEL_DOWNLOAD_STAGE_FAILED, 0, 0))},
        {"ends early", Script().message(progress(sp::VOICE_IDENTITY_MODEL_DOWNLOAD_STAGE_DOWNLOADING, 1, 9))},
    };
    // All the cases use one page, so each after the first also shows that a failed download does
    // not prevent another attempt.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        agent.voiceIdentity.DownloadVoiceIdentityModelScripts.push(c.script);
        // The cases fail in different ways, and the test leaves the type of the error open.
        EXPECT_ANY_THROW(testing::waitForTask(page.downloadModel()));
        EXPECT_EQ(page.state().phase, Phase::failed);
        EXPECT_TRUE(page.state().error.has_value());
        // A failed download keeps the loaded data, unlike a failed load, which drops all of it.
        EXPECT_TRUE(page.state().identity.has_value());
    }
}

} // namespace
} // namespace tolvane
