/*
 * Checks the two renderings of a protobuf message that use field tags as keys: strict JSON and a
 * looser text form without quotes. Small replies are built by hand and compared with the whole
 * expected string, so key order and number format are part of what is checked.
 */
#include "features/analysis_console/data/tag_keyed_json.h"

#include "brivanta/client/plugins/analysis/analysis_chunk.pb.h"
#include "brivanta/client/plugins/analysis/analysis_dependency.pb.h"
#include "brivanta/client/plugins/analysis/analysis_tokenize.pb.h"

#include <gtest/gtest.h>

#include <limits>

namespace tolvane {
namespace {

namespace pa = brivanta::client::plugins::analysis;

// The second chunk leaves its end offset unset, so the two maps differ in their keys.
pa::ChunkSplitResponse twoChunks()
{
    pa::ChunkSplitResponse reply;
    auto* first = reply.add_chunks();
    first->set_index(0);
    first->set_content("你好");
    first->set_end_offset(2);
    auto* second = reply.add_chunks();
    second->set_index(1);
    second->set_content("b");
    reply.set_processing_time_us(1500);
    return reply;
}

TEST(TagKeyedJson, KeysAreTagsAscendingWithOnlySetFieldsAndInt64AsStrings)
{
    // Chunk 0 sends no index, so its map has no key 1.
    EXPECT_EQ(tagKeyedJson(twoChunks()), QStringLiteral(R"({"2":[{"2":"你好","4":2},{"1":1,"2":"b"}],"4":"1500"})"));
    EXPECT_EQ(tagKeyedText(twoChunks()), QStringLiteral("{2: [{2: 你好, 4: 2}, {1: 1, 2: b}], 4: 1500}"));
    EXPECT_EQ(tagKeyedJson(pa::ChunkSplitResponse()), QStringLiteral("{}"));
}

TEST(TagKeyedJson, FloatsEnumsBytesAndNestedMessages)
{
    struct Case {
        float value;
        const char* json;
    };
    // A whole float prints without a decimal point. NaN and the infinities become strings, since
    // JSON has no numbers for them.
    for (const Case& c : {Case{2.0f, R"({"10":2})"}, Case{0.5f, R"({"10":0.5})"},
             Case{std::numeric_limits<float>::quiet_NaN(), R"({"10":"NaN"})"},
             Case{std::numeric_limits<float>::infinity(), R"({"10":"Infinity"})"},
             Case{-std::numeric_limits<float>::infinity(), R"({"10":"-Infinity"})"}}) {
        pa::KgRelationTriple triple;
        triple.set_confidence(c.value);
        EXPECT_EQ(tagKeyedJson(triple).toStdString(), c.json);
    }

    // The enum is written as its number and the bytes as Base64: 01 02 ff becomes "AQL/". The
    // explicit length 3 fixes how many bytes the string takes.
    pa::TokenizeResponse reply;
    reply.add_tokens()->set_token_type(pa::TOKEN_TYPE_URL);
    reply.mutable_applied_binding()->set_pipeline_sha256(std::string("\x01\x02\xff", 3));
    reply.mutable_applied_binding()->set_contract_version(3);
    EXPECT_EQ(tagKeyedJson(reply), QStringLiteral(R"({"2":[{"7":4}],"8":{"1":3,"5":"AQL/"}})"));

    // A zero inside a repeated field is kept, unlike a zero in a plain field. The subject is set
    // last yet printed first, as tag 2 comes before 11.
    pa::KgRelationTriple packed;
    packed.add_evidence_token_indices(3);
    packed.add_evidence_token_indices(0);
    packed.mutable_subject()->mutable_span()->set_start(4);
    EXPECT_EQ(tagKeyedJson(packed), QStringLiteral(R"({"2":{"4":{"1":4}},"11":[3,0]})"));
}

} // namespace
} // namespace tolvane
