/*
 * Checks the translation between the facade's knowledge base messages and the application's
 * records, in both directions. Incoming enum numbers pass through maps with a fallback for each
 * enum, while whole messages become a KnowledgeBase whose missing timestamps come from the clock.
 * For the way out, records converted from a message are turned back and compared with that
 * message, so a field added on one side has to be added on the other. Some values travel one way
 * only, such as the embedding dimension and the AI temperature. Tests that depend on the current
 * time install a fake clock before they convert or approve anything.
 */
#include "features/knowledge/domain/kb_grpc_converters.h"

#include "fake_clock/fake_clock.h"

#include <google/protobuf/util/message_differencer.h>
#include <gtest/gtest.h>

namespace tolvane {
namespace {

using google::protobuf::util::MessageDifferencer;

// Each row reads one number through all five maps, since the same number means something different
// in each enum.
TEST(KbEnumMaps, UnknownWireValuesTakeTheirFallbacks)
{
    struct Row {
        int wire;
        OCRType ocr;
        ChunkSplitMode chunk;
        AnalysisEngineMode engine;
        AnalysisResultConflictPolicy conflict;
        AnalysisCostPolicy cost;
    };
    using O = OCRType;
    using C = ChunkSplitMode;
    using E = AnalysisEngineMode;
    using P = AnalysisResultConflictPolicy;
    using K = AnalysisCostPolicy;
    // OCR type and split mode fall back to unspecified, but the other three fall back to a working
    // choice: spacy, rejectAndRecompute and balanced. 4 is known only to the cost policy, where it
    // means localOnly, so the other four maps must treat it as unknown. 77 and -1 cover both ends
    // of the range.
    const Row rows[] = {
        {0, O::unspecified, C::unspecified, E::spacy, P::rejectAndRecompute, K::balanced},
        {1, O::local, C::sentence, E::disabled, P::rejectAndRecompute, K::minimizeCost},
        {2, O::vlm, C::paragraph, E::spacy, P::preferNewest, K::balanced},
        {3, O::builtin, C::fixedSize, E::ai, P::preferHighestConfidence, K::preferQuality},
        {4, O::unspecified, C::unspecified, E::spacy, P::rejectAndRecompute, K::localOnly},
        {77, O::unspecified, C::unspecified, E::spacy, P::rejectAndRecompute, K::balanced},
        {-1, O::unspecified, C::unspecified, E::spacy, P::rejectAndRecompute, K::balanced},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.wire);
        EXPECT_EQ(fromProtoOCRType(row.wire), row.ocr);
        EXPECT_EQ(fromProtoChunkSplitMode(row.wire), row.chunk);
        EXPECT_EQ(fromProtoAnalysisEngineMode(row.wire), row.engine);
        EXPECT_EQ(fromProtoConflictPolicy(row.wire), row.conflict);
        EXPECT_EQ(fromProtoCostPolicy(row.wire), row.cost);
    }
}

TEST(KbEnumMaps, EveryRecordValueGoesOutAsTheWireValueOfTheSameMeaning)
{
    // A round trip is enough here because unspecified exists on both sides, so a value that was
    // lost on the way would come back as unspecified and fail.
    for (auto type : {OCRType::unspecified, OCRType::local, OCRType::vlm, OCRType::builtin})
        EXPECT_EQ(fromProtoOCRType(toProtoOCRType(type)), type);
    // The two sides use different names: the record's local is the wire's PADDLE. The round trip
    // alone would not notice if two values were swapped in both maps.
    EXPECT_EQ(toProtoOCRType(OCRType::local), brivanta::facade::knowledge::OCR_TYPE_PADDLE);
    for (auto mode : {ChunkSplitMode::unspecified, ChunkSplitMode::sentence, ChunkSplitMode::paragraph,
             ChunkSplitMode::fixedSize})
        EXPECT_EQ(fromProtoChunkSplitMode(toProtoChunkSplitMode(mode)), mode);
    // These are compared with literal numbers because a round trip would hide a mistake: spacy
    // sent as 0 would still be read back as spacy through the fallback. The same holds for
    // rejectAndRecompute and balanced below.
    const std::pair<AnalysisEngineMode, int> engines[] = {
        {AnalysisEngineMode::disabled, 1}, {AnalysisEngineMode::spacy, 2}, {AnalysisEngineMode::ai, 3}};
    for (const auto& [mode, wire] : engines)
        EXPECT_EQ(toProtoAnalysisEngineMode(mode), wire);
    const std::pair<AnalysisResultConflictPolicy, int> conflicts[] = {
        {AnalysisResultConflictPolicy::rejectAndRecompute, 1}, {AnalysisResultConflictPolicy::preferNewest, 2},
        {AnalysisResultConflictPolicy::preferHighestConfidence, 3}};
    for (const auto& [policy, wire] : conflicts)
        EXPECT_EQ(toProtoConflictPolicy(policy), wire);
    const std::pair<AnalysisCostPolicy, int> costs[] = {{AnalysisCostPolicy::minimizeCost, 1},
        {AnalysisCostPolicy::balanced, 2}, {AnalysisCostPolicy::preferQuality, 3}, {AnalysisCostPolicy::localOnly, 4}};
    for (const auto& [policy, wire] : costs)
        EXPECT_EQ(toProtoCostPolicy(policy), wire);
}

TEST(KnowledgeBaseConversion, AnEmptyInfoTakesTheDefaultEngineAndTheTimeOfConversion)
{
    // The clock has to be replaced before the conversion, which reads it for the two missing
    // timestamps; with the real clock the comparisons below would not be dependable.
    ScopedFakeClock fake(QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7), Qt::UTC));
    const KnowledgeBase base = convertToKnowledgeBase({});
    EXPECT_EQ(base.createdAt, fake.nowUtc());
    EXPECT_EQ(base.updatedAt, fake.nowUtc());
    // The engine settings are always filled in, even when the message has none, whereas the other
    // settings stay empty optionals.
    EXPECT_EQ(base.analysisEngineConfig.mode, AnalysisEngineMode::spacy);
    EXPECT_EQ(base.analysisEngineConfig.analysisProfileId, "spacy:default");
    EXPECT_EQ(base.analysisEngineConfig.resultConflictPolicy, AnalysisResultConflictPolicy::rejectAndRecompute);
    EXPECT_EQ(base.analysisEngineConfig.costPolicy, AnalysisCostPolicy::balanced);
    EXPECT_FALSE(base.llmConfig || base.embeddingConfig || base.ocrConfig || base.chunkConfig
        || base.networkSharingDeclaration);

    // Here the engine message is present but has no mode. The mode still falls back to spacy, yet
    // the given profile id must survive and not be replaced by "spacy:default".
    kb::KnowledgeBaseInfo unspecified;
    unspecified.mutable_analysis_engine_config()->set_analysis_profile_id("custom");
    const KnowledgeBase withMode = convertToKnowledgeBase(unspecified);
    EXPECT_EQ(withMode.analysisEngineConfig.mode, AnalysisEngineMode::spacy);
    EXPECT_EQ(withMode.analysisEngineConfig.analysisProfileId, "custom");
}

