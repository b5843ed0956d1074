// The rules behind the knowledge screens that need no window: the grid's columns, the card's
// chips and dates, the name and chunk checks, what a save makes of the form's values (locks
// included), the model size text, the automation keys and the kinds of read failure.

#include "features/knowledge/presentation/common/kb_read_failure.h"
#include "features/knowledge/presentation/form/knowledge_base_field_rules.h"
#include "features/knowledge/presentation/form/knowledge_base_form_values.h"
#include "features/knowledge/presentation/list/knowledge_base_card_texts.h"

#include "core/debug/mcp_debug_keys.h"
#include "core/layout/app_layout_constraints.h"
#include "core/services/common_public_failure.h"
#include "core/services/grpc_error.h"

#include <gtest/gtest.h>

namespace tolvane {
namespace {

// Calls the rules behind the knowledge screens directly, mostly with tables of inputs and expected
// results, and shares no state between tests. The form tests follow the path of a save: initialFor
// turns a stored base, or none, into form values, the test changes those, and
// buildKnowledgeBaseEdit makes the edit from them. It is also given the stored base, because locks
// and the existing settings decide what may change. The last test sorts exceptions into kinds of
// read failure and builds the notices that offer a retry or not.
TEST(KnowledgeCardGrid, ColumnsFollowTheWidthUpToFour)
{
    // The pairs sit on the edges: 599 is the last width tried with one column, 600 already gives
    // two and 899 still does. 2000 gets no more than the four columns of 1300, and 100 still gets
    // one.
    const std::pair<double, int> cases[] = {{599, 1}, {600, 2}, {899, 2}, {1300, 4}, {2000, 4}, {100, 1}};
    for (const auto& [width, columns] : cases)
        EXPECT_EQ(AppLayoutConstraints::gridCrossAxisCount(width), columns) << width;
}

TEST(KnowledgeCardTexts, ChipsShowThreeLabelsAndCountTheRest)
{
    // Five labels less the three shown leave "+2"; exactly three leave an empty text, not "+0".
    const LabelChips five = labelChipsFor({"a", "b", "c", "d", "e"});
    EXPECT_EQ(five.shown, QStringList({"a", "b", "c"}));
    EXPECT_EQ(five.overflow, QStringLiteral("+2"));
    const LabelChips three = labelChipsFor({"a", "b", "c"});
    EXPECT_EQ(three.shown.size(), 3);
    EXPECT_TRUE(three.overflow.isEmpty());
    // Month and day are written without leading zeros, and neither the year nor the time appears.
    EXPECT_EQ(createdDateText(QDateTime(QDate(2026, 3, 7), QTime(12, 0))), QStringLiteral("3/7 创建"));
    EXPECT_EQ(documentCountText(12), QStringLiteral("12 文档"));
}

TEST(KnowledgeFormRules, TheFirstFailingNameRuleGivesTheMessage)
{
    const QString fifty(50, QLatin1Char('a'));
    // The rules run in order: blank, too long, forbidden character. Fifty-one slashes break the
    // last two and get the length message. Length is taken after trimming, so fifty letters with
    // two spaces before and one after, 53 characters in all, pass.
    const struct {
        QString name;
        std::optional<QString> message;
    } cases[] = {
        {QStringLiteral("   "), QStringLiteral("请输入知识库名称")},
        {QString(51, QLatin1Char('a')), QStringLiteral("名称不能超过 50 个字符")},
        {QString(51, QLatin1Char('/')), QStringLiteral("名称不能超过 50 个字符")},
        {QStringLiteral("a/b"), QStringLiteral("名称包含无效字符")},
        {QStringLiteral("a:b"), QStringLiteral("名称包含无效字符")},
        {QStringLiteral("a*b"), QStringLiteral("名称包含无效字符")},
        {QStringLiteral("a-b"), std::nullopt},
        {QStringLiteral("  ") + fifty + QStringLiteral(" "), std::nullopt},
        {QStringLiteral("产品手册"), std::nullopt},
    };
    // An empty optional means the name is accepted, so the table tells "no message" apart from an
    // empty message.
    for (const auto& c : cases)
        EXPECT_EQ(validateKnowledgeBaseName(c.name), c.message) << c.name.toStdString();
}

TEST(KnowledgeFormRules, ChunkNumbersAreCheckedInOrderAndOverlapOnlyAgainstAParsedSize)
{
    // A null message means the value is accepted. The overlap is compared with any size that can
    // be read as a whole number, even one refused itself: for "-5" and "0" both fields complain,
    // since 0 is not less than -5. With "abc" or an empty size there is nothing to compare with,
    // so even 9999 passes. Spaces around a number are ignored, while "5e3" and "1.5" count as no
    // number at all.
    const struct {
        const char* size;
        const char* overlap;
        const char* sizeMessage;
        const char* overlapMessage;
    } cases[] = {
        {"20000", "19999", nullptr, nullptr},
        {"20001", "0", "kb.chunk_config.size_too_large", nullptr},
        {"0", "0", "kb.chunk_config.size_positive", "kb.chunk_config.overlap_less_than_size"},
        {"-5", "0", "kb.chunk_config.size_positive", "kb.chunk_config.overlap_less_than_size"},
        {"abc", "0", "kb.chunk_config.size_required", nullptr},
        {"500", "500", nullptr, "kb.chunk_config.overlap_less_than_size"},
        {"500", "0", nullptr, nullptr},
        {"500", "-1", nullptr, "kb.chunk_config.overlap_non_negative"},
        {"", "9999", "kb.chunk_config.size_required", nullptr},
        {" 600 ", "x", nullptr, "kb.chunk_config.overlap_required"},
        // Whole numbers past the int range are numbers all the same: too large or too small.
        {"3000000000", "0", "kb.chunk_config.size_too_large", nullptr},
        {"99999999999999999999999", "0", "kb.chunk_config.size_too_large", nullptr},
        {"-3000000000", "0", "kb.chunk_config.size_positive", "kb.chunk_config.overlap_less_than_size"},
        {"500", "3000000000", nullptr, "kb.chunk_config.overlap_less_than_size"},
        {"500", "-3000000000", nullptr, "kb.chunk_config.overlap_non_negative"},
        {"5e3", "1.5", "kb.chunk_config.size_required", "kb.chunk_config.overlap_required"},
    };
    // Turns the table's null pointer into the empty optional that the checks return for an
    // accepted value.
    auto message = [](const char* key) { return key ? std::optional(QString::fromLatin1(key)) : std::nullopt; };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.size) + " / " + c.overlap);
        // Without a table the key itself comes back.
        EXPECT_EQ(validateChunkSize(QString::fromLatin1(c.size)), message(c.sizeMessage));
        // The overlap comes first and the size second. Both are strings, so a swap would compile.
        EXPECT_EQ(validateChunkOverlap(QString::fromLatin1(c.overlap), QString::fromLatin1(c.size)), message(c.overlapMessage));
    }
    // Only the split mode is taken from this base; both numbers come from the texts.
    const ChunkConfig base{ChunkSplitMode::sentence, 500, 100};
    // A leading zero does not mean octal: "0600" is 600, not 384.
    EXPECT_EQ(chunkConfigFromTexts(base, QStringLiteral("0600"), QStringLiteral("100")),
        (ChunkConfig{ChunkSplitMode::sentence, 600, 100}));
    // A text that is no number gives no config at all; the base's 500 is not used in its place.
    EXPECT_EQ(chunkConfigFromTexts(base, QString(), QStringLiteral("100")), std::nullopt);
    // Reading the texts does not check ranges: 30000 and -2 come through although the two checks
    // above refuse such values. A caller that needs valid numbers has to run those checks as well.
    EXPECT_EQ(chunkConfigFromTexts(base, QStringLiteral("30000"), QStringLiteral("-2")),
        (ChunkConfig{ChunkSplitMode::sentence, 30000, -2}));
}

