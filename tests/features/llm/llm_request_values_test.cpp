// Values the app builds for the agent facade outside runs: PDF pages, pairing requests, MCP server
// changes and project settings.

#include "features/llm/data/goals/goal_requests.h"
#include "features/llm/data/common/llm_request_error.h"
#include "features/llm/data/mcp/mcp_authentication_url.h"
#include "features/llm/data/mcp/mcp_server_update.h"
#include "features/llm/data/chat/pdf_page_list.h"
#include "features/llm/data/projects/project_settings_values.h"
#include "features/llm/data/providers/provider_credential_requirement.h"
#include "features/llm/data/remote/remote_device_labels.h"
#include "features/llm/data/remote/remote_pairing_request.h"
#include "features/llm/data/skills/skill_secret_form.h"
#include "features/llm/data/threads/thread_update_requests.h"

#include "brivanta/facade/llm/remote_control.pb.h"
#include "brivanta/facade/llm/runs.pb.h"

#include <gtest/gtest.h>

#include <set>

namespace tolvane {
namespace {

// Feeds raw input, as a user or a server would supply it, to the parsers, builders and forms of
// the agent features and inspects the values or messages that come out. Nothing here opens a
// channel, so each test is a plain call and a comparison. Input that cannot be sent is mostly
// expected to throw LlmRequestError while the message is being built. Two of the types keep state
// between calls, the pairing requests and the skill secret form, so the order of calls in their
// tests is part of what is checked.
TEST(PdfPageList, ReadsPageNumbersAndRefusesAnythingElse)
{
    // Spaces around a number are dropped and the empty entry between the two commas is skipped,
    // which leaves 1, 3 and 10.
    EXPECT_EQ(PdfPageList::parse("1, 3,,10 "), (std::vector<std::uint32_t>{1, 3, 10}));
    // Blank text means no pages were named; it is not an error.
    EXPECT_TRUE(PdfPageList::parse("  ").empty());
    // One bad entry refuses the whole text, as "1, x" shows. Page numbers start at 1, and a range
    // such as "3-4" is not expanded.
    for (const char* bad : {"1, x", "0", "-2", "1.5", "3-4"})
        EXPECT_THROW(PdfPageList::parse(bad), LlmRequestError) << bad;
    EXPECT_EQ(PdfPageList::format({1, 3}), "1, 3");
}

TEST(RemotePairing, CodesUseTheBase32AlphabetOnly)
{
    // Base32 leaves out 0, 1, 8 and 9.
    const std::set<char> allowed = {'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'I', 'J', 'K', 'L', 'M',
        'N', 'O', 'P', 'Q', 'R', 'S', 'T', 'U', 'V', 'W', 'X', 'Y', 'Z', '2', '3', '4', '5', '6', '7'};
    // Many codes are drawn because a single one could miss a wrong character by chance: 200 codes
    // of 10 give 2000 characters to check.
    for (int i = 0; i < 200; ++i) {
        const auto code = RemotePairingRequests::newPairingCode();
        ASSERT_EQ(code.size(), 10u);
        for (char c : code)
            EXPECT_TRUE(allowed.count(c)) << code;
    }
}

// The object remembers the request it handed out until succeeded() is called. A second attempt
// with the same arguments therefore repeats both the request id and the code, and does not start
// another pairing.
TEST(RemotePairing, ARetryRepeatsTheFailedPairing)
{
    RemotePairingRequests pairings;
    const auto first = pairings.next("p", "t", "r");
    // Zero is also what an unset field reads as, so no lifetime of the app's own choosing goes
    // out.
    EXPECT_EQ(first.lifetime_seconds(), 0);
    const auto retry = pairings.next("p", "t", "r");
    EXPECT_EQ(retry.request_id(), first.request_id());
    EXPECT_EQ(retry.pairing_code(), first.pairing_code());
    // Ends the remembered pairing, so the same arguments now give a new request id.
    pairings.succeeded();
    const auto fresh = pairings.next("p", "t", "r");
    EXPECT_NE(fresh.request_id(), first.request_id());
    // A blank third argument is refused even while an earlier pairing is still remembered.
    EXPECT_THROW(pairings.next("p", "t", " "), LlmRequestError);
}

// The stored record that the update tests compare their forms with.
llm::MCPServer server()
{
    llm::MCPServer s;
    s.set_server_id("srv");
    s.set_name("files");
    s.set_transport_type("stdio");
    s.set_endpoint("npx");
    s.add_args("-y");
    s.add_args("pkg");
    s.set_is_enabled(true);
    return s;
}

// The arguments text is fixed and not read from s, so it agrees only with a server whose arguments
// are "-y" and "pkg". The double space makes the comparison depend on splitting that ignores empty
// pieces.
McpServerForm formOf(const llm::MCPServer& s)
{
    return {QString::fromStdString(s.name()), QString::fromStdString(s.transport_type()),
        QString::fromStdString(s.endpoint()), {}, QStringLiteral("-y  pkg")};
}

TEST(McpServerUpdate, SendsOnlyWhatChanged)
{
    // An untouched form gives no update at all, so the caller has nothing to send.
    EXPECT_FALSE(McpServerUpdate::fromForm(server(), formOf(server())).has_value());

    auto renamed = formOf(server());
    renamed.name = QStringLiteral(" docs ");
    const auto rename = McpServerUpdate::fromForm(server(), renamed);
    ASSERT_TRUE(rename.has_value());
    EXPECT_EQ(rename->server_id(), "srv");
    EXPECT_EQ(rename->name(), "docs");
    EXPECT_FALSE(rename->has_endpoint());
    // A repeated field has no presence: an empty list looks the same whether the arguments are
    // unchanged or removed. The separate clear flag tells the two apart, so it must stay off here.
    EXPECT_EQ(rename->args_size(), 0);
    EXPECT_FALSE(rename->should_clear_args());

    // A typed key is a change by itself, even with the other form values as stored, and it is
    // trimmed.
    auto keyed = formOf(server());
    keyed.apiKey = QStringLiteral(" k ");
    EXPECT_EQ(McpServerUpdate::fromForm(server(), keyed)->api_key(), "k");
}

TEST(McpServerUpdate, EmptyingTheArgumentsClearsThemAndIsChecked)
{
    auto emptied = formOf(server());
    // Text of spaces alone counts as no arguments. The stored server has two, so this is a change,
    // and it travels as the clear flag.
    emptied.arguments = QStringLiteral("   ");
    const auto update = McpServerUpdate::fromForm(server(), emptied);
    ASSERT_TRUE(update.has_value());
    EXPECT_TRUE(update->should_clear_args());
    // isApplied holds the update against a server record: while the old arguments are still there
    // the change has not taken effect.
    EXPECT_FALSE(McpServerUpdate::isApplied(*update, server()));
    auto cleared = server();
    cleared.clear_args();
    EXPECT_TRUE(McpServerUpdate::isApplied(*update, cleared));

    // Turning a server off sends the value false, so the field needs presence; otherwise it would
    // look as if it had not been mentioned.
    const auto off = McpServerUpdate::enable(server(), false);
    EXPECT_TRUE(off.has_is_enabled());
    // Compares the whole message, so no other field may be set. 0x12 is field 2 with a length,
    // followed by 3 and "srv"; 0x50 is field 10 as a varint, followed by 0 for false. The length 7
    // is passed because the text would otherwise end before the zero byte.
    EXPECT_EQ(off.SerializeAsString(), std::string("\x12\x03srv\x50\x00", 7));
}

TEST(ProjectSettingsValues, ZeroTemperatureAndTopPAreValuesAndAZeroTokenLimitIsUnset)
{
    // Each default that is checked differs from zero, so a zero read back can only have come from
    // the message.
    const ProjectSettingsValues defaults{0.7F, 4096, 1.0F, 0.0F, 30};
    llm::ProjectSettings received;
    // The zeros are set explicitly. For temperature and topP a received 0 is kept, while a token
    // limit of 0 falls back to the default 4096. The memory lifetime is never set here and takes
    // its default of 30.
    received.set_temperature(0);
    received.set_top_p(0);
    received.set_max_tokens(0);
    const auto read = ProjectSettingsValues::read(&received, defaults);
    EXPECT_EQ(read.temperature, 0.0F);
    EXPECT_EQ(read.topP, 0.0F);
    EXPECT_EQ(read.maxTokens, 4096);
    EXPECT_EQ(read.candidateMemoryTtlDays, 30u);
    // Without a message, the defaults stand in for the settings.
    EXPECT_EQ(ProjectSettingsValues::read(nullptr, defaults).temperature, 0.7F);

    // A temperature of 0, one token and 365 days are still accepted. The two lines after it go
    // outside: a temperature of 2.5, and a lifetime of 0 days.
    EXPECT_NO_THROW(ProjectSettingsValues({0.0F, 1, 0.0F, -2.0F, 365}).toMessage());
    EXPECT_THROW(ProjectSettingsValues({2.5F, 1, 0.0F, 0.0F, 1}).toMessage(), LlmRequestError);
    EXPECT_THROW(ProjectSettingsValues({1.0F, 1, 0.0F, 0.0F, 0}).toMessage(), LlmRequestError);
}

} // namespace
} // namespace tolvane

