#include "features/analysis_console/data/chunk_split_report.h"
#include "features/analysis_console/data/debug_language_names.h"
#include "features/analysis_console/data/debug_request_builders.h"
#include "features/analysis_console/data/language_detection_report.h"
#include "features/analysis_console/data/tokenize_report.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace tolvane {
namespace {

namespace pa = brivanta::client::plugins::analysis;

const QString kHeavy(39, QChar(0x2550));
const QString kLight(39, QChar(0x2500));

void addChunk(pa::ChunkSplitResponse& reply, int index, const QString& content, int start, int end, int sentences)
{
    auto* chunk = reply.add_chunks();
    chunk->set_index(index);
    chunk->set_content(content.toStdString());
    chunk->set_start_offset(start);
    chunk->set_end_offset(end);
    chunk->set_sentence_count(sentences);
}

TEST(ChunkSplitReport, MatchesTheGoldenText)
{
    pa::ChunkSplitResponse reply;
    reply.set_detected_language("zh");
    reply.set_processing_time_us(1234);
    addChunk(reply, 0, QStringLiteral("今天天气很好"), 0, 6, 1);
    addChunk(reply, 1, QStringLiteral("a"), 6, 7, 2);

    const QString expected = kHeavy + "\n" + QStringLiteral("✂️ 切分结果概览\n") + kHeavy + "\n"
        + QStringLiteral("🌐 检测语言: 中文\n⏱️ 处理时间: 1.23ms\n📦 切分数量: 2 个块\n📏 最大块大小: 500\n🔗 重叠大小: 20\n\n"
                         "📊 统计信息:\n  - 总字符数: 7\n  - 总句子数: 3\n  - 平均块大小: 4\n\n")
        + kLight + "\n" + QStringLiteral("📋 切分详情:\n") + kLight + "\n"
        + QStringLiteral("\n【块 1】\n  位置: 0 - 6\n  字符数: 6\n  句子数: 1\n  内容: 今天天气很好\n"
                         "\n【块 2】\n  位置: 6 - 7\n  字符数: 1\n  句子数: 2\n  内容: a\n");
    EXPECT_EQ(chunkSplitReport(reply, {{QStringLiteral("zh"), QStringLiteral("中文"), {}, true}}, 500, 20), expected);
}

TEST(ChunkSplitReport, EmptyRepliesAveragesAndCuts)
{
    const QString empty = chunkSplitReport(pa::ChunkSplitResponse(), {}, 500, 0);
    EXPECT_TRUE(empty.contains(QStringLiteral("🌐 检测语言: \n⏱️ 处理时间: 0.00ms\n📦 切分数量: 0 个块\n")));
    EXPECT_TRUE(empty.contains(QStringLiteral("  - 平均块大小: 0\n")));
    EXPECT_TRUE(empty.endsWith(QStringLiteral("📋 切分详情:\n") + kLight + "\n"));

    pa::ChunkSplitResponse odd;
    addChunk(odd, 0, QStringLiteral("abc"), 0, 3, 1);
    addChunk(odd, 1, QStringLiteral("de"), 3, 5, 1);
    EXPECT_TRUE(chunkSplitReport(odd, {}, 1, 1).contains(QStringLiteral("  - 平均块大小: 3\n")));   // 2.5 → 3

    EXPECT_EQ(chunkContentPreview(QString(100, 'x')), QString(100, 'x'));
    EXPECT_EQ(chunkContentPreview(QString(101, 'x')), QString(100, 'x') + "...");
    // An emoji across the cut stays whole: the cut moves before it.
    const QString emoji = QString(99, 'x') + QStringLiteral("😀") + "y";
    EXPECT_EQ(chunkContentPreview(emoji), QString(99, 'x') + "...");
}

TEST(DebugLanguageNames, TableRecordsAndFallbacks)
{
    const QList<SupportedLanguage> languages{{QStringLiteral("zh"), QStringLiteral("简体中文"), {}, false}};
    EXPECT_EQ(resolveLanguageNameFromSupportedLanguages(QStringLiteral("zh"), languages), QStringLiteral("简体中文"));
    EXPECT_EQ(resolveLanguageNameFromSupportedLanguages(QStringLiteral("en"), languages), QStringLiteral("🇺🇸 英文"));
    EXPECT_EQ(resolveLanguageNameFromSupportedLanguages(QStringLiteral("xx"), languages), QStringLiteral("xx"));
    EXPECT_EQ(resolveLanguageNameFromSupportedLanguages(QString(), languages), QString());
    EXPECT_EQ(getLanguageDisplayName(QStringLiteral("ZH")), QStringLiteral("ZH"));
}

TEST(DebugRequests, SpaceIdsLanguagesAndFeatures)
{
    const CapabilityRoutingScope padded{QStringLiteral("p"), 1, QStringLiteral("  space-a "), 2};
    const CapabilityRoutingScope blank{QStringLiteral("p"), 1, QStringLiteral("   "), 2};
    ChunkSplitDebugInput chunk;
    chunk.text = QStringLiteral("   ");
    const pa::ChunkSplitRequest request = buildChunkSplitDebugRequest(chunk, padded);
    EXPECT_EQ(request.space_id(), "space-a");
    EXPECT_EQ(request.text(), "   ");
    EXPECT_EQ(buildChunkSplitDebugRequest(chunk, blank).space_id(), "public");

    TokenizeDebugInput tokenize;
    tokenize.text = QStringLiteral("t");
    tokenize.minTokenLength = -2;
    tokenize.features = tokenizeFeatures({false, true, false, false});
    const pa::TokenizeRequest sent = buildTokenizeDebugRequest(tokenize, padded);
    EXPECT_EQ(sent.language(), "");
    EXPECT_EQ(sent.model_id(), "");
    EXPECT_EQ(sent.min_token_length(), -2);
    ASSERT_EQ(sent.features_size(), 1);
    EXPECT_EQ(sent.features(0), pa::ANALYSIS_FEATURE_KEYWORDS);
    // Packed: tag 8, length 1, value 2.
    EXPECT_NE(sent.SerializeAsString().find(std::string("\x42\x01\x02", 3)), std::string::npos);

    const auto all = tokenizeFeatures({true, true, true, true});
    EXPECT_EQ(all, (QList<pa::AnalysisFeature>{pa::ANALYSIS_FEATURE_TOKENIZE, pa::ANALYSIS_FEATURE_KEYWORDS,
                       pa::ANALYSIS_FEATURE_ENTITIES, pa::ANALYSIS_FEATURE_DETECT_LANG}));
    EXPECT_TRUE(tokenizeFeatures({false, false, false, false}).isEmpty());
}

pa::Token* addToken(pa::TokenizeResponse& reply, const char* text, const char* tag, bool stopword, bool lengthValid)
{
    auto* token = reply.add_tokens();
    token->set_text(text);
    token->set_pos_tag(tag);
    token->set_is_stopword(stopword);
    token->set_is_length_valid(lengthValid);
    return token;
}

TEST(TokenizeReport, MatchesTheGoldenText)
{
    pa::TokenizeResponse reply;
    reply.set_detected_language("zh");
    reply.set_tokenizer_type("jieba");
    reply.set_processing_time_us(12345);
    addToken(reply, "我", "r", false, true);
    addToken(reply, "的", "u", true, true);
    addToken(reply, "公园", "n", false, false)->add_synonyms("花园");
    auto* entity = reply.add_entities();
    entity->set_text("公园");
    entity->set_label("LOC");
    auto* keyword = reply.add_keywords();
    keyword->set_text("公园");
    keyword->set_score(0.5f);

    const QString expected = kHeavy + "\n" + QStringLiteral("📊 分析结果概览\n") + kHeavy + "\n"
        + QStringLiteral("🌐 检测语言: 🇨🇳 中文\n🔧 分词器: jieba\n⏱️ 处理时间: 12.35ms\n📝 词元数量: 3\n\n")
        + kLight + QStringLiteral("\n📝 最终分词:\n") + kLight + QStringLiteral("\n我\n\n")
        + kLight + QStringLiteral("\n🔍 详细分词:\n") + kLight + QStringLiteral("\n我/r | 的/u[停] | 公园/n[长度不符]\n\n")
        + kLight + QStringLiteral("\n📚 同义词:\n") + kLight + QStringLiteral("\n  公园 → 花园\n\n")
        + kLight + QStringLiteral("\n🏷️ 实体识别:\n") + kLight + QStringLiteral("\n  公园 [LOC] (置信度: N/A)\n\n")
        + kLight + QStringLiteral("\n📝 词性统计:\n") + kLight + QStringLiteral("\n  n: 1\n  r: 1\n  u: 1\n\n")
        + QStringLiteral("🚫 停用词数量: 1 / 3\n")
        + kLight + QStringLiteral("\n🔑 关键词:\n") + kLight + QStringLiteral("\n  公园 (score: 0.5000)\n\n");
    EXPECT_EQ(tokenizeReport(reply, {true, true, true, false}, {}), expected);
}

TEST(TokenizeReport, OptionsDecideTheSections)
{
    pa::TokenizeResponse reply;
    for (int i = 0; i < 11; ++i)
        addToken(reply, "w", ("t" + std::to_string(i)).c_str(), false, true);
    addToken(reply, "w", "t0", false, true);
    // Keywords only: no token sections, but the tag statistics (ten of eleven) and the count.
    const QString report = tokenizeReport(reply, {false, true, false, false}, {});
    EXPECT_FALSE(report.contains(QStringLiteral("📝 最终分词:")));
    EXPECT_TRUE(report.contains(QStringLiteral("📝 词性统计:\n") + kLight + QStringLiteral("\n  t0: 2\n")));
    EXPECT_EQ(report.count(QRegularExpression(QStringLiteral("^  t\\d+: "), QRegularExpression::MultilineOption)), 10);
    EXPECT_FALSE(report.contains(QStringLiteral("停用词数量")));

    EXPECT_EQ(detailedToken(reply.tokens(0), false, false), QStringLiteral("w"));
    pa::Token invalid;
    invalid.set_text("长");
    EXPECT_EQ(detailedToken(invalid, true, true), QStringLiteral("长"));

    const QString none = tokenizeReport(pa::TokenizeResponse(), {true, true, true, false}, {});
    EXPECT_TRUE(none.endsWith(QStringLiteral("📝 词元数量: 0\n\n")));
}

} // namespace
} // namespace tolvane

