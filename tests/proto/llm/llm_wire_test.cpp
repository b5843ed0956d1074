// Golden bytes for a sample of the agent facade's messages: tags, zigzag integers, packing,
// oneof members and explicit presence must match what the node agent speaks.

#include "brivanta/facade/llm/chat.pb.h"
#include "brivanta/facade/llm/connectors.pb.h"
#include "brivanta/facade/llm/features.pb.h"
#include "brivanta/facade/llm/goals.pb.h"
#include "brivanta/facade/llm/hooks.pb.h"
#include "brivanta/facade/llm/inbox.pb.h"
#include "brivanta/facade/llm/native_audio.pb.h"
#include "brivanta/facade/llm/permissions.pb.h"
#include "brivanta/facade/llm/plan_graph.pb.h"
#include "brivanta/facade/llm/projects.pb.h"
#include "brivanta/facade/llm/provider_catalog.pb.h"
#include "brivanta/facade/llm/providers_models.pb.h"
#include "brivanta/facade/llm/reference_files.pb.h"
#include "brivanta/facade/llm/remote_control.pb.h"
#include "brivanta/facade/llm/runs.pb.h"
#include "brivanta/facade/llm/skills.pb.h"
#include "brivanta/facade/llm/threads.pb.h"
#include "brivanta/facade/llm/tools.pb.h"

#include <google/protobuf/util/json_util.h>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

namespace llm = brivanta::facade::llm;
namespace pb = google::protobuf;

