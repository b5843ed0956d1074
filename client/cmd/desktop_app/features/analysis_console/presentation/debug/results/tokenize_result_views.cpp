#include "features/analysis_console/presentation/debug/results/tokenize_result_views.h"

#include "features/analysis_console/data/debug_result_figures.h"
#include "features/analysis_console/presentation/debug/debug_card_parts.h"
#include "features/analysis_console/presentation/debug/results/debug_detail_page.h"
#include "features/analysis_console/presentation/debug/results/debug_reply_panel.h"
#include "features/analysis_console/presentation/debug/results/debug_result_parts.h"

#include "core/i18n/tr_literal.h"
#include "core/labels/format_utils.h"
#include "core/widgets/layout/box_layout.h"

#include <QLabel>
#include <QVBoxLayout>

namespace tolvane {

namespace pa = brivanta::client::plugins::analysis;

namespace {

constexpr int kPreviewLimit = 100;

QWidget* tokenPreview(const pa::TokenizeResponse& response, const TokenizePreviewOptions& options)
{
    QList<QWidget*> chips;
    int passed = 0;
    for (const pa::Token& token : response.tokens()) {
        if (!passesTokenPreview(token, options.includeStopwords, options.enforceLength))
            continue;
        if (++passed > kPreviewLimit)
            continue;
        QString text = QString::fromStdString(token.text());
        const QString tag = QString::fromStdString(token.pos_tag());
        if (options.includePos && !tag.isEmpty())
            text += QLatin1Char('/') + tag;
        ColorFn fill;
        if (token.is_stopword())
            fill = [](const ThemeData& theme) { return semanticColorsOf(theme).surfaceMuted; };
        QWidget* chip = compactChip(text, fill);
        chip->setObjectName(QStringLiteral("analysis_tokenize_preview_chip"));
        chips.append(chip);
    }
    auto* preview = new QWidget;
    auto* column = columnLayout(preview, {0, 0, 0, 0}, 6);
    column->addWidget(chipRow(chips));
    if (passed > kPreviewLimit) {
        column->addWidget(resultHint(tr(QStringLiteral("analysis.debug.tokenize.tokens_preview_limited"),
                                         QStringLiteral("仅展示前 100 个 token，共 {count} 个。"), {{QStringLiteral("count"), passed}}),
            QStringLiteral("analysis_tokenize_preview_limited")));
    }
    return preview;
}

} // namespace

QWidget* tokenizeResultSummary(const pa::TokenizeResponse& response, const TokenizePreviewOptions& options)
{
    auto* summary = new QWidget;
    summary->setObjectName(QStringLiteral("analysis_tokenize_summary"));
    auto* column = columnLayout(summary, {0, 0, 0, 0}, 12);
    const QString language = QString::fromStdString(response.detected_language());
    const QString tokenizer = QString::fromStdString(response.tokenizer_type());
    QList<QWidget*> stats{
        statChip(QStringLiteral("Language"), language.isEmpty() ? t("analysis.debug.common.unknown", "未知") : language),
        statChip(QStringLiteral("Tokenizer"), tokenizer.isEmpty() ? QStringLiteral("-") : tokenizer),
        statChip(QStringLiteral("Tokens"), QString::number(response.tokens_size()))};
    if (response.keywords_size() > 0)
        stats.append(statChip(QStringLiteral("Keywords"), QString::number(response.keywords_size())));
    if (response.entities_size() > 0)
        stats.append(statChip(QStringLiteral("Entities"), QString::number(response.entities_size())));
    column->addWidget(chipRow(stats, 6));

    QWidget* keywords = nullptr;
    if (response.keywords_size() == 0) {
        keywords = resultHint(t("analysis.debug.tokenize.no_keywords_hint",
                                  "未返回关键词（请勾选“关键词”开关，或检查后端是否计算/返回 keywords 字段）。"),
            QStringLiteral("analysis_tokenize_no_keywords"));
    } else {
        QList<QWidget*> chips;
        for (const pa::Keyword& keyword : response.keywords())
            chips.append(compactChip(QString::fromStdString(keyword.text()) + QStringLiteral("  ") + formatFixed(keyword.score(), 4)));
        keywords = chipRow(chips);
    }
    column->addWidget(resultSection(QStringLiteral("key"), t("analysis.debug.tokenize.keywords", "关键词"), keywords));

    QWidget* entities = nullptr;
    if (response.entities_size() == 0) {
        entities = resultHint(t("analysis.debug.tokenize.no_entities_hint", "未返回实体（请勾选“实体”开关，或检查后端 NER 是否启用）。"),
            QStringLiteral("analysis_tokenize_no_entities"));
    } else {
        QList<QWidget*> chips;
        for (const pa::Entity& entity : response.entities()) {
            chips.append(compactChip(QString::fromStdString(entity.text()) + QStringLiteral(" [")
                + QString::fromStdString(entity.label()) + QLatin1Char(']')));
        }
        entities = chipRow(chips);
    }
    column->addWidget(resultSection(QStringLiteral("sell"), t("analysis.debug.tokenize.entities", "实体"), entities));
    column->addWidget(resultSection(QStringLiteral("segment"), t("analysis.debug.tokenize.tokens_preview", "Tokens（预览）"),
        tokenPreview(response, options)));
    return summary;
}

QWidget* tokenizeResultPanel(ProviderContainer& scope, const TokenizeResultInput& input)
{
    DebugResultBoxParts parts;
    parts.key = QStringLiteral("analysis_tokenize_result");
    parts.glyph = QStringLiteral("analytics");
    parts.title = t("analysis.debug.tokenize.result_title", "📋 分析结果");
    parts.maxHeight = 400;
    parts.onCopy = input.onCopy;
    const DebugReplyPanelParts panel{parts, input.report, "analysis.debug.tokenize.result_dialog_title", "分析结果"};
    if (!input.response)
        return debugReplyPanel(panel, nullptr, nullptr);
    return debugReplyPanel(panel, [&input] { return tokenizeResultSummary(*input.response, input.options); },
        [&scope, input] { return tokenizeResultPage(scope, *input.response, input.inputText()); });
}

} // namespace tolvane