namespace tolvane {
namespace {

TEST(LanguageDetectionReport, CandidatesAfterTheFirstUpToFive)
{
    brivanta::client::plugins::analysis::DetectLanguageResponse reply;
    reply.set_language("Chinese");
    reply.set_code("zh");
    reply.set_confidence(0.9f);
    EXPECT_EQ(languageDetectionReport(reply), QStringLiteral("🌐 检测结果: Chinese (zh)\n📊 置信度: 90.0%\n"));
    reply.set_script("Hans");
    for (int i = 0; i < 7; ++i) {
        auto* candidate = reply.add_all_languages();
        candidate->set_language("L" + std::to_string(i));
        candidate->set_code("c" + std::to_string(i));
        candidate->set_confidence(0.125f);
    }
    const QString report = languageDetectionReport(reply);
    EXPECT_TRUE(report.startsWith(QStringLiteral("🌐 检测结果: Chinese (zh)\n📊 置信度: 90.0%\n✍️ 文字系统: Hans\n\n📋 其他可能的语言:\n  - L1 (c1): 12.5%\n")));
    EXPECT_TRUE(report.endsWith(QStringLiteral("  - L5 (c5): 12.5%\n")));
    EXPECT_FALSE(report.contains(QStringLiteral("L6")));
}

} // namespace
} // namespace tolvane