namespace tolvane {
namespace {

TEST(McpAuthenticationUrl, OnlyWebAddressesAreOffered)
{
    llm::MCPElicitationContext context;
    context.set_mode(llm::MCP_ELICITATION_MODE_URL_AUTHENTICATION);
    const struct {
        const char* address;
        bool offered;
    } cases[] = {{"https://auth.example.com/login?x=1", true}, {"HTTP://example.com", true},
        {"file:///etc/passwd", false}, {"javascript:alert(1)", false}, {"ssh://host", false},
        {"https://", false}, {"not a url", false}};
    for (const auto& c : cases) {
        context.set_authentication_url(c.address);
        EXPECT_EQ(mcpAuthenticationUrl(context).has_value(), c.offered) << c.address;
    }
    // A good address is set before the mode changes, so the mode alone explains why nothing is
    // offered.
    context.set_authentication_url("https://example.com");
    context.set_mode(llm::MCP_ELICITATION_MODE_FORM);
    EXPECT_FALSE(mcpAuthenticationUrl(context).has_value());
}

} // namespace
} // namespace tolvane

namespace tolvane {
namespace {

TEST(ThreadUpdateRequests, SendExactlyOneValidChange)
{
    // Both the thread id and the title are trimmed before they go out.
    const auto rename = ThreadUpdateRequests::rename(" t1 ", 4, QStringLiteral("  Plan  "));
    EXPECT_EQ(rename.thread_id(), "t1");
    EXPECT_EQ(rename.title(), "Plan");
    EXPECT_EQ(rename.expected_version(), 4);
    // 36 characters is the length of a UUID in text form: 32 hex digits and 4 hyphens.
    EXPECT_EQ(rename.request_id().size(), 36u);
    // The status must stay at its zero value, or the rename would carry a second change.
    EXPECT_EQ(rename.status(), llm::ThreadStatus{});
    // Each build makes a new request id, even for the same thread and version.
    EXPECT_NE(ThreadUpdateRequests::rename("t1", 4, QStringLiteral("x")).request_id(), rename.request_id());

    EXPECT_THROW(ThreadUpdateRequests::rename("t1", 4, QStringLiteral("  ")), LlmRequestError);
    EXPECT_THROW(ThreadUpdateRequests::rename(" ", 4, QStringLiteral("x")), LlmRequestError);
    // The zero enum value means nothing was chosen, so it is refused and not sent as a change.
    EXPECT_THROW(ThreadUpdateRequests::memoryMode("t1", 4, llm::THREAD_MEMORY_MODE_UNSPECIFIED),
        LlmRequestError);
    EXPECT_THROW(ThreadUpdateRequests::toolApprovalPolicy("t1", 4,
                     llm::THREAD_TOOL_APPROVAL_POLICY_UNSPECIFIED), LlmRequestError);
    llm::AgentPermissionProfileRef none;
    none.set_built_in(llm::AGENT_BUILT_IN_PERMISSION_PROFILE_UNSPECIFIED);
    EXPECT_THROW(ThreadUpdateRequests::permissionProfile("t1", 4, none), LlmRequestError);
    // The same reference now names a real profile, which shows that the throw above came from the
    // unspecified value.
    none.set_built_in(llm::AGENT_BUILT_IN_PERMISSION_PROFILE_AUTONOMOUS);
    EXPECT_TRUE(ThreadUpdateRequests::permissionProfile("t1", 4, none).has_permission_profile());
}

TEST(SkillSecretForm, SubmitsOnlyWithEveryRequiredValueAndForgetsThem)
{
    llm::RunSkillSecretRequirement required;
    required.set_skill_id("s");
    required.set_dependency_id("d");
    // The digest is raw bytes, so its length is given explicitly. The label prints each byte as
    // two hex digits: 0x01 and 0xab become "01ab".
    required.set_consumer_sha256(std::string("\x01\xab", 2));
    // The copy differs only in its dependency id and in being optional.
    auto optional = required;
    optional.set_dependency_id("o");
    optional.set_optional(true);
    SkillSecretForm form({required, optional});

    EXPECT_EQ(SkillSecretForm::digestLabel(required), QStringLiteral("SHA-256: 01ab"));
    EXPECT_FALSE(form.canSubmit());
    // Index 0 is the required entry, following the order given to the constructor. The optional
    // one stays empty and does not hold up submitting.
    form.setValue(0, "token");
    EXPECT_TRUE(form.canSubmit());
    // Only entries with a value are returned, so the empty optional one is missing. Taking them
    // also empties the form, which is why it cannot be submitted a second time.
    const auto inputs = form.takeInputs();
    ASSERT_EQ(inputs.size(), 1u);
    EXPECT_EQ(inputs[0].dependency_id(), "d");
    EXPECT_EQ(inputs[0].consumer_sha256(), required.consumer_sha256());
    EXPECT_EQ(inputs[0].value(), "token");
    EXPECT_FALSE(form.canSubmit());
}

} // namespace
} // namespace tolvane