TEST(KnowledgeFormRules, ModelSizesReadInPowersOf1024)
{
    // Zero and negative sizes both read as not reported. Bytes are shown whole up to 1023; from
    // 1024 on there is one decimal, and the unit changes at each further factor of 1024, so
    // 1048576 is "1.0 MB".
    const std::pair<qint64, const char*> cases[] = {{0, "未上报"}, {-3, "未上报"}, {1023, "1023 B"}, {1024, "1.0 KB"},
        {1048576, "1.0 MB"}, {1073741824, "1.0 GB"}};
    for (const auto& [bytes, expected] : cases)
        EXPECT_EQ(formatModelSize(bytes), QString::fromUtf8(expected)) << bytes;
}

// A saved base with AI analysis and local OCR. It sets neither a document count nor the embedding
// lock, so a test that needs a lock sets it on its own copy.
KnowledgeBase storedBase()
{
    KnowledgeBase base;
    base.id = QStringLiteral("kb-1");
    base.name = QStringLiteral("手册");
    base.ocrConfig = OCRConfig{OCRType::local, {QStringLiteral("zh")}, LocalOCRConfig{QStringLiteral("http://ocr"), true}, {}};
    base.embeddingConfig = EmbeddingConfig{QStringLiteral("embed-1"), 1024};
    // Filled by position. The model's "m-1" and "Model One" differ on purpose of comparison, so a
    // locked config rebuilt from the form's single model name would not match.
    base.analysisEngineConfig = {AnalysisEngineMode::ai, QStringLiteral("spacy:default"), QStringLiteral("llm-1"),
        QStringLiteral("m-1"), QStringLiteral("Model One"), 4096, AnalysisResultConflictPolicy::preferNewest,
        AnalysisCostPolicy::minimizeCost};
    return base;
}

