#include "features/analysis_console/data/tokenize_report.h"

#include "features/analysis_console/data/debug_language_names.h"
#include "features/analysis_console/data/debug_report_text.h"

#include "core/labels/format_utils.h"
#include "core/services/wire_text_list.h"

#include <QMap>

#include <algorithm>

namespace tolvane {

namespace pa = brivanta::client::plugins::analysis;

namespace {

QString reportText(const std::string& value)
{
    return QString::fromStdString(value);
}

void section(ReportLines& report, const QString& title)
{
    report.add(lightRule());
    report.add(title);
    report.add(lightRule());
}

} // namespace

QList<pa::AnalysisFeature> tokenizeFeatures(const TokenizeFeatureFlags& flags)
{
    QList<pa::AnalysisFeature> features;
    if (flags.tokenize)
        features.append(pa::ANALYSIS_FEATURE_TOKENIZE);
    if (flags.keywords)
        features.append(pa::ANALYSIS_FEATURE_KEYWORDS);
    if (flags.entities)
        features.append(pa::ANALYSIS_FEATURE_ENTITIES);
    if (flags.detectLanguage)
        features.append(pa::ANALYSIS_FEATURE_DETECT_LANG);
    return features;
}

QString detailedToken(const pa::Token& token, bool includePos, bool enforceLength)
{
    QString rendered = reportText(token.text());
    if (includePos && !token.pos_tag().empty())
        rendered += QLatin1Char('/') + reportText(token.pos_tag());
    if (token.is_stopword())
        rendered += QStringLiteral("[停]");
    if (!token.is_length_valid() && !enforceLength)
        rendered += QStringLiteral("[长度不符]");
    return rendered;
}

QString tokenizeReport(const pa::TokenizeResponse& response, const TokenizeReportOptions& options,
    const QList<SupportedLanguage>& languages)
{
    ReportLines report;
    report.add(heavyRule());
    report.add(QStringLiteral("📊 分析结果概览"));
    report.add(heavyRule());
    report.add(QStringLiteral("🌐 检测语言: ")
        + resolveLanguageNameFromSupportedLanguages(reportText(response.detected_language()), languages));
    report.add(QStringLiteral("🔧 分词器: ") + reportText(response.tokenizer_type()));
    report.add(QStringLiteral("⏱️ 处理时间: ") + processingMs(response.processing_time_us()));
    report.add(QStringLiteral("📝 词元数量: %1").arg(response.tokens_size()));
    report.add({});

    const bool hasTokens = response.tokens_size() > 0;
    if (options.tokenizeFeature && hasTokens) {
        QStringList finalTokens;
        QStringList detailed;
        bool anySynonyms = false;
        for (const pa::Token& token : response.tokens()) {
            if (!token.is_stopword() && token.is_length_valid())
                finalTokens.append(reportText(token.text()));
            detailed.append(detailedToken(token, options.includePos, options.enforceLength));
            anySynonyms = anySynonyms || token.synonyms_size() > 0;
        }
        section(report, QStringLiteral("📝 最终分词:"));
        report.add(finalTokens.join(QStringLiteral(" | ")));
        report.add({});
        section(report, QStringLiteral("🔍 详细分词:"));
        report.add(detailed.join(QStringLiteral(" | ")));
        report.add({});
        if (anySynonyms) {
            section(report, QStringLiteral("📚 同义词:"));
            for (const pa::Token& token : response.tokens()) {
                if (token.synonyms_size() == 0)
                    continue;
                const QStringList synonyms = wireTextList(token.synonyms());
                report.add(QStringLiteral("  ") + reportText(token.text()) + QStringLiteral(" → ")
                    + synonyms.join(QStringLiteral(", ")));
            }
            report.add({});
        }
    }
    if (response.entities_size() > 0) {
        section(report, QStringLiteral("🏷️ 实体识别:"));
        for (const pa::Entity& entity : response.entities()) {
            const QString score = entity.score() > 0 ? formatFixed(entity.score(), 2) : QStringLiteral("N/A");
            report.add(QStringLiteral("  %1 [%2] (置信度: %3)").arg(reportText(entity.text()), reportText(entity.label()), score));
        }
        report.add({});
    }
    if (options.includePos && hasTokens) {
        QMap<QString, int> counts;
        for (const pa::Token& token : response.tokens()) {
            if (!token.pos_tag().empty())
                ++counts[reportText(token.pos_tag())];
        }
        QList<QPair<QString, int>> ordered;
        for (auto it = counts.cbegin(); it != counts.cend(); ++it)
            ordered.append({it.key(), it.value()});
        std::stable_sort(ordered.begin(), ordered.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
        section(report, QStringLiteral("📝 词性统计:"));
        for (int i = 0; i < std::min<qsizetype>(10, ordered.size()); ++i)
            report.add(QStringLiteral("  %1: %2").arg(ordered[i].first).arg(ordered[i].second));
        report.add({});
    }
    if (options.includeStopwords && hasTokens) {
        const auto stopwords = std::count_if(response.tokens().begin(), response.tokens().end(),
            [](const pa::Token& token) { return token.is_stopword(); });
        report.add(QStringLiteral("🚫 停用词数量: %1 / %2").arg(qint64(stopwords)).arg(response.tokens_size()));
    }
    if (response.keywords_size() > 0) {
        section(report, QStringLiteral("🔑 关键词:"));
        for (const pa::Keyword& keyword : response.keywords())
            report.add(QStringLiteral("  %1 (score: %2)").arg(reportText(keyword.text()), formatFixed(keyword.score(), 4)));
        report.add({});
    }
    return report.text();
}

} // namespace tolvane
