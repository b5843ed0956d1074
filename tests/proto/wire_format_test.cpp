// Golden bytes for a few messages of every package: tags, wire types, packing and presence must
// match what the node agent speaks, and bytes we do not know must survive a decode and re-encode.

#include "brivanta/client/common/common.pb.h"
#include "brivanta/client/compute/compute.pb.h"
#include "brivanta/client/health/health.pb.h"
#include "brivanta/client/plugins/common/model.pb.h"
#include "brivanta/client/plugins/management/plugin_model.pb.h"
#include "brivanta/client/plugins/management/plugin_status.pb.h"
#include "brivanta/client/plugins/plugins.pb.h"
#include "brivanta/common/credit.pb.h"
#include "brivanta/common/language.pb.h"
#include "brivanta/common/p2p_governance.pb.h"
#include "brivanta/common/startup_progress.pb.h"
#include "brivanta/common/telemetry.pb.h"
#include "brivanta/facade/capability/capability.pb.h"
#include "brivanta/facade/route/route.pb.h"
#include "brivanta/facade/settings/settings.pb.h"
#include "brivanta/facade/system_info/system_info.pb.h"
#include "google/rpc/status.pb.h"

#include <google/protobuf/util/json_util.h>
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>
#include <string>

namespace {

namespace bc = brivanta::client::common;
namespace pm = brivanta::client::plugins::management;
namespace cm = brivanta::common;

// Lowercase output matters, because the result is compared as text with the golden strings. The
// unsigned loop variable keeps bytes from 80 up from becoming negative table indexes.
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

// Reads two digits at a time, so "08f007" becomes the bytes 08, f0 and 07. A single digit left at
// the end is ignored, and std::stoi throws when a pair doesn't start with a number. Writing the
// bound as i + 1 < size() avoids the wrap-around that size() - 1 would have on empty text.
std::string unhex(const std::string& text)
{
    std::string out;
    for (std::size_t i = 0; i + 1 < text.size(); i += 2)
        out += static_cast<char>(std::stoi(text.substr(i, 2), nullptr, 16));
    return out;
}

// bytes must be lowercase hex without spaces here: it is compared directly with the output of
// hex() and also fed to unhex(). name serves both as the failure text and as the source of the
// generated test name.
struct WireCase {
    const char* name;
    std::function<std::unique_ptr<google::protobuf::Message>()> build;
    const char* bytes;
};

// Returning the base type lets rows of unrelated message types share one table; the caller has to
// name M because a lambda gives nothing to deduce it from.
template <class M>
std::unique_ptr<google::protobuf::Message> make(const std::function<void(M&)>& fill)
{
    auto message = std::make_unique<M>();
    fill(*message);
    return message;
}

const WireCase kCases[] = {
    {"Error code 1008", [] { return make<bc::Error>([](auto& m) {
         // 1008 doesn't fit in seven bits. Its low seven bits are 70 hex, written as f0 with the
         // continuation bit, and the rest, 1008 / 128 = 7, follows as 07.
         m.set_code(bc::ERROR_CODE_INVALID_PARAMETER); }); }, "08f007"},
    {"Error code set to 0 keeps its presence", [] { return make<bc::Error>([](auto& m) {
         // The same field with value 0 still produces 08 00, so a receiver can tell a code of 0
         // from no code.
         m.set_code(bc::ERROR_CODE_UNSPECIFIED); }); }, "0800"},
    {"access detail", [] { return make<bc::GrpcAccessFailureDetail>([](auto& m) {
         m.set_code(bc::ERROR_CODE_SPACE_REQUIRED);
         m.set_feature_id("kb"); }); }, "08c31712026b62"},
    {"ping", [] { return make<brivanta::client::health::PingRequest>([](auto& m) {
         m.set_sequence(7);
         m.set_source_type(brivanta::client::health::SOURCE_TYPE_VELARO_UI); }); }, "10072001"},
    {"stop request carries the plug-in id under 20", [] {
         return make<pm::StopPluginRequest>([](auto& m) {
             m.set_worker_type(bc::WORKER_TYPE_TTS);
             m.set_timeout_seconds(30);
             // Set last and also written last, since 20 is the highest number used: a2 01 is the
             // tag 20 * 8 + 2 = 162, then length 01 and 70 for "p". The timeout of 30 appears
             // before it as 18 1e.
             m.set_plugin_id("p"); }); }, "0829181ea2010170"},
    {"auto-start request carries the plug-in id under 2", [] {
         return make<pm::SetPluginAutoStartRequest>([](auto& m) {
             m.set_worker_type(bc::WORKER_TYPE_TTS);
             // In this message the id has the one-byte tag 12, unlike the stop request above, so
             // the two layouts can't be swapped.
             m.set_plugin_id("p");
             m.set_enabled(true); }); }, "0829120170" "1801"},
    {"status filter is packed", [] { return make<pm::WatchPluginStatusRequest>([](auto& m) {
         // 0a 02 covers both values with one tag and a byte length; 28 and 29 are the worker types
         // 40 and 41.
         m.add_worker_type(bc::WORKER_TYPE_ASR);
         m.add_worker_type(bc::WORKER_TYPE_TTS); }); }, "0a022829"},
    {"runtime status heartbeat is field 8", [] { return make<pm::PluginRuntimeStatus>([](auto& m) {
         m.mutable_last_heartbeat()->set_seconds(1); }); }, "42020801"},
    {"execution identity", [] {
         return make<brivanta::client::plugins::PluginExecutionIdentity>([](auto& m) {
             m.set_source(brivanta::client::plugins::PLUGIN_SOURCE_KIND_LAN);
             m.set_worker_type(bc::WORKER_TYPE_TTS);
             m.set_version("1"); }); }, "0802" "1029" "2a0131"},
    {"model descriptor late tags", [] {
         return make<brivanta::client::plugins::common::ModelDescriptor>([](auto& m) {
             // Numbers from 16 up need a two-byte tag. 90 01 is 144 = 18 * 8, a8 01 is 168 = 21 *
             // 8, and d2 01 is 210 = 26 * 8 + 2.
             m.set_category(brivanta::client::plugins::common::MODEL_CATEGORY_OCR_DETECTION);
             m.set_recommended(true);
             m.set_runtime_version("v"); }); }, "900102" "a80101" "d2010176"},
    {"model status event keeps every snapshot under 6", [] {
         return make<pm::PluginModelStatusEvent>([](auto& m) {
             // Repeated messages are never packed: every element has its own tag and length, and
             // an empty one still counts as 32 00.
             m.add_snapshot();
             m.add_snapshot();
             m.set_sequence(5);
             m.set_terminal(true); }); }, "3200" "3200" "3805" "4001"},
    {"routing scope", [] { return make<brivanta::facade::capability::RoutingScope>([](auto& m) {
         m.set_profile_id("p1");
         m.set_profile_generation(3);
         m.set_space_id("s");
         m.set_space_revision(9); }); }, "0a027031" "1003" "1a0173" "2009"},
    {"authority space revision is field 10", [] {
         return make<brivanta::facade::route::ExecutionRouteAuthoritySnapshot>([](auto& m) {
             m.set_space_revision(5); }); }, "5005"},
    {"route candidate oneof", [] {
         return make<brivanta::facade::route::ExecutionRouteCandidate>([](auto& m) {
             m.set_kind(brivanta::facade::route::EXECUTION_ROUTE_KIND_LAN);
             // The chosen member is nested: 1a 03 opens field 3 with three bytes, and 0a 01 6e
             // inside it is the node id "n". The kind is a separate field that the oneof doesn't
             // set by itself.
             m.mutable_lan()->set_provider_node_id("n"); }); }, "0802" "1a030a016e"},
    {"model revision is a string", [] {
         return make<brivanta::client::compute::ComputeModelIdentity>([](auto& m) {
             m.set_revision("r1"); }); }, "1a027231"},
    {"start-up progress packs its steps", [] { return make<cm::StartupProgress>([](auto& m) {
         m.set_step(cm::STARTUP_STEP_READY);
         // The completed steps come out as 22 03 04 05 06, one packed list in the order they were
         // added. They follow the step (18 17) and precede the state (38 02) because of the field
         // numbers.
         m.add_completed_steps(cm::STARTUP_STEP_STORAGE);
         m.add_completed_steps(cm::STARTUP_STEP_KNOWLEDGE_DATABASE);
         m.add_completed_steps(cm::STARTUP_STEP_USER_DATABASE);
         m.set_state(cm::STARTUP_STATE_SUCCEEDED); }); }, "1817" "2203040506" "3802"},
    {"page view event", [] { return make<cm::TelemetryEvent>([](auto& m) {
         m.set_capability_id(cm::TELEMETRY_CAPABILITY_ID_APP_STARTUP);
         m.set_event_type(cm::TELEMETRY_EVENT_TYPE_PAGE_VIEWED);
         m.set_route_id(cm::TELEMETRY_ROUTE_ID_IMAGE_TOOLS); }); }, "2801" "3005" "4803"},
    {"session revision is unsigned 64-bit", [] {
         return make<cm::P2PFileTransferBillingResult>([](auto& m) {
             // The largest value needs ten varint bytes: nine ff bytes carry 63 bits and the last
             // 01 carries the top bit. 58 is field 11 as a varint.
             m.set_session_revision(std::numeric_limits<std::uint64_t>::max()); }); },
        "58ffffffffffffffffff01"},
    {"governance subject keeps an empty digest's route ids", [] {
         return make<cm::P2PFileContentGovernanceSubject>([](auto& m) {
             m.set_space_id("s");
             // Selects the empty submessage so that it is written as 0a 00. With the four bytes of
             // the second route id, 12 02 10 02, it makes up the outer length 06.
             m.mutable_logical_file()->mutable_knowledge_base_route_id();
             m.mutable_logical_file()->mutable_file_content_route_id()->set_key_epoch(2); }); },
        "0a0173" "1206" "0a00" "12021002"},
    {"ledger cursor", [] { return make<cm::CreditLedgerCursor>([](auto& m) {
         m.set_entry_id("e"); }); }, "120165"},
    {"localized text", [] { return make<cm::LocalizedText>([](auto& m) {
         m.set_language(cm::LANGUAGE_EN_US);
         m.set_text("hi"); }); }, "0803" "12026869"},
    {"system info sparse tag 61", [] {
         return make<brivanta::facade::system_info::SystemInfoResponse>([](auto& m) {
             // Tag 61 * 8 + 2 = 490 is written as ea 03: 490 - 3 * 128 = 106, which is 6a, plus
             // the continuation bit.
             m.set_active_space_id("x"); }); }, "ea030178"},
    {"setting found", [] { return make<brivanta::facade::settings::GetSettingResponse>([](auto& m) {
         m.set_key("language");
         m.set_found(true); }); }, "0a086c616e6775616765" "1801"},
    {"rpc status", [] { return make<google::rpc::Status>([](auto& m) {
         m.set_code(7);
         m.add_details()->set_type_url("t"); }); }, "0807" "1a030a0174"},
};

void PrintTo(const WireCase& c, std::ostream* os)
{
    *os << c.name;
}

class WireFormat : public ::testing::TestWithParam<WireCase> {};

TEST_P(WireFormat, EncodesToTheGoldenBytesAndDecodesBack)
{
    const auto& c = GetParam();
    const auto message = c.build();
    EXPECT_EQ(hex(message->SerializeAsString()), c.bytes);

    std::unique_ptr<google::protobuf::Message> decoded(message->New());
    // Decodes the golden text rather than the bytes just produced, so a mistake in encoding can't
    // hide a mistake in decoding.
    ASSERT_TRUE(decoded->ParseFromString(unhex(c.bytes)));
    EXPECT_EQ(decoded->SerializeAsString(), message->SerializeAsString());
}

TEST_P(WireFormat, KeepsUnknownFieldsThroughDecodeAndEncode)
{
    const auto& c = GetParam();
    // Field 1000 as a varint and field 999 as bytes: neither exists in any message here.
    const std::string withUnknown = unhex(std::string(c.bytes) + "c03e01" + "ba3e03616263");
    std::unique_ptr<google::protobuf::Message> decoded(c.build()->New());
    ASSERT_TRUE(decoded->ParseFromString(withUnknown));
    EXPECT_EQ(hex(decoded->SerializeAsString()), hex(withUnknown));
}

// The prefix makes this suite Protocol/WireFormat. That keeps it apart from the plain WireFormat
// tests below, which use another fixture class; GoogleTest doesn't allow two fixture classes in
// one suite.
INSTANTIATE_TEST_SUITE_P(Protocol, WireFormat, ::testing::ValuesIn(kCases),
    [](const auto& info) {
        // Replaces everything but letters and digits, so "Error code 1008" becomes
        // Error_code_1008. Row names must still differ after that, because duplicate test names
        // are rejected. The cast to unsigned char is needed since std::isalnum is undefined for
        // negative values.
        std::string name;
        for (const char* p = info.param.name; *p; ++p)
            name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
        return name;
    });

TEST(WireFormat, UnknownEnumNumbersSurviveARoundTrip)
{
    // 3009 is not an ErrorCode; it must not be lost or turned into another code on re-encode.
    bc::Error error;
    // c1 17 decodes to 65 + 23 * 128 = 3009. The enum is open, so the number stays in the field
    // itself and can be read through code().
    ASSERT_TRUE(error.ParseFromString(unhex("08c117")));
    EXPECT_FALSE(bc::ErrorCode_IsValid(static_cast<int>(error.code())));
    EXPECT_EQ(hex(error.SerializeAsString()), "08c117");

    pm::WatchPluginStatusRequest request;
    ASSERT_TRUE(request.ParseFromString(unhex("0a023250")));  // 50 is no worker type
    // The list holds 50 and 80. With a closed enum the unknown 50 would leave the list for the
    // unknown fields, and the bytes would no longer match.
    EXPECT_EQ(hex(request.SerializeAsString()), "0a023250");
}

TEST(WireFormat, AbsentFieldsReadAsTheirDefaults)
{
    cm::SubmitTelemetryBatchResponse response;
    ASSERT_TRUE(response.ParseFromString(unhex("2003")));  // accepted count 3 only
    EXPECT_EQ(response.disposition(), cm::TELEMETRY_BATCH_DISPOSITION_UNSPECIFIED);
    EXPECT_EQ(response.accepted_count(), 3u);

    bc::Error error;
    ASSERT_TRUE(error.ParseFromString(""));
    // Presence is what separates this from the table row that sets the code to 0: there has_code()
    // would be true.
    EXPECT_FALSE(error.has_code());
    EXPECT_FALSE(error.has_message());
}

TEST(WireFormat, JsonNamesAreTheProtocolsCamelCaseNames)
{
    pm::PluginRuntimeStatus status;
    // The values set here must not be defaults, because the JSON printer leaves out unset fields
    // and their names couldn't be found.
    status.set_work_type(bc::WORKER_TYPE_ASR);
    status.set_runtime_selection_reason(
        pm::PLUGIN_RUNTIME_SELECTION_REASON_ACCELERATOR_RUNTIME_NOT_INSTALLED);
    std::string json;
    ASSERT_TRUE(google::protobuf::util::MessageToJsonString(status, &json).ok());
    // The quotes are part of the search, so a longer key that merely contains the name doesn't
    // count. Looking for keys one by one keeps the test independent of field order.
    EXPECT_NE(json.find("\"workType\""), std::string::npos) << json;
    EXPECT_NE(json.find("\"runtimeSelectionReason\""), std::string::npos) << json;

    brivanta::facade::route::ExecutionRouteAuthoritySnapshot authority;
    authority.set_dht_max_credit_units(4);
    authority.set_authority_sha256("x");
    ASSERT_TRUE(google::protobuf::util::MessageToJsonString(authority, &json).ok());
    EXPECT_NE(json.find("\"dhtMaxCreditUnits\""), std::string::npos) << json;
    EXPECT_NE(json.find("\"authoritySha256\""), std::string::npos) << json;
}

TEST(WireFormat, WorkerStatusTenHasItsOwnPrefix)
{
    // Enum value names are part of the JSON form, so the prefix is pinned along with the number.
    EXPECT_EQ(pm::WorkerStatus_Name(pm::PLUGIN_RUN_STATUS_UPGRADING), "PLUGIN_RUN_STATUS_UPGRADING");
    EXPECT_EQ(static_cast<int>(pm::PLUGIN_RUN_STATUS_UPGRADING), 10);
    EXPECT_FALSE(pm::WorkerStatus_IsValid(11));
    // The round-trip test above needs 50 to stay unassigned; if it became a worker type, that test
    // would no longer cover an unknown value.
    EXPECT_FALSE(bc::WorkerType_IsValid(50));
    EXPECT_EQ(static_cast<int>(bc::WORKER_TYPE_KB_SEARCH), 100);
}

} // namespace
