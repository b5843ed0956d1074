// The form's create and update requests: what goes out always, what only when given, and what
// never (the document type when empty, the embedding dimension, the language-model settings).

#include "features/knowledge/domain/knowledge_base_requests.h"

#include "features/knowledge/domain/kb_grpc_converters.h"

#include <google/protobuf/util/message_differencer.h>
#include <gtest/gtest.h>

namespace tolvane {
namespace {

using google::protobuf::util::MessageDifferencer;

TEST(KnowledgeBaseRequests, TheLeastFormSendsOnlyItsAlwaysFields)
{
    // The empty document type must leave its field unset, as the expected message below does not
    // have it.
    KnowledgeBase::Edit least{.name = QStringLiteral("手册"), .documentType = QString()};
    kb::CreateKnowledgeBaseRequest expected;
    expected.set_name("手册");
    *expected.mutable_analysis_engine_config() = toProtoAnalysisEngineConfig(least.analysisEngineConfig);
    // Comparing the whole message also catches a field that is sent without being asked for, which
    // single checks would miss. The engine settings come from the same converter on both sides, so
    // this proves that they are sent, not what they contain.
    EXPECT_TRUE(MessageDifferencer::Equals(toCreateKnowledgeBaseRequest(least), expected))
        << toCreateKnowledgeBaseRequest(least).DebugString();
    EXPECT_TRUE(toCreateKnowledgeBaseRequest(least).has_analysis_engine_config());
    EXPECT_FALSE(toCreateKnowledgeBaseRequest(least).has_chunk_config());
}

TEST(KnowledgeBaseRequests, GivenSettingsGoOutConvertedOnCreateAndUpdate)
{
    // Nearly every optional setting is filled, so the fields still missing from the request are
    // those the conversion leaves out by rule.
    const KnowledgeBase::Edit full{.name = QStringLiteral("研究"),
        .labels = {QStringLiteral("a"), QStringLiteral("b")},
        .enableNetworkSharing = true,
        .chunkConfig = ChunkConfig{ChunkSplitMode::paragraph, 800, 80},
        .description = QStringLiteral("说明"),
        .documentType = QStringLiteral("paper"),
        .embeddingConfig = EmbeddingConfig{QStringLiteral("embed-1"), 1024},
        .ocrConfig = OCRConfig{.type = OCRType::builtin}};

    const auto created = toCreateKnowledgeBaseRequest(full);
    EXPECT_EQ(created.name(), "研究");
    EXPECT_EQ(created.description(), "说明");
    ASSERT_EQ(created.labels_size(), 2);
    EXPECT_EQ(created.labels(1), "b");
    EXPECT_TRUE(created.enable_network_sharing());
    EXPECT_EQ(created.document_type(), "paper");
    EXPECT_EQ(created.chunk_config().mode(), kb::CHUNK_SPLIT_MODE_PARAGRAPH);
    EXPECT_EQ(created.chunk_config().chunk_size(), 800);
    EXPECT_EQ(created.embedding_config().provider_id(), "embed-1");
    EXPECT_EQ(created.embedding_config().dimension(), 0) << "the dimension is the node agent's";
    EXPECT_EQ(created.ocr_config().type(), kb::OCR_TYPE_BUILTIN);
    EXPECT_FALSE(created.has_llm_config());
    // Sharing is switched on in this form, yet no declaration is made up for it.
    EXPECT_FALSE(created.has_network_sharing_declaration());

    // Only the labels differ from the form used for create. A repeated field has no presence of
    // its own, so a cleared list looks on the wire just like one that was not given.
    KnowledgeBase::Edit cleared = full;
    cleared.labels.clear();
    // The id is passed beside the form, which does not supply one.
    const auto updated = toUpdateKnowledgeBaseRequest(QStringLiteral("kb-1"), cleared);
    EXPECT_EQ(updated.knowledge_base_id(), "kb-1");
    EXPECT_EQ(updated.name(), "研究");
    EXPECT_EQ(updated.labels_size(), 0);
    EXPECT_EQ(updated.document_type(), "paper");
    EXPECT_FALSE(updated.has_llm_config());
}

} // namespace
} // namespace tolvane