#include "features/analysis_console/data/analysis_model_records.h"
#include "features/analysis_console/data/config_field_values.h"
#include "features/analysis_console/data/model_download_progress.h"

namespace tolvane {
namespace {

TEST(CustomDownloadUrl, OnlyAbsoluteHttpsWithAHostIsSent)
{
    struct Case {
        const char* text;
        std::optional<QString> accepted;
    };
    for (const Case& c : std::vector<Case>{{"  https://models.example.org/zh.whl ", QStringLiteral("https://models.example.org/zh.whl")},
             {"HTTPS://mirror.example.org/a", QStringLiteral("HTTPS://mirror.example.org/a")}, {"http://example.org/a", std::nullopt},
             {"file:///etc/passwd", std::nullopt}, {"https:///nohost", std::nullopt}, {"models/zh.whl", std::nullopt},
             {"ftp://example.org/a", std::nullopt}, {"", std::nullopt}}) {
        EXPECT_EQ(acceptedCustomDownloadUrl(QString::fromUtf8(c.text)), c.accepted) << c.text;
    }
    EXPECT_EQ(loggableDownloadUrl(QStringLiteral("https://user:secret@example.org/zh.whl?token=abc#x")),
        QStringLiteral("https://example.org/zh.whl"));
}

TEST(ModelRecords, SizesNamesAndTheDownloadedRule)
{
    struct Case {
        qint64 bytes;
        int mb;
        const char* text;
    };
    for (const Case& c : {Case{1023, 0, "1023 B"}, Case{1024, 0, "1.0 KB"}, Case{1048575, 0, "1024.0 KB"},
             Case{1048576, 0, "1.0 MB"}, Case{1073741823, 0, "1024.0 MB"}, Case{1073741824, 0, "1.00 GB"},
             Case{5, 45, "45 MB"}}) {
        AnalysisModel model;
        model.sizeBytes = c.bytes;
        model.sizeMb = c.mb;
        EXPECT_EQ(model.formattedSize().toStdString(), c.text);
    }
    brivanta::client::plugins::analysis::AnalysisModel message;
    message.set_name("zh_core_web_sm");
    message.set_status(brivanta::client::plugins::analysis::MODEL_STATUS_LOADED);
    const AnalysisModel model = AnalysisModel::fromPb(message);
    EXPECT_EQ(model.displayName, QStringLiteral("zh_core_web_sm"));
    EXPECT_TRUE(model.isDownloaded());
    EXPECT_EQ(analysisModelStatusOf(0), AnalysisModelStatus::unspecified);
    EXPECT_EQ(analysisModelStatusOf(7), AnalysisModelStatus::unspecified);
}

TEST(ConfigFieldValues, NumbersMirrorsAndLanguages)
{
    EXPECT_EQ(parseConfigInt(QStringLiteral("12a")), 0);
    EXPECT_EQ(parseConfigInt(QString()), 0);
    EXPECT_EQ(parseConfigInt(QStringLiteral("-5")), -5);
    EXPECT_EQ(parseConfigInt(QStringLiteral("2147483648")), std::nullopt);
    EXPECT_EQ(parseConfigDouble(QStringLiteral("1.5")), 1.5);
    EXPECT_EQ(configDoubleText(0.5), QStringLiteral("0.5"));
    EXPECT_EQ(configDoubleText(1.0), QStringLiteral("1.0"));
    EXPECT_EQ(shownMirror(QString()), QStringLiteral("official"));
    EXPECT_EQ(shownMirror(QStringLiteral("aliyun")), QStringLiteral("aliyun"));
    const QList<SupportedLanguage> languages{{QStringLiteral("en"), QStringLiteral("English"), {}, true}};
    EXPECT_EQ(shownLanguage(QStringLiteral("xx"), false, languages), QStringLiteral("en"));
    EXPECT_EQ(shownLanguage(QStringLiteral("xx"), true, languages), QStringLiteral("auto"));
    EXPECT_EQ(shownLanguage(QStringLiteral("xx"), false, {}), QStringLiteral("zh"));
    EXPECT_TRUE(lastUpdateLine(0).isEmpty());
    EXPECT_TRUE(lastUpdateLine(1766102400).startsWith(QStringLiteral("最后更新: 2025-12-")));
}

} // namespace
} // namespace tolvane

