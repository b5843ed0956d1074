// Golden bytes for a message of every speech facade file and the media asset facade: tags (and
// the gaps where tags are not used), wire types (float, string generations), packing of repeated
// enums and numbers, and the presence of item indexes. The node agent reads these bytes.

#include "brivanta/facade/media/assets.pb.h"
#include "brivanta/facade/speech/speech_asr.pb.h"
#include "brivanta/facade/speech/speech_common.pb.h"
#include "brivanta/facade/speech/speech_kws.pb.h"
#include "brivanta/facade/speech/speech_routing.pb.h"
#include "brivanta/facade/speech/speech_tts.pb.h"
#include "brivanta/facade/speech/system_tts.pb.h"
#include "brivanta/facade/speech/voice_assistant_settings.pb.h"
#include "brivanta/facade/speech/voice_identity.pb.h"

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <memory>
#include <string>

namespace {

namespace sp = brivanta::facade::speech;
namespace md = brivanta::facade::media;

// Two digits per byte, high half first: 0xdc gives 13 and 12, so "dc". The loop variable is
// unsigned because a signed byte of 0x80 or more could become a negative index.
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

// Reverses hex, two digits at a time: "dc" becomes 220 and then one byte. A lone last digit is
// skipped by the loop condition, and std::stoi throws when a pair does not start with a hex digit.
std::string unhex(const std::string& text)
{
    std::string out;
    for (std::size_t i = 0; i + 1 < text.size(); i += 2) {
        out += static_cast<char>(std::stoi(text.substr(i, 2), nullptr, 16));
    }
    return out;
}

// One golden case. The builder is a function returning the message base class, so cases of
// different message types fit in one array and each run gets a fresh message.
struct WireCase {
    const char* name;
    std::function<std::unique_ptr<google::protobuf::Message>()> build;
    const char* bytes;
};

// The message type has to be named by the caller: the fill functions are generic lambdas, from
// which M cannot be deduced.
template <class M>
std::unique_ptr<google::protobuf::Message> make(const std::function<void(M&)>& fill)
{
    auto message = std::make_unique<M>();
    fill(*message);
    return message;
}

// To read the bytes, split each tag into field number times 8 plus wire type: 10 is field 2 as a
// varint, 1a is field 3 with a length. So "10011a026869" is status 1, then two bytes spelling
// "hi".
const WireCase kCases[] = {
    {"result without an item index sends none", [] { return make<sp::ManagedMediaAssetRecognitionResult>([](auto& m) {
         m.set_status(sp::MANAGED_MEDIA_ASSET_RECOGNITION_STATUS_SUCCEEDED);
         m.set_transcript_preview("hi"); }); }, "10011a026869"},
    {"result at item index 0 sends the 0 under tag 10", [] { return make<sp::ManagedMediaAssetRecognitionResult>([](auto& m) {
         m.set_status(sp::MANAGED_MEDIA_ASSET_RECOGNITION_STATUS_SUCCEEDED);
         m.set_transcript_preview("hi");
         // Setting 0 explicitly still writes the field because it tracks presence: 10 times 8 plus
         // 0 is 0x50, followed by 00.
         m.set_item_index(0); }); }, "10011a0268695000"},
    {"progress of item 0", [] { return make<sp::ManagedMediaRecognitionProgress>([](auto& m) {
         m.set_item_index(0);
         // 1500 is 11 times 128 plus 92. The low seven bits go first with the continuation bit
         // set, 0xdc, and then 0x0b.
         m.set_processed_milliseconds(1500); }); }, "080010dc0b"},
    {"item terminal event of item 0", [] { return make<sp::ManagedMediaRecognitionEvent>([](auto& m) {
         m.set_sequence(3);
         m.set_operation_id("op");
         m.set_revision(2);
         m.mutable_item_terminal()->set_item_index(0);
         // The index 0 is sent twice, as 0800 in the terminal record and as 5000 in the result
         // nested inside it.
         m.mutable_item_terminal()->mutable_result()->set_item_index(0); }); }, "080312026f7018023206080012025000"},
    {"recognition formats and rates are packed", [] { return make<sp::GetASRCapabilitiesResponse>([](auto& m) {
         m.add_supported_formats(sp::SPEECH_AUDIO_FORMAT_WAV);
         m.add_supported_formats(sp::SPEECH_AUDIO_FORMAT_FLAC);
         // Each list is one length-prefixed field: 2a02 holds formats 2 and 5, while 3202 holds
         // the two varint bytes 807d, which is 125 times 128, or 16000.
         m.add_supported_sample_rates(16000); }); }, "2a0202053202807d"},
    {"emotion score is a 32-bit float", [] { return make<sp::SpeechEmotionScore>([](auto& m) {
         m.set_emotion(sp::SPEECH_EMOTION_CALM);
         // Tag 15 is field 2 with the 32-bit wire type, and 0.5 is 0x3f000000 in little-endian
         // order. A double would need another wire type and eight bytes.
         m.set_score(0.5f); }); }, "080a150000003f"},
    {"synthesis formats are packed", [] { return make<sp::GetTTSCapabilitiesResponse>([](auto& m) {
         m.add_supported_formats(sp::SPEECH_AUDIO_FORMAT_MP3);
         m.add_supported_formats(sp::SPEECH_AUDIO_FORMAT_OGG_OPUS); }); }, "2a020304"},
    {"system speech state skips tags 5 and 6", [] { return make<sp::SystemTTSState>([](auto& m) {
         m.set_available(true);
         m.mutable_configuration()->set_enabled(true);
         m.set_accepted_character_count(9);
         // The tags read 08, 22, 38 and 40, so fields 1, 4, 7 and 8.
         m.set_queued_sentence_count(2); }); }, "08012202080138094002"},
    {"playback boundary event", [] { return make<sp::SystemTTSPlaybackEvent>([](auto& m) {
         m.set_sequence(1);
         m.mutable_boundary()->set_reason(sp::SYSTEM_TTS_PLAYBACK_BOUNDARY_REASON_SUPERSEDED); }); }, "08011a020801"},
    {"enrollment starts at tag 3, generation a string", [] { return make<sp::EnrollVoiceIdentityRequest>([](auto& m) {
         m.set_request_id("r");
         m.set_media_session_id("m");
         // As a string the generation is 2a0137, the character "7" in field 5; as a number it
         // would be 2807.
         m.set_media_session_generation("7");
         m.set_input_turn_id("t");
         m.set_expected_profile_generation(4);
         m.set_operation_id("o"); }); }, "1a017222016d2a0137320174380442016f"},
    {"voice identity state starts at tag 10", [] { return make<sp::VoiceIdentityState>([](auto& m) {
         m.mutable_authority()->set_profile_id("p");
         m.mutable_authority()->set_generation(2);
         // 52 is field 10 with a length, and 70 is field 14 as a varint.
         m.set_identity_revision(3); }); }, "52050a017010027003"},
    {"begin enrollment skips tags 5 and 8", [] { return make<sp::BeginVoiceIdentityEnrollmentRequest>([](auto& m) {
         m.set_media_session_generation("9");
         m.set_subject(sp::VOICE_IDENTITY_SUBJECT_KIND_GUEST);
         m.set_guest_id("g");
         m.mutable_consent()->set_revision(1);
         // The tags 22, 30, 3a and 4a are fields 4, 6, 7 and 9.
         m.mutable_consent()->set_biometric_capture_accepted(true); }); }, "22013930023a01674a0408011001"},
    {"wake-word start: generation a string, one keyword", [] { return make<sp::StartWakeWordSessionRequest>([](auto& m) {
         m.set_media_session_generation("12");
         auto* keyword = m.add_keywords();
         keyword->set_keyword_id("k");
         keyword->set_enabled(true); }); }, "220231322a050a016b2801"},
    {"wake-word boosting score is a float", [] { return make<sp::WakeWordDefinition>([](auto& m) {
         m.set_boosting_score(0.5f); }); }, "1d0000003f"},
    {"wake-word model download event", [] { return make<sp::KWSModelDownloadProgress>([](auto& m) {
         m.set_operation_id("o");
         m.set_stage(sp::KWS_MODEL_DOWNLOAD_STAGE_COMPLETED);
         m.set_source(sp::KWS_MODEL_DOWNLOAD_SOURCE_OFFICIAL_GITHUB_RELEASE);
         m.set_downloaded_bytes(10); }); }, "12016f20042801300a"},
    {"routing policy with an empty OS engine member", [] { return make<sp::SpeechRoutingPolicy>([](auto& m) {
         m.set_policy_id("p");
         m.set_version(1);
         auto* rule = m.add_capabilities();
         rule->set_capability(sp::SPEECH_CAPABILITY_TTS);
         rule->set_mode(sp::SPEECH_ROUTING_MODE_AUTOMATIC);
         auto* entry = rule->add_ordered_backends();
         entry->mutable_provider()->set_backend_kind(sp::SPEECH_BACKEND_KIND_OS_NATIVE);
         // Touching the member without filling it selects it, which the bytes show as 2a00: field
         // 5 with length zero. Without this line those two bytes would be missing and the
         // enclosing lengths would shrink.
         entry->mutable_provider()->mutable_os_native();
         entry->set_enabled(true);
         m.mutable_permission_profile()->set_built_in(brivanta::facade::llm::AGENT_BUILT_IN_PERMISSION_PROFILE_STANDARD); }); },
        "0a017010011a0e080210011a080a0408042a0010013a020802"},
    {"assistant settings refused for speech synthesis", [] { return make<sp::VoiceAssistantSettingsResponse>([](auto& m) {
         m.set_failure_code(sp::VOICE_ASSISTANT_SETTINGS_FAILURE_CODE_TTS_UNAVAILABLE);
         // The settings come first in the bytes although the failure code is set first, since
         // fields are written by number: 3, then 4.
         m.mutable_settings()->set_revision(5); }); }, "1a0220052007"},
    {"adoption of a local file", [] { return make<md::AdoptLocalMediaSourceRequest>([](auto& m) {
         m.set_request_id("r");
         m.mutable_local_file()->set_absolute_path("/a");
         m.set_expected_kind(md::MANAGED_MEDIA_KIND_AUDIO); }); }, "0a017212040a022f611801"},
};

// GoogleTest finds this overload through the namespace of WireCase and prints the case name
// instead of the raw bytes of the struct.
void PrintTo(const WireCase& c, std::ostream* os)
{
    *os << c.name;
}

class SpeechWire : public ::testing::TestWithParam<WireCase> {};

// Checks both directions against the same text: the built message must encode to it, and the text
// must decode and encode back unchanged.
TEST_P(SpeechWire, EncodesAndDecodesTheGoldenBytes)
{
    const WireCase& c = GetParam();
    const auto message = c.build();
    EXPECT_EQ(hex(message->SerializeAsString()), c.bytes) << c.name;

    // New gives an empty message of the same concrete type, and the caller owns it.
    std::unique_ptr<google::protobuf::Message> decoded(message->New());
    ASSERT_TRUE(decoded->ParseFromString(unhex(c.bytes))) << c.name;
    EXPECT_EQ(hex(decoded->SerializeAsString()), c.bytes) << c.name;
}

// Test names may hold only letters, digits and underscores, so "progress of item 0" becomes
// "progress_of_item_0". Case names must still differ after this replacement, because GoogleTest
// refuses duplicates.
INSTANTIATE_TEST_SUITE_P(Golden, SpeechWire, ::testing::ValuesIn(kCases), [](const auto& info) {
    std::string name;
    for (const char* p = info.param.name; *p; ++p) {
        name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
    }
    return name;
});

// Reading an absent index gives 0 as well, so only has_item_index tells the two apart.
TEST(SpeechWirePresence, ItemIndexZeroAndAbsentStayApartAfterDecoding)
{
    sp::ManagedMediaAssetRecognitionResult absent;
    ASSERT_TRUE(absent.ParseFromString(unhex("1001")));
    EXPECT_FALSE(absent.has_item_index());

    sp::ManagedMediaAssetRecognitionResult zero;
    ASSERT_TRUE(zero.ParseFromString(unhex("10015000")));
    ASSERT_TRUE(zero.has_item_index());
    EXPECT_EQ(zero.item_index(), 0u);

    sp::ManagedMediaRecognitionItemTerminal terminal;
    // The bytes hold just field 2, a result of two bytes, so the index is present in the nested
    // result and absent in the terminal around it.
    ASSERT_TRUE(terminal.ParseFromString(unhex("12025000")));
    EXPECT_FALSE(terminal.has_item_index());
    EXPECT_TRUE(terminal.result().has_item_index());
}

TEST(SpeechWirePresence, UnpackedEnumsFromAnOlderPeerStillDecode)
{
    // Two WAV, FLAC entries written one by one (tag 5, varint) instead of packed.
    sp::GetASRCapabilitiesResponse reply;
    ASSERT_TRUE(reply.ParseFromString(unhex("28022805")));
    ASSERT_EQ(reply.supported_formats_size(), 2);
    EXPECT_EQ(reply.supported_formats(1), sp::SPEECH_AUDIO_FORMAT_FLAC);
    // Encoding gathers the two entries under one length-prefixed tag: 28022805 goes in and
    // 2a020205 comes out.
    EXPECT_EQ(hex(reply.SerializeAsString()), "2a020205");
}

} // namespace