// Writes two lowercase digits per byte, high nibble first. The loop variable must stay unsigned
// char: where char is signed, a byte such as a2 would be negative and c >> 4 would index before
// the digit table.
std::string hex(const std::string& bytes)
{
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (unsigned char c : bytes) {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

// One row of the table. build makes a fresh message on each call, and bytes is the expected
// encoding in lowercase hex. Spaces in bytes are allowed, since the test strips them; splitting
// the literal merely sets the fields apart for the reader.
struct WireCase {
    const char* name;
    std::function<std::unique_ptr<pb::Message>()> build;
    const char* bytes;
};

// Fills a new M and hands it back as the base type, so that one table can hold many message types.
// M can't be deduced from a lambda, so every caller names it, and that also fixes what auto& m
// means inside the lambda.
template <class M>
std::unique_ptr<pb::Message> make(const std::function<void(M&)>& fill)
{
    auto message = std::make_unique<M>();
    fill(*message);
    return message;
}

// Each field starts with a tag, the field number shifted left by 3 plus the wire type: 0 for a
// varint, 2 for length-delimited data, 5 for four fixed bytes. In the first row 12 is field 2 with
// wire type 2, 01 is the length and 72 is "r"; 32 is then field 6, holding the 4 bytes 08011001.
const WireCase kCases[] = {
    {"typed start: request id under 2, input context under 6", [] {
         return make<llm::StartRunRequest>([](auto& m) {
             m.set_request_id("r");
             m.mutable_input_context()->set_origin(llm::RUN_INPUT_ORIGIN_TEXT);
             m.mutable_input_context()->set_output_policy(llm::RUN_OUTPUT_POLICY_TEXT_ONLY); }); },
        "120172" "320408011001"},
    {"an upload frame keeps only the chunk set last", [] {
         return make<llm::UploadRunAttachmentRequest>([](auto& m) {
             m.mutable_metadata()->set_name("n");
             // Setting the chunk clears the metadata, because both belong to one oneof. Only field
             // 2 is left: 12, length 02, then 61 62 for "ab".
             m.set_chunk("ab"); }); }, "12026162"},
    {"voice binding replaced by the native audio binding", [] {
         return make<llm::RunInputContext>([](auto& m) {
             m.mutable_voice()->set_input_turn_id("t");
             // Touching the mutable accessor is enough to select this member and drop the voice
             // binding. An empty submessage is still written, as tag 22 (field 4) with length 0.
             m.mutable_native_audio(); }); }, "2200"},
    {"tool argument integer -1 is zigzag 1", [] {
         // Zigzag maps 0, -1, 1, -2 to 0, 1, 2, 3, so -1 takes a single byte after tag 10. As a
         // plain int64 it would take ten bytes.
         return make<llm::RunToolArgumentValue>([](auto& m) { m.set_integer_value(-1); }); },
        "1001"},
    {"tool argument integer 1 is zigzag 2", [] {
         return make<llm::RunToolArgumentValue>([](auto& m) { m.set_integer_value(1); }); },
        "1002"},
    {"the null case is a member like any other", [] {
         return make<llm::RunToolArgumentValue>([](auto& m) {
             m.set_string_value("x");
             // Replaces the string set just before. 28 is field 5 as a varint, so nothing of "x"
             // may appear in the output.
             m.set_null_value(true); }); }, "2801"},
    {"reference file identity under 7 beside the name under 3", [] {
         return make<llm::ReferenceFile>([](auto& m) {
             m.mutable_local();
             // Takes the place of the local member, which is why just one empty identity, 3a00, is
             // expected. The name comes first in the bytes although it is set last, because fields
             // are written in order of their numbers.
             m.mutable_lan_shared();
             m.set_file_name("f"); }); }, "1a0166" "3a00"},
    {"risk reasons are packed", [] {
         return make<llm::RunToolApprovalDetails>([](auto& m) {
             // Packed means one tag for the whole list: 4a is field 9 with wire type 2, 02 is the
             // byte length, and 01 and 02 are the two values.
             m.add_risk_reasons(llm::TOOL_APPROVAL_RISK_REASON_NOT_WHITELISTED);
             m.add_risk_reasons(llm::TOOL_APPROVAL_RISK_REASON_RULE_REQUIRES_APPROVAL); }); },
        "4a020102"},
    {"provider switched off sends an explicit false", [] {
         return make<llm::UpdateProviderRequest>([](auto& m) {
             m.set_provider_id("p");
             // Field 20 gives the tag 20 * 8 = 160, which needs two varint bytes, a0 01. The 00
             // after it is the false value, written because the field tracks presence; without
             // presence it would vanish and look like "no change".
             m.set_is_active(false); }); }, "120170" "a00100"},
    {"provider update without changes sends only the id", [] {
         return make<llm::UpdateProviderRequest>([](auto& m) { m.set_provider_id("p"); }); },
        "120170"},
    {"project temperature and top-p of 0 are values", [] {
         return make<llm::ProjectSettings>([](auto& m) {
             m.set_temperature(0);
             // 0d and 1d are fields 1 and 3 with wire type 5, each followed by a four-byte float.
             // Zeros are sent because both fields have been set explicitly.
             m.set_top_p(0); }); }, "0d00000000" "1d00000000"},
    {"built-in profile 0 keeps its case", [] {
         return make<llm::AgentPermissionProfileRef>([](auto& m) {
             m.set_built_in(llm::AGENT_BUILT_IN_PERMISSION_PROFILE_UNSPECIFIED); }); }, "0800"},
    {"server switched off sends an explicit false", [] {
         return make<llm::UpdateMCPServerRequest>([](auto& m) {
             m.set_server_id("s");
             m.set_is_enabled(false); }); }, "120173" "5000"},
    {"unavailable model is an explicit false", [] {
         return make<llm::UnifiedModelEntry>([](auto& m) { m.set_available(false); }); },
        "3800"},
    {"root thread origin is an empty member", [] {
         return make<llm::ThreadOrigin>([](auto& m) { m.mutable_root(); }); }, "0a00"},
    {"thread timestamps start at 20", [] {
         // a2 01 is again the two-byte tag for field 20, this time with wire type 2 (20 * 8 + 2 =
         // 162). The nested timestamp is 2 bytes long: 08 01, its seconds.
         return make<llm::Thread>([](auto& m) { m.mutable_created_at()->set_seconds(1); }); },
        "a2010208 01"},
};

// GoogleTest finds this overload by argument-dependent lookup and shows the result with a failing
// case. It matters here because the generated test names carry only an index.
void PrintTo(const WireCase& wireCase, std::ostream* os)
{
    *os << wireCase.name;
}

class LlmWire : public ::testing::TestWithParam<WireCase> {};

TEST_P(LlmWire, EncodesTheGoldenBytesAndDecodesThemBack)
{
    const auto message = GetParam().build();
    std::string expected = GetParam().bytes;
    std::erase(expected, ' ');
    std::string bytes;
    ASSERT_TRUE(message->SerializeToString(&bytes));
    EXPECT_EQ(hex(bytes), expected);

    // New() creates an empty message of the same concrete type and passes ownership to the caller.
    // Encoding the decoded copy again shows that no field was lost or moved on the way in.
    std::unique_ptr<pb::Message> decoded(message->New());
    ASSERT_TRUE(decoded->ParseFromString(bytes));
    std::string again;
    ASSERT_TRUE(decoded->SerializeToString(&again));
    EXPECT_EQ(hex(again), expected);
}

// The descriptive names contain spaces and punctuation, which GoogleTest doesn't accept in a test
// name, so the index is used. A row inserted in the middle renumbers the cases after it.
INSTANTIATE_TEST_SUITE_P(Golden, LlmWire, ::testing::ValuesIn(kCases),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(LlmWireDecode, UnpackedRiskReasonsAreAccepted)
{
    llm::RunToolApprovalDetails details;
    // 48 is field 9 as a plain varint, repeated before each value, whereas the packed form uses 4a
    // once. A parser has to accept both forms for a repeated enum.
    ASSERT_TRUE(details.ParseFromString(std::string("\x48\x01\x48\x03", 4)));
    ASSERT_EQ(details.risk_reasons_size(), 2);
    EXPECT_EQ(details.risk_reasons(1), 3);
}

TEST(LlmJson, RenamedFieldsKeepTheirJsonNames)
{
    llm::RemoteDevice device;
    device.mutable_device_descriptor()->set_display_label("x");
    llm::UpdateProjectRequest update;
    update.set_should_clear_selected_tool_ids(true);
    std::string deviceJson;
    std::string updateJson;
    ASSERT_TRUE(pb::util::MessageToJsonString(device, &deviceJson).ok());
    ASSERT_TRUE(pb::util::MessageToJsonString(update, &updateJson).ok());
    // The whole text is compared, so this also relies on the printer leaving out unset fields and
    // adding no whitespace. The JSON key is descriptor although the C++ accessor says
    // device_descriptor.
    EXPECT_EQ(deviceJson, R"({"descriptor":{"displayLabel":"x"}})");
    EXPECT_EQ(updateJson, R"({"clearSelectedToolIds":true})");
}

// One message of every file, so that each file's descriptor is linked and registered.
std::vector<const pb::FileDescriptor*> facadeFiles()
{
    // The order doesn't matter to the callers, but a file listed twice would be counted twice in
    // their totals.
    return {llm::StartRunRequest::descriptor()->file(), llm::Message::descriptor()->file(),
        llm::NativeAudioMessage::descriptor()->file(), llm::ProjectInboxItem::descriptor()->file(),
        llm::ToolInfo::descriptor()->file(), llm::PlanDataPort::descriptor()->file(),
        llm::GoalConstraint::descriptor()->file(),
        llm::AgentPermissionProfileRef::descriptor()->file(), llm::Thread::descriptor()->file(),
        llm::ResolveThreadReferenceFileRequest::descriptor()->file(),
        llm::ProjectSettings::descriptor()->file(), llm::RemoteDevice::descriptor()->file(),
        llm::MCPServer::descriptor()->file(), llm::ConnectorResourceScope::descriptor()->file(),
        llm::ProviderPersistenceConfig::descriptor()->file(),
        llm::ModelModalityClaim::descriptor()->file(), llm::Skill::descriptor()->file(),
        llm::LifecycleHookHandlerDescriptor::descriptor()->file()};
}

TEST(LlmSchema, EighteenFilesHoldTheWholeFacade)
{
    int messages = 0;
    int enums = 0;
    std::map<std::string, int> methods;
    for (const auto* file : facadeFiles()) {
        EXPECT_EQ(file->package(), "brivanta.facade.llm");
        // Counts top-level declarations only; messages and enums nested inside a message don't add
        // to the totals.
        messages += file->message_type_count();
        enums += file->enum_type_count();
        for (int s = 0; s < file->service_count(); ++s)
            methods[file->service(s)->name()] = file->service(s)->method_count();
    }
    EXPECT_EQ(messages, 485);
    EXPECT_EQ(enums, 212);
    const std::map<std::string, int> expected = {{"RunService", 27},
        {"ProjectInboxService", 2}, {"ToolService", 1}, {"GoalService", 4},
        {"PermissionProfileService", 1}, {"ThreadService", 23}, {"ProjectService", 16},
        {"RemoteControlService", 3}, {"FeatureService", 18}, {"ConnectorBrowserService", 4},
        {"ProviderModelService", 13}, {"SkillService", 7}, {"LifecycleHookService", 5}};
    // Comparing whole maps makes an added, missing or renamed service fail as well as a changed
    // method count.
    EXPECT_EQ(methods, expected);
}

TEST(LlmSchema, StreamingMethodsHaveTheirShapes)
{
    const auto* run = llm::StartRunRequest::descriptor()->file()->FindServiceByName("RunService");
    ASSERT_NE(run, nullptr);
    const auto* upload = run->FindMethodByName("UploadRunAttachment");
    EXPECT_TRUE(upload->client_streaming());
    EXPECT_FALSE(upload->server_streaming());
    for (const char* name : {"WatchRun", "GetRunSnapshot"}) {
        const auto* method = run->FindMethodByName(name);
        EXPECT_FALSE(method->client_streaming()) << name;
        EXPECT_TRUE(method->server_streaming()) << name;
    }
    EXPECT_EQ(run->FindMethodByName("RegenerateRun")->output_type()->name(), "StartRunResponse");
    // Counted over the whole facade, so a server stream added to any of these services has to be
    // accounted for here.
    int serverStreams = 0;
    for (const auto* file : facadeFiles()) {
        for (int s = 0; s < file->service_count(); ++s) {
            for (int m = 0; m < file->service(s)->method_count(); ++m)
                serverStreams += file->service(s)->method(m)->server_streaming() ? 1 : 0;
        }
    }
    // WatchRun, GetRunSnapshot, WatchThreadCollaboration, DownloadThreadLANReferenceFile, WatchSyncStatus.
    EXPECT_EQ(serverStreams, 5);
    EXPECT_EQ(run->full_name(), "brivanta.facade.llm.RunService");
}

}  // namespace