#include "features/analysis_console/data/instance_records.h"

namespace tolvane {
namespace {

TEST(InstanceRecords, DurationsNamesAndTheWorkersErrorText)
{
    struct Case {
        qint64 seconds;
        const char* text;
    };
    for (const Case& c : {Case{59, "59秒"}, Case{60, "1分钟"}, Case{3599, "59分钟"}, Case{3600, "1小时0分钟"}, Case{3725, "1小时2分钟"}})
        EXPECT_EQ(formatDuration(c.seconds), QString::fromUtf8(c.text)) << c.seconds;
    EXPECT_EQ(getLanguageName(QStringLiteral("ko")), QStringLiteral("韩文"));
    EXPECT_EQ(getLanguageName(QStringLiteral("pt")), QStringLiteral("PT"));

    brivanta::client::plugins::analysis::SpaCyInstanceInfo info;
    info.set_status(static_cast<brivanta::client::plugins::analysis::SpaCyInstanceStatus>(9));
    info.set_error_message("Traceback in /opt/worker/spacy.py");
    info.set_memory_usage_bytes(1073741824);
    const SpaCyInstance instance = SpaCyInstance::fromPb(info);
    EXPECT_EQ(instance.status, SpaCyInstanceStatus::unspecified);
    ASSERT_TRUE(instance.errorMessage);
    EXPECT_FALSE(instance.errorMessage->contains(QStringLiteral("/opt/worker")));
    EXPECT_EQ(instance.formattedMemory(), QStringLiteral("1.00 GB"));
}

} // namespace
} // namespace tolvane