TEST(KnowledgeBaseConversion, CopiesEveryFieldAndDropsSubSecondTimes)
{
    kb::KnowledgeBaseInfo info;
    info.set_knowledge_base_id("kb-1");
    info.set_name("Manuals");
    info.set_description("d");
    info.set_is_default(true);
    info.add_labels("a");
    info.add_labels("b");
    info.set_enable_network_sharing(true);
    info.set_has_index(true);
    info.set_embedding_locked(true);
    info.set_document_type("legal");
    info.set_document_count(7);
    info.set_total_size_bytes(5'000'000'000LL);
    info.mutable_created_at()->set_seconds(1'700'000'000);
    // Nine tenths of a second are dropped, not rounded up: the expected time is 1'700'000'000 s
    // with 0 ms.
    info.mutable_created_at()->set_nanos(900'000'000);
    info.mutable_updated_at()->set_seconds(1'700'000'100);
    info.mutable_llm_config()->set_provider_id("llm");
    info.mutable_embedding_config()->set_provider_id("emb");
    info.mutable_embedding_config()->set_dimension(1024);
    info.mutable_ocr_config()->set_type(kb::OCR_TYPE_PADDLE);
    info.mutable_ocr_config()->add_languages("ch");
    info.mutable_ocr_config()->mutable_paddle_config()->set_service_url("http://ocr");
    info.mutable_ocr_config()->mutable_paddle_config()->set_enable_table_recognition(true);
    info.mutable_chunk_config()->set_mode(kb::CHUNK_SPLIT_MODE_FIXED_SIZE);
    info.mutable_chunk_config()->set_chunk_size(512);
    info.mutable_chunk_config()->set_chunk_overlap(64);
    auto* engine = info.mutable_analysis_engine_config();
    engine->set_mode(kb::ANALYSIS_ENGINE_MODE_AI);
    engine->set_ai_model_size_bytes(6'000'000'000LL);
    engine->set_ai_temperature(0.5);
    engine->set_cost_policy(kb::ANALYSIS_COST_POLICY_LOCAL_ONLY);
    // This points into info and is compared again near the end of the test, so info must not be
    // changed in between.
    auto* declaration = info.mutable_network_sharing_declaration();
    declaration->set_schema_version(1);
    declaration->set_statement_id("s");
    // The declaration's time is a millisecond count and keeps its last 123, unlike the two
    // timestamps above.
    declaration->set_declared_at_unix_ms(1'700'000'000'123LL);
    // The explicit length matters because the bytes start with a zero; without it the string would
    // end at once and be empty. The QByteArray in the check needs its length for the same reason.
    declaration->set_declaration_sha256(std::string("\x00\xff", 2));

    const KnowledgeBase base = convertToKnowledgeBase(info);
    EXPECT_EQ(base.id, "kb-1");
    EXPECT_EQ(base.labels, QStringList({"a", "b"}));
    EXPECT_TRUE(base.isDefault && base.enableNetworkSharing && base.hasIndex && base.embeddingLocked);
    EXPECT_EQ(base.documentType, "legal");
    EXPECT_EQ(base.documentCount, 7);
    EXPECT_EQ(base.totalSizeBytes, 5'000'000'000LL);
    EXPECT_EQ(base.createdAt.toSecsSinceEpoch(), 1'700'000'000);
    EXPECT_EQ(base.createdAt.time().msec(), 0);
    EXPECT_EQ(base.updatedAt.toSecsSinceEpoch(), 1'700'000'100);
    EXPECT_EQ(base.llmConfig, LLMConfig{"llm"});
    EXPECT_EQ(base.embeddingConfig, (EmbeddingConfig{"emb", 1024}));
    ASSERT_TRUE(base.ocrConfig);
    EXPECT_EQ(base.ocrConfig->type, OCRType::local);
    // Only table recognition was switched on, so only the middle flag is true.
    EXPECT_EQ(base.ocrConfig->localConfig, (LocalOCRConfig{"http://ocr", false, true, false}));
    EXPECT_FALSE(base.ocrConfig->vlmConfig);
    EXPECT_EQ(base.chunkConfig, (ChunkConfig{ChunkSplitMode::fixedSize, 512, 64}));
    EXPECT_EQ(base.analysisEngineConfig.mode, AnalysisEngineMode::ai);
    EXPECT_EQ(base.analysisEngineConfig.aiModelSizeBytes, 6'000'000'000LL);
    EXPECT_EQ(base.analysisEngineConfig.costPolicy, AnalysisCostPolicy::localOnly);
    ASSERT_TRUE(base.networkSharingDeclaration);
    EXPECT_EQ(base.networkSharingDeclaration->declaredAt.toMSecsSinceEpoch(), 1'700'000'000'123LL);
    EXPECT_EQ(base.networkSharingDeclaration->declarationSha256, QByteArray("\x00\xff", 2));

    // What goes back is what came in, less what is never sent (dimension, model extras).
    EXPECT_TRUE(MessageDifferencer::Equals(toProtoOCRConfig(*base.ocrConfig), info.ocr_config()));
    // Equals also counts a field that is set on one side only, so an extra empty submessage on the
    // way out would fail.
    EXPECT_TRUE(MessageDifferencer::Equals(toProtoChunkConfig(*base.chunkConfig), info.chunk_config()));
    EXPECT_TRUE(MessageDifferencer::Equals(
        toProtoNetworkSharingDeclaration(*base.networkSharingDeclaration), *declaration));
    // The engine settings are checked field by field, since a whole comparison would fail: the
    // temperature came in as 0.5 and goes out as 0.0, while the model size is sent back.
    const kb::AnalysisEngineConfig engineOut = toProtoAnalysisEngineConfig(base.analysisEngineConfig);
    EXPECT_EQ(engineOut.ai_temperature(), 0.0);
    EXPECT_EQ(engineOut.ai_model_size_bytes(), 6'000'000'000LL);
    const kb::EmbeddingConfig embeddingOut = toProtoEmbeddingConfig(*base.embeddingConfig);
    EXPECT_EQ(embeddingOut.provider_id(), "emb");
    EXPECT_EQ(embeddingOut.dimension(), 0) << "the dimension is never sent";
}

TEST(KnowledgeBaseConversion, AnUnknownOcrTypeGoesBackUnspecifiedAndAnEmptyListStaysOff)
{
    kb::OCRConfig message;
    // The number 42 is not carried along. It becomes unspecified in the record and leaves as 0, so
    // the original value is lost.
    message.set_type(static_cast<kb::OCRType>(42));
    const OCRConfig config = convertToOCRConfig(message);
    EXPECT_EQ(config.type, OCRType::unspecified);
    const kb::OCRConfig out = toProtoOCRConfig(config);
    EXPECT_EQ(out.type(), kb::OCR_TYPE_UNSPECIFIED);
    EXPECT_EQ(out.languages_size(), 0);
    // Settings that never came in must not go out as empty submessages either, because a receiver
    // could read their presence as a choice.
    EXPECT_FALSE(out.has_paddle_config() || out.has_vlm_config());
}

TEST(NetworkSharingDeclarationOut, MillisecondsAreFlooredAlsoBefore1970)
{
    // Local time changes how the moment is shown, not the moment, so the same count must come out.
    // -1'501 lies 1.501 seconds before 1970, where cutting toward zero would give a later time
    // than flooring.
    for (qint64 ms : {1'700'000'000'123LL, -1'501LL}) {
        NetworkSharingDeclaration declaration;
        declaration.declaredAt = QDateTime::fromMSecsSinceEpoch(ms).toLocalTime();
        EXPECT_EQ(toProtoNetworkSharingDeclaration(declaration).declared_at_unix_ms(), ms);
    }
    // With 999 ms on the clock, rounding to the nearest second or dropping the fraction would both
    // be visible.
    ScopedFakeClock fake(QDateTime::fromMSecsSinceEpoch(1'700'000'000'999LL, Qt::UTC));
    const auto approved = NetworkSharingDeclaration::approvedNow("zh-CN");
    const auto out = toProtoNetworkSharingDeclaration(approved);
    EXPECT_EQ(out.declared_at_unix_ms(), 1'700'000'000'999LL);
    EXPECT_EQ(out.statement_id(), "knowledge-network-sharing-rights");
    EXPECT_EQ(out.schema_version(), 1u);
    // approvedNow() sets all four confirmations at once; the digest stays empty and is sent that
    // way.
    EXPECT_TRUE(out.sharing_rights_confirmed() && out.no_third_party_infringement_confirmed()
        && out.audit_record_understood() && out.takedown_policy_understood());
    EXPECT_TRUE(out.declaration_sha256().empty());
}

} // namespace
} // namespace tolvane