TEST(KnowledgeFormValues, ANewKnowledgeBaseStartsFromTheDefaults)
{
    // No stored base means a new one, so every value checked below comes from the defaults and not
    // from a record.
    const KnowledgeBaseFormValues values = KnowledgeBaseFormValues::initialFor(std::nullopt);
    const KnowledgeBase::Edit edit = buildKnowledgeBaseEdit(values, std::nullopt);
    EXPECT_FALSE(edit.enableNetworkSharing);
    EXPECT_EQ(edit.ocrConfig, (OCRConfig{OCRType::builtin, {}, {}, {}}));
    EXPECT_EQ(edit.analysisEngineConfig.mode, AnalysisEngineMode::spacy);
    EXPECT_EQ(edit.analysisEngineConfig.analysisProfileId, QStringLiteral("spacy:default"));
    EXPECT_EQ(edit.analysisEngineConfig.resultConflictPolicy, AnalysisResultConflictPolicy::rejectAndRecompute);
    EXPECT_EQ(edit.analysisEngineConfig.costPolicy, AnalysisCostPolicy::balanced);
    EXPECT_EQ(edit.chunkConfig, (ChunkConfig{ChunkSplitMode::paragraph, 500, 100}));
    // Until a model is chosen the edit carries no embedding config, rather than one with an empty
    // id. An unset document type is left out in the same way.
    EXPECT_EQ(edit.embeddingConfig, std::nullopt);
    EXPECT_EQ(edit.documentType, std::nullopt);
}