#include "features/analysis_console/data/spacy_extraction_requests.h"

namespace tolvane {
namespace {

TEST(SpacyExtraction, RequestsAllowlistAndRawCopy)
{
    const CapabilityRoutingScope blank{QStringLiteral("p"), 1, QStringLiteral("  "), 1};
    const auto parse = buildParseDependenciesDebugRequest(std::nullopt, std::nullopt, blank, QStringLiteral("t"));
    EXPECT_EQ(parse.language(), "");
    EXPECT_EQ(parse.model_id(), "");
    EXPECT_TRUE(parse.include_lemma());
    EXPECT_FALSE(parse.include_morph());
    EXPECT_EQ(parse.space_id(), "public");

    const QStringList allowlist = parsePredicateAllowlist(QStringLiteral("works_for, created，\n\n owns"));
    EXPECT_EQ(allowlist, (QStringList{"works_for", "created", "owns"}));
    const auto relations = buildExtractRelationsDebugRequest(false, QStringLiteral("en"), 0.35, std::nullopt, allowlist,
        blank, QStringLiteral("t"));
    EXPECT_FALSE(relations.include_dependencies());
    EXPECT_EQ(relations.min_confidence(), 0.35f);
    EXPECT_EQ(relations.extractor_type(), brivanta::client::plugins::analysis::RELATION_EXTRACTOR_TYPE_RULE_BASED);
    EXPECT_EQ(relations.predicate_allowlist_size(), 3);

    brivanta::client::plugins::analysis::ExtractRelationsResponse reply;
    reply.set_language("en");
    EXPECT_EQ(spacyRawResult(nullptr, nullptr, &reply), QStringLiteral("ExtractRelations:\n{\"8\":\"en\"}\n"));
}

} // namespace
} // namespace tolvane