namespace tolvane {
namespace {

// An update sends the complete definition, with the goal's version as the one it expects to
// replace. Values the definition leaves open are filled in: the deadline from the goal, the
// permission profile with the standard one.
TEST(GoalRequests, AnUpdateCarriesTheWholeDefinition)
{
    llm::Goal goal;
    goal.set_goal_id("g1");
    goal.set_version(7);
    goal.mutable_deadline_at()->set_seconds(100);
    GoalDefinition definition;
    definition.objective = QStringLiteral("  Ship it ");
    llm::GoalCriterion kept;
    kept.set_criterion_id("c1");
    kept.set_description("  tests pass ");
    // Any nonzero status will do; it makes visible that the status is reset to zero in the
    // request.
    kept.set_status(static_cast<llm::GoalCriterionStatus>(1));
    kept.set_evidence_summary("evaluation, not definition");
    llm::GoalCriterion blank;
    blank.set_description("   ");
    // The blank criterion is dropped, which leaves one in the request. The kept one goes out with
    // its description trimmed and without its status and evidence, as those belong to the
    // evaluation.
    definition.criteria = {kept, blank};

    const auto request = GoalRequests::update(goal, definition);
    EXPECT_EQ(request.expected_version(), 7);
    EXPECT_EQ(request.objective(), "Ship it");
    ASSERT_EQ(request.completion_criteria_size(), 1);
    EXPECT_EQ(request.completion_criteria(0).description(), "tests pass");
    EXPECT_EQ(request.completion_criteria(0).evidence_summary(), "");
    EXPECT_EQ(request.completion_criteria(0).status(), llm::GoalCriterionStatus{});
    EXPECT_EQ(request.deadline_at().seconds(), 100);
    EXPECT_EQ(request.permission_profile().built_in(), llm::AGENT_BUILT_IN_PERMISSION_PROFILE_STANDARD);
    EXPECT_EQ(request.revision_source(), llm::GOAL_REVISION_SOURCE_USER);
    EXPECT_EQ(request.revision_reason(), "Goal definition updated by the user.");

    // With no deadline in the goal or in the definition, the field is left unset and not sent as
    // time zero.
    goal.clear_deadline_at();
    EXPECT_FALSE(GoalRequests::update(goal, definition).has_deadline_at());
    EXPECT_FALSE(GoalRequests::create("p", definition).has_deadline_at());
}

TEST(ProviderPresets, TheCredentialRequirementOfAPreset)
{
    using R = llm::ProviderCredentialRequirement;
    // A stated requirement wins over the other two columns. If it is unspecified, or a number the
    // enum does not know such as 9, a preset that requires an API key gives REQUIRED. Without that
    // flag a custom OpenAI backend gives OPTIONAL, and the plain OpenAI backend in the table stays
    // UNSPECIFIED.
    const struct {
        R stated;
        bool requiresApiKey;
        llm::ProviderBackendType backend;
        R resolved;
    } cases[] = {
        {llm::PROVIDER_CREDENTIAL_REQUIREMENT_NONE, true, llm::PROVIDER_BACKEND_OPENAI, llm::PROVIDER_CREDENTIAL_REQUIREMENT_NONE},
        {llm::PROVIDER_CREDENTIAL_REQUIREMENT_OPTIONAL, true, llm::PROVIDER_BACKEND_OPENAI, llm::PROVIDER_CREDENTIAL_REQUIREMENT_OPTIONAL},
        {llm::PROVIDER_CREDENTIAL_REQUIREMENT_REQUIRED, false, llm::PROVIDER_BACKEND_OLLAMA, llm::PROVIDER_CREDENTIAL_REQUIREMENT_REQUIRED},
        {llm::PROVIDER_CREDENTIAL_REQUIREMENT_UNSPECIFIED, true, llm::PROVIDER_BACKEND_OPENAI, llm::PROVIDER_CREDENTIAL_REQUIREMENT_REQUIRED},
        {llm::PROVIDER_CREDENTIAL_REQUIREMENT_UNSPECIFIED, true, llm::PROVIDER_BACKEND_CUSTOM_OPENAI, llm::PROVIDER_CREDENTIAL_REQUIREMENT_REQUIRED},
        {llm::PROVIDER_CREDENTIAL_REQUIREMENT_UNSPECIFIED, false, llm::PROVIDER_BACKEND_CUSTOM_OPENAI, llm::PROVIDER_CREDENTIAL_REQUIREMENT_OPTIONAL},
        {llm::PROVIDER_CREDENTIAL_REQUIREMENT_UNSPECIFIED, false, llm::PROVIDER_BACKEND_OPENAI, llm::PROVIDER_CREDENTIAL_REQUIREMENT_UNSPECIFIED},
        {static_cast<R>(9), true, llm::PROVIDER_BACKEND_OPENAI, llm::PROVIDER_CREDENTIAL_REQUIREMENT_REQUIRED},
    };
    for (const auto& c : cases) {
        llm::ProviderPreset preset;
        preset.set_credential_requirement(c.stated);
        preset.set_requires_api_key(c.requiresApiKey);
        preset.set_backend_type(c.backend);
        EXPECT_EQ(resolveCredentialRequirement(preset), c.resolved)
            << c.stated << " " << c.requiresApiKey << " " << c.backend;
    }
}

TEST(GoalRequests, AUsersDeadlineGoesOutInWholeMilliseconds)
{
    GoalDefinition definition;
    definition.objective = QStringLiteral("Ship it");
    google::protobuf::Timestamp deadline;
    deadline.set_seconds(1'700'000'000);
    // 123,456,789 ns is 123 ms and a remainder. The remainder is dropped, so 123,000,000 ns goes
    // out.
    deadline.set_nanos(123'456'789);
    definition.deadline = deadline;
    // The goal has no deadline of its own, so the one in the update can only come from the
    // definition.
    llm::Goal goal;
    goal.set_goal_id("g1");
    // The braces copy both timestamps into a list. That is needed because the requests they are
    // read from are gone before the loop body runs.
    for (const auto& sent : {GoalRequests::create("p", definition).deadline_at(),
                             GoalRequests::update(goal, definition).deadline_at()}) {
        EXPECT_EQ(sent.seconds(), 1'700'000'000);
        EXPECT_EQ(sent.nanos(), 123'000'000);
    }
}

} // namespace
} // namespace tolvane

namespace tolvane {
namespace {

TEST(RemoteDeviceLabels, UnknownNumbersFallBack)
{
    EXPECT_EQ(remoteDevicePlatformKey(llm::REMOTE_DEVICE_PLATFORM_WEB), "web");
    // Protobuf enums can arrive with numbers this build does not know, so the key needs a fallback
    // for them.
    EXPECT_EQ(remoteDevicePlatformKey(static_cast<llm::RemoteDevicePlatform>(42)), "unknown");
    EXPECT_EQ(remoteDevicePlatformKey(llm::REMOTE_DEVICE_PLATFORM_UNSPECIFIED), "unknown");
    // An unset session state has a meaning of its own, never connected, unlike an unset platform,
    // which is merely unknown.
    EXPECT_EQ(remoteSessionPresenceKey(llm::REMOTE_SESSION_STATE_UNSPECIFIED), "never_connected");
    EXPECT_EQ(remoteSessionPresenceKey(llm::REMOTE_SESSION_STATE_EXPIRED), "expired");
    llm::RemoteDevice device;
    device.set_latest_session_state(llm::REMOTE_SESSION_STATE_DISCONNECTED);
    EXPECT_FALSE(isRemoteDeviceActive(device));
    device.set_latest_session_state(llm::REMOTE_SESSION_STATE_ONLINE);
    EXPECT_TRUE(isRemoteDeviceActive(device));
}

} // namespace
} // namespace tolvane