TEST(KnowledgeFormValues, TheEngineConfigFollowsTheModeUnlessDocumentsLockIt)
{
    KnowledgeBaseFormValues values;
    values.analysisEngineMode = AnalysisEngineMode::ai;
    values.analysisAIProviderId = QStringLiteral("llm-2");
    values.analysisAIModelName = QStringLiteral("Model Two");
    values.analysisAIModelSizeBytes = 7;
    values.analysisCostPolicy = AnalysisCostPolicy::preferQuality;
    values.analysisResultConflictPolicy = AnalysisResultConflictPolicy::preferHighestConfidence;

    // Without a stored base nothing can be locked, so the form decides the whole config.
    const AnalysisEngineConfig ai = buildAnalysisEngineConfig(values, std::nullopt);
    // The form knows the model only by its name, so "Model Two" fills both model fields.
    EXPECT_EQ(ai, (AnalysisEngineConfig{AnalysisEngineMode::ai, QStringLiteral("spacy:default"), QStringLiteral("llm-2"),
                      QStringLiteral("Model Two"), QStringLiteral("Model Two"), 7,
                      AnalysisResultConflictPolicy::preferHighestConfidence, AnalysisCostPolicy::preferQuality}));
    // The provider, model and size chosen for AI are still in the form. The disabled mode has to
    // leave them out, or a switched-off analysis would be saved with a model.
    values.analysisEngineMode = AnalysisEngineMode::disabled;
    const AnalysisEngineConfig off = buildAnalysisEngineConfig(values, std::nullopt);
    EXPECT_EQ(off.analysisProfileId, QStringLiteral("analysis:disabled"));
    EXPECT_TRUE(off.aiProviderId.isEmpty());
    EXPECT_EQ(off.aiModelSizeBytes, 0);

    // With documents the stored mode and model stay; only the policies change.
    KnowledgeBase stored = storedBase();
    // Any effect of the lock shows clearly here: the form says disabled while the stored base says
    // AI with "Model One".
    stored.documentCount = 3;
    const AnalysisEngineConfig locked = buildAnalysisEngineConfig(values, stored);
    // Starts from the stored config and changes just the two policies, so the comparison covers
    // every other field as well.
    AnalysisEngineConfig expected = stored.analysisEngineConfig;
    expected.costPolicy = AnalysisCostPolicy::preferQuality;
    expected.resultConflictPolicy = AnalysisResultConflictPolicy::preferHighestConfidence;
    EXPECT_EQ(locked, expected);
}

TEST(KnowledgeFormValues, SavingAppliesTheOcrAndEmbeddingRules)
{
    KnowledgeBase stored = storedBase();
    KnowledgeBaseFormValues values = KnowledgeBaseFormValues::initialFor(stored);
    EXPECT_EQ(values.ocrType, OCRType::local);
    // A form saved untouched must give back the stored OCR config, local address and languages
    // included.
    EXPECT_EQ(buildKnowledgeBaseEdit(values, stored).ocrConfig, stored.ocrConfig);

    values.ocrType = OCRType::builtin;
    // Changing the type keeps the languages but drops the local settings, which belong to the old
    // type.
    EXPECT_EQ(buildKnowledgeBaseEdit(values, stored).ocrConfig, (OCRConfig{OCRType::builtin, {QStringLiteral("zh")}, {}, {}}));
    values.ocrType = OCRType::vlm;
    // The type is saved even before a provider is chosen; the provider's part of the config stays
    // empty until then.
    EXPECT_EQ(buildKnowledgeBaseEdit(values, stored).ocrConfig, (OCRConfig{OCRType::vlm, {QStringLiteral("zh")}, {}, {}}));
    values.vlmProviderId = QStringLiteral("vlm-1");
    EXPECT_EQ(buildKnowledgeBaseEdit(values, stored).ocrConfig->vlmConfig, VLMOCRConfig{QStringLiteral("vlm-1")});
    // The switch wins over the type: the form still says vlm with a provider, yet the edit carries
    // the unspecified type and no languages. It is a config that says so, not a missing one.
    values.ocrEnabled = false;
    EXPECT_EQ(buildKnowledgeBaseEdit(values, stored).ocrConfig, (OCRConfig{OCRType::unspecified, {}, {}, {}}));

    // Text of spaces only becomes an empty description, and the name loses the spaces around it. A
    // cleared document type becomes no value instead of an empty string.
    values.description = QStringLiteral("   ");
    values.name = QStringLiteral("  新名字 ");
    values.documentType.clear();
    KnowledgeBase::Edit edit = buildKnowledgeBaseEdit(values, stored);
    EXPECT_EQ(edit.description, QString());
    EXPECT_EQ(edit.name, QStringLiteral("新名字"));
    EXPECT_EQ(edit.documentType, std::nullopt);
    // The stored model id is kept, but the 1024 beside it is not sent back: the edit has 0 there.
    EXPECT_EQ(edit.embeddingConfig, (EmbeddingConfig{QStringLiteral("embed-1"), 0}));

    // The form values are the same as just before, so it is the stored lock alone that takes the
    // embedding config out of the edit.
    stored.embeddingLocked = true;
    EXPECT_EQ(buildKnowledgeBaseEdit(values, stored).embeddingConfig, std::nullopt);
}

