// Golden bytes for a message of each knowledge facade file: tag gaps, unsigned and fixed-width
// numbers, packed enums and the visual query oneof must match what the node agent speaks.

#include "brivanta/facade/knowledge/kb_admin.pb.h"
#include "brivanta/facade/knowledge/kb_constants.pb.h"
#include "brivanta/facade/knowledge/kb_ingest.pb.h"
#include "brivanta/facade/knowledge/kb_search.pb.h"
#include "brivanta/facade/knowledge/kb_visual.pb.h"
#include "brivanta/facade/knowledge/kb_watch.pb.h"
#include "brivanta/facade/knowledge/knowledge_preparation.pb.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <string>

namespace {

namespace kb = brivanta::facade::knowledge;
namespace pb = google::protobuf;

// The loop variable is unsigned char so that bytes from 0x80 up shift to an index of 8 to 15; as a
// signed char they would index before the digits. 0xe6 gives digits[14] and digits[6], "e6".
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

// Reads two digits at a time and drops an odd last one. Spaces are not skipped, so callers pass
// text without them; std::stoi throws on a pair that does not start as a number.
std::string unhex(const std::string& text)
{
    std::string out;
    for (size_t i = 0; i + 1 < text.size(); i += 2)
        out += static_cast<char>(std::stoi(text.substr(i, 2), nullptr, 16));
    return out;
}

// One row of the golden table. The message is held as a function, so it is built when its case
// runs and the row itself stays copyable for the parameterised suite.
struct WireCase {
    const char* name;
    std::function<std::unique_ptr<pb::Message>()> build;
    const char* bytes;
};

// GoogleTest finds this by argument-dependent lookup and prints a failing row by its name instead
// of dumping the struct's raw bytes.
void PrintTo(const WireCase& c, std::ostream* os) { *os << c.name; }

// Returns the base class so that rows of different message types fit one table. M has to be named
// at each call: it cannot be deduced from a lambda through std::function.
template <class M>
std::unique_ptr<pb::Message> make(const std::function<void(M&)>& fill)
{
    auto message = std::make_unique<M>();
    fill(*message);
    return message;
}

// Each golden string is in wire order: a tag, which is the field number times 8 plus the wire
// type, then the value. Adjacent literals join into one string and are split only to show the
// fields. Fields come out in ascending number whatever order the setters run in.
const WireCase kCases[] = {
    {"admin: knowledge base fields across both gaps", [] {
         return make<kb::KnowledgeBaseInfo>([](auto& m) {
             m.set_knowledge_base_id("k");
             m.set_document_count(3);
             m.mutable_network_sharing_declaration()->set_schema_version(1); }); },
        "0a016b" "a80103" "9a02020801"},
    {"admin: statement version above the signed range stays unsigned", [] {
         return make<kb::KnowledgeNetworkSharingDeclaration>([](auto& m) {
             // 3000000000 does not fit a signed 32-bit number. As unsigned it takes five varint
             // bytes, 80 bc c1 96 0b; a negative int32 would be sign-extended to ten.
             m.set_statement_version(3000000000u); }); },
        "1880bcc1960b"},
    {"admin: temperature is a fixed 64-bit double", [] {
         // The tag 51 is 10 * 8 + 1, field 10 with the 64-bit wire type, and the eight bytes of
         // 0.7 follow, lowest first. A float field would have wire type 5 and four bytes.
         return make<kb::AnalysisEngineConfig>([](auto& m) { m.set_ai_temperature(0.7); }); },
        "51666666666666e63f"},
    {"admin: embedding dimension under 5 after the unused 2 to 4", [] {
         return make<kb::EmbeddingConfig>([](auto& m) { m.set_dimension(8); }); },
        "2808"},
    {"admin: file quality diagnostic under 42", [] {
         return make<kb::KBFileInfo>([](auto& m) {
             m.set_status(kb::FILE_STATUS_FAILED);
             // Field 42 needs a two-byte tag: 42 * 8 + 2 = 338, which as a varint is d2 02. The
             // nested message after it is two bytes long.
             m.mutable_quality_diagnostic()->set_empty_content(true); }); },
        "5004" "d2020210 01"},
    {"admin: delete records starts at tag 2", [] {
         return make<kb::DeleteKBFileRecordsRequest>([](auto& m) { m.add_file_record_ids("f"); }); },
        "120166"},
    {"admin: conflict action under 6", [] {
         return make<kb::UpdateAnalysisResultConflictCandidateRequest>([](auto& m) {
             m.set_action(kb::ANALYSIS_RESULT_CONFLICT_CANDIDATE_ACTION_KEEP_CONFLICT); }); },
        "3003"},
    {"constants: a localised label inside an item", [] {
         return make<kb::ListDocumentTypesResponse>([](auto& m) {
             // Lengths count everything nested inside them: the label is 2 + 3 = 5 bytes, and the
             // item is 3 for its value, 2 for the label's tag and length, and those 5, so 10 (0a).
             auto* item = m.add_all_types();
             item->set_value("v");
             auto* label = item->add_labels();
             label->set_language(brivanta::common::LANGUAGE_ZH_CN);
             label->set_text("x"); }); },
        "120a" "0a0176" "2205" "0801" "120178"},
    {"ingest: opening request of a stream carries no files", [] {
         return make<kb::ImportLocalPathsRequest>([](auto& m) {
             m.set_operation_id("o");
             m.set_knowledge_base_id("k"); }); },
        "0a016f" "12016b"},
    {"ingest: an acknowledgement echoes the operation", [] {
         return make<kb::ImportLocalPathsResponse>([](auto& m) {
             m.set_disposition(kb::IMPORT_SUBMISSION_DISPOSITION_RECEIVING);
             m.set_operation_id("o"); }); },
        "2804" "32016f"},
    {"ingest: progress is a 32-bit float and files sit under 10", [] {
         return make<kb::IngestProgressSnapshot>([](auto& m) {
             // 50.0f is 0x42480000, stored lowest byte first as 00 00 48 42 after the tag 3d (7 *
             // 8 + 5).
             m.set_progress_percent(50.0f);
             m.add_active_files()->set_status(kb::INGEST_STATUS_INDEXING); }); },
        "3d00004842" "52021805"},
    {"ingest: watch request starts at tag 2", [] {
         return make<kb::WatchIngestProgressRequest>([](auto& m) {
             m.set_knowledge_base_id("k"); }); },
        "12016b"},
    {"ingest: consent target boundary is the shared enumeration", [] {
         return make<kb::ImportDataProcessingTarget>([](auto& m) {
             m.set_boundary(brivanta::facade::llm::DATA_PROCESSING_BOUNDARY_CLOUD); }); },
        "2004"},
    {"watch: capabilities are packed", [] {
         return make<kb::DirectoryStorageDetection>([](auto& m) {
             // Packed values share one tag and one length: 2a, 02, then 01 and 03. Unpacked, each
             // value would repeat the tag, giving 28 01 28 03.
             m.add_capabilities(kb::WATCH_CAPABILITY_NATIVE_EVENTS);
             m.add_capabilities(kb::WATCH_CAPABILITY_MANUAL_RECONCILIATION); }); },
        "2a020103"},
    {"watch: version is an unsigned 64-bit number", [] {
         return make<kb::DeleteDirectoryWatchRequest>([](auto& m) {
             // The top bit alone is the longest kind of varint: nine bytes of 80 carry the 63 zero
             // bits below it, and a tenth byte, 01, carries the bit.
             m.set_expected_version(std::uint64_t{1} << 63);
             m.set_confirmed(true); }); },
        "1880808080808080808001" "2001"},
    {"visual: a text query", [] {
         return make<kb::VisualSearchRequest>([](auto& m) {
             m.set_text("a");
             m.set_top_k(20); }); },
        "220161" "3014"},
    {"visual: an image query replaces the text", [] {
         return make<kb::VisualSearchRequest>([](auto& m) {
             m.set_text("a");
             // Both fields belong to one oneof, so setting the image clears the text and only the
             // image reaches the wire.
             m.set_image("b"); }); },
        "2a0162"},
    {"visual: generation above the signed range", [] {
         return make<kb::VisualRequestScope>([](auto& m) {
             m.set_profile_generation(~std::uint64_t{0}); }); },
        "10ffffffffffffffffff01"},
    {"visual: success comes before the error record", [] {
         return make<kb::ListVisualFileStatesResponse>([](auto& m) {
             m.set_success(true);
             m.add_files()->set_asset_count(2); }); },
        "0801" "1a021802"},
    {"search: document times under 10 and 11", [] {
         return make<kb::DocumentInfo>([](auto& m) {
             m.set_size_bytes(5);
             m.mutable_created_at()->set_seconds(1); }); },
        "2005" "52020801"},
    {"search: chunk index under 3", [] {
         return make<kb::ChunkInfo>([](auto& m) { m.set_index(2); m.set_content("c"); }); },
        "1802" "220163"},
    {"preparation: the two task flags", [] {
         return make<kb::GetKnowledgePreparationPlanRequest>([](auto& m) {
             m.set_scanned_documents(true);
             m.set_image_search(true); }); },
        "2801" "3001"},
};

class KnowledgeWire : public ::testing::TestWithParam<WireCase> {};

TEST_P(KnowledgeWire, EncodesTheGoldenBytesAndDecodesThemBack)
{
    const auto message = GetParam().build();
    std::string expected = GetParam().bytes;
    // Some golden text holds a space for reading. Left in, it would fail the comparison and also
    // shift the pairs in unhex: "10 01" would be read as "10" and " 0", with the last digit lost.
    std::erase(expected, ' ');
    std::string bytes;
    ASSERT_TRUE(message->SerializeToString(&bytes));
    EXPECT_EQ(hex(bytes), expected);
    // New() makes an empty message of the same concrete type and hands over ownership. It is
    // filled from the golden text, not from the bytes just written, so decoding is checked on its
    // own even when the encoding above differs.
    std::unique_ptr<pb::Message> decoded(message->New());
    ASSERT_TRUE(decoded->ParseFromString(unhex(expected)));
    std::string again;
    ASSERT_TRUE(decoded->SerializeToString(&again));
    EXPECT_EQ(hex(again), expected);
}

// Test names may hold only letters, digits and underscores, which the row names do not keep to, so
// the index is used: the first row is case0. A row inserted in the middle renumbers those after
// it.
INSTANTIATE_TEST_SUITE_P(Golden, KnowledgeWire, ::testing::ValuesIn(kCases),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(KnowledgeWireDecode, AnUnusedTagInsideTheGapDoesNotDisturbItsNeighbours)
{
    // name "n", tag 12 varint 7, has_index true
    kb::KnowledgeBaseInfo info;
    ASSERT_TRUE(info.ParseFromString(unhex("12016e" "6007" "a00101")));
    EXPECT_EQ(info.name(), "n");
    EXPECT_TRUE(info.has_index());
    // The tag 60 is 12 * 8 + 0. The parser keeps the field it does not know in the unknown set,
    // where it counts as one entry, and goes on with the next tag.
    EXPECT_EQ(info.GetReflection()->GetUnknownFields(info).field_count(), 1);
}

TEST(KnowledgeWireDecode, AnUnknownVisualStateDecodes)
{
    kb::VisualFileStatus status;
    ASSERT_TRUE(status.ParseFromString(unhex("1063")));
    // Hex 63 is 99. An open enum keeps a number it has no name for, so a newer peer's state
    // arrives as sent; a closed one would move it to the unknown fields and return the default
    // here.
    EXPECT_EQ(static_cast<int>(status.state()), 99);
}

TEST(KnowledgeSchema, ServicesHaveTheirMethodsAndStreams)
{
    // Exact method counts, so adding or removing a method of one of these services means changing
    // its number here.
    const std::map<std::string, int> expected = {{"KnowledgeBaseAdminService", 13},
        {"KnowledgeIngestService", 6}, {"KnowledgeDirectoryWatchService", 5},
        {"KnowledgeVisualService", 5}, {"KnowledgeBaseConstantsService", 1},
        {"KnowledgePreparationService", 1}};
    const auto* pool = pb::DescriptorPool::generated_pool();
    for (const auto& [name, count] : expected) {
        const auto* service = pool->FindServiceByName("brivanta.facade.knowledge." + name);
        // Stops the test at a service that is not found, since the next line dereferences the
        // pointer.
        ASSERT_NE(service, nullptr) << name;
        EXPECT_EQ(service->method_count(), count) << name;
        for (int i = 0; i < service->method_count(); ++i) {
            const auto* method = service->method(i);
            const bool bidi = method->name() == "ImportLocalPaths";
            // ImportLocalPaths streams both ways and WatchIngestProgress only from the server;
            // every other method of the listed services must be a plain call with one request and
            // one response.
            const bool serverStream = bidi || method->name() == "WatchIngestProgress";
            EXPECT_EQ(method->client_streaming(), bidi) << method->full_name();
            EXPECT_EQ(method->server_streaming(), serverStream) << method->full_name();
        }
    }
    EXPECT_EQ(pool->FindServiceByName("brivanta.facade.knowledge.KnowledgeBaseAdminService")
                  ->FindMethodByName("ListFileChunks")->output_type()->name(),
        "ListFileChunksResponse");
}

}  // namespace