TEST(KnowledgeFormValues, ALabelIsAddedTrimmedAndOnce)
{
    // Trimming comes before the search for a repeat, so " 合同" matches the label already there. No
    // value means that nothing is to be added, for a repeat as for a blank text.
    EXPECT_EQ(labelsAfterAdding({}, QStringLiteral("  合同 ")), QStringList({QStringLiteral("合同")}));
    EXPECT_EQ(labelsAfterAdding({QStringLiteral("合同")}, QStringLiteral(" 合同")), std::nullopt);
    EXPECT_EQ(labelsAfterAdding({}, QStringLiteral("   ")), std::nullopt);
}

TEST(KnowledgeKeys, ControlsOfOneKnowledgeBaseCarryItsSlug)
{
    // Letters become lower case and a run of other characters becomes one underscore: "KB-01/Main"
    // gives kb_01_main and "a..b" gives a_b. When nothing is left, as with "__", the slug is
    // "root", so a key never ends in a bare prefix.
    EXPECT_EQ(MCPDebugKeys::knowledgeActions(QStringLiteral("KB-01/Main")), QStringLiteral("knowledge_actions_kb_01_main"));
    EXPECT_EQ(MCPDebugKeys::knowledgeDeleteConfirm(QStringLiteral("__")), QStringLiteral("knowledge_delete_confirm_root"));
    EXPECT_EQ(MCPDebugKeys::knowledgeDeleteNameInput(QStringLiteral("a..b")), QStringLiteral("knowledge_delete_name_a_b"));
    EXPECT_EQ(MCPDebugKeys::knowledgeFilePoolRecord(QStringLiteral("rec 7")), QStringLiteral("knowledge_file_pool_record_rec_7"));
}

TEST(KnowledgeReadFailure, OnlyARefusedReadStopsReading)
{
    // A refusal can arrive in two forms, as a public failure code or as a gRPC status, and both
    // have to lead to permissionDenied.
    CommonPublicFailure refused;
    refused.code = brivanta::client::common::ERROR_CODE_PERMISSION_DENIED;
    CommonPublicFailure internal;
    internal.code = brivanta::client::common::ERROR_CODE_INTERNAL_ERROR;
    EXPECT_EQ(kbReadFailureOf(std::make_exception_ptr(refused)), KBReadFailure::permissionDenied);
    EXPECT_EQ(kbReadFailureOf(std::make_exception_ptr(internal)), KBReadFailure::requestFailed);
    EXPECT_EQ(kbReadFailureOf(std::make_exception_ptr(GrpcError(grpc::Status(grpc::StatusCode::PERMISSION_DENIED, "x")))),
        KBReadFailure::permissionDenied);
    EXPECT_EQ(kbReadFailureOf(std::make_exception_ptr(GrpcError(grpc::Status(grpc::StatusCode::UNAVAILABLE, "x")))),
        KBReadFailure::requestFailed);
    // An exception of a type the sorting does not know counts as a failed request, so it is
    // reported and not thrown on.
    EXPECT_EQ(kbReadFailureOf(std::make_exception_ptr(std::runtime_error("x"))), KBReadFailure::requestFailed);

    // The retry button needs both a failure worth repeating and an action to run. The denied
    // notice is given an action and still shows no button; the last one has the right kind of
    // failure but no action.
    KBReadFailureNotice withRetry(KBReadFailure::requestFailed, [] {});
    EXPECT_NE(withRetry.retryButton(), nullptr);
    KBReadFailureNotice denied(KBReadFailure::permissionDenied, [] {});
    EXPECT_EQ(denied.retryButton(), nullptr);
    KBReadFailureNotice noAction(KBReadFailure::requestFailed);
    EXPECT_EQ(noAction.retryButton(), nullptr);
}

} // namespace
} // namespace tolvane
