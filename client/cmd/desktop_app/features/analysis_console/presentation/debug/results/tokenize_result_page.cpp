#include "features/analysis_console/presentation/debug/results/tokenize_result_views.h"

#include "features/analysis_console/data/debug_result_figures.h"
#include "features/analysis_console/data/tag_keyed_json.h"
#include "features/analysis_console/presentation/debug/results/chunk_result_views.h"
#include "features/analysis_console/presentation/debug/results/debug_detail_page.h"
#include "features/analysis_console/presentation/debug/results/debug_result_parts.h"
#include "features/analysis_console/presentation/debug/results/token_table.h"

#include "core/i18n/tr_literal.h"
#include "core/labels/format_utils.h"
#include "core/theme/status_visual_theme.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/cards/tinted_box.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace tolvane {

namespace pa = brivanta::client::plugins::analysis;

namespace {

QLabel* centredHint(const QString& text, const QString& key)
{
    auto* label = themedLabel(text, styleLook(&TextTheme::bodyMedium, onSurfaceVariant()), key);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

QWidget* overviewTab(const pa::TokenizeResponse& response)
{
    auto* overview = new QWidget;
    auto* column = columnLayout(overview, {0, 0, 0, 0}, 16);
    const QString language = QString::fromStdString(response.detected_language());
    column->addWidget(resultInfoCard(t("analysis.debug.detail.basic_info", "Basic info"),
        {{t("analysis.debug.tokenize.detected_language", "检测语言"),
             language.isEmpty() ? t("analysis.debug.tokenize.not_detected", "未检测") : language},
            {t("analysis.debug.tokenize.tokenizer_type", "分词器类型"), QString::fromStdString(response.tokenizer_type())},
            {t("analysis.debug.detail.duration", "耗时"), detailDurationMs(response.processing_time_us())}}));
    int stopwords = 0;
    for (const pa::Token& token : response.tokens())
        stopwords += token.is_stopword() ? 1 : 0;
    column->addWidget(resultInfoCard(t("analysis.debug.detail.statistics", "统计数据"),
        {{t("analysis.debug.tokenize.token_count", "Token 数量"), QString::number(response.tokens_size())},
            {t("analysis.debug.tokenize.entity_count", "实体数量"), QString::number(response.entities_size())},
            {t("analysis.debug.tokenize.keyword_count", "关键词数量"), QString::number(response.keywords_size())},
            {t("analysis.debug.tokenize.stopword_count", "停用词数量"), QString::number(stopwords)}}));
    if (response.tokens_size() > 0) {
        const QList<QPair<QString, int>> tags = posDistribution(response);
        QWidget* content = nullptr;
        if (tags.isEmpty()) {
            content = themedLabel(t("analysis.debug.tokenize.no_pos_info", "无词性信息"), sizeLook(14, 400, onSurfaceVariant()));
        } else {
            QList<QWidget*> chips;
            for (const auto& [tag, count] : tags)
                chips.append(compactChip(tag + QStringLiteral(": ") + QString::number(count)));
            content = chipRow(chips);
        }
        auto* card = resultInfoCard(t("analysis.debug.tokenize.pos_distribution", "词性分布"), {});
        card->setObjectName(QStringLiteral("analysis_tokenize_pos_distribution"));
        static_cast<QVBoxLayout*>(card->layout())->addWidget(content);
        column->addWidget(card);
    }
    return detailScrollTab(overview);
}

QWidget* entityCard(const pa::Entity& entity)
{
    auto* card = new TintedBox([](const ThemeData& theme) {
        return TintedBox::Look{theme.colorScheme.surfaceContainerLow, {theme.colorScheme.outlineVariant, 1}, 12};
    });
    card->setObjectName(QStringLiteral("analysis_entity_card"));
    auto* row = rowLayout(card, {12, 8, 16, 8}, 12);
    const bool scored = entity.score() > 0;
    const QString label = QString::fromStdString(entity.label());
    auto* avatar = new TintedBox([scored](const ThemeData& theme) {
        QColor fill = scored ? theme.colorScheme.primaryContainer : statusVisualOf(theme).neutralSurface;
        if (scored)
            fill.setAlphaF(0.7);
        return fill;
    }, 16);
    avatar->setFixedSize(32, 32);
    auto* avatarRow = rowLayout(avatar, {0, 0, 0, 0});
    auto* initials = themedLabel(entityAvatarText(label), sizeLook(10, 600, onSurface()), QStringLiteral("analysis_entity_avatar"));
    initials->setAlignment(Qt::AlignCenter);
    avatarRow->addWidget(initials);
    row->addWidget(avatar);
    auto* text = columnLayout(2);
    auto* title = themedLabel(QString::fromStdString(entity.text()), sizeLook(14, 500, onSurface()));
    title->setTextInteractionFlags(Qt::TextSelectableByMouse);
    text->addWidget(title);
    text->addWidget(themedLabel(label + QStringLiteral(" (") + QString::fromStdString(entity.type()) + QLatin1Char(')'),
        sizeLook(12, 400, onSurfaceVariant())));
    row->addLayout(text, 1);
    if (scored) {
        row->addWidget(themedLabel(t("analysis.debug.detail.confidence_value", "置信度: {value}")
                                       .replace(QStringLiteral("{value}"), formatFixed(entity.score(), 2)),
            sizeLook(12, 400, onSurfaceVariant())));
    }
    return card;
}

QWidget* entitiesTab(const pa::TokenizeResponse& response)
{
    if (response.entities_size() == 0)
        return centredHint(t("analysis.debug.tokenize.no_entities_detected", "未识别到实体"), QStringLiteral("analysis_entities_empty"));
    auto* list = new QWidget;
    auto* column = columnLayout(list, {0, 0, 0, 0}, 8);
    for (const pa::Entity& entity : response.entities())
        column->addWidget(entityCard(entity));
    return detailScrollTab(list);
}

QWidget* keywordsTab(const pa::TokenizeResponse& response)
{
    if (response.keywords_size() == 0)
        return centredHint(t("analysis.debug.tokenize.no_keywords", "无关键词"), QStringLiteral("analysis_keywords_empty"));
    auto* list = new QWidget;
    auto* column = columnLayout(list, {0, 0, 0, 0}, 0);
    const ColorFn neutral = [](const ThemeData& theme) { return statusVisualOf(theme).neutral; };
    for (int i = 0; i < response.keywords_size(); ++i) {
        if (i > 0) {
            auto* divider = new QFrame;
            divider->setProperty("role", QStringLiteral("divider"));
            column->addWidget(divider);
        }
        const pa::Keyword& keyword = response.keywords(i);
        auto* row = rowLayout({8, 10, 8, 10}, 16);
        auto* rank = themedLabel(QString::number(i + 1), sizeLook(18, 400, neutral));
        rank->setFixedWidth(28);
        row->addWidget(rank);
        auto* text = themedLabel(QString::fromStdString(keyword.text()), sizeLook(14, 700, onSurface()),
            QStringLiteral("analysis_keyword_text"));
        text->setTextInteractionFlags(Qt::TextSelectableByMouse);
        row->addWidget(text, 1);
        row->addWidget(themedLabel(QStringLiteral("Score: ") + formatFixed(keyword.score(), 4), sizeLook(13, 400, onSurfaceVariant())));
        column->addLayout(row);
    }
    return detailScrollTab(list);
}

} // namespace

DebugDetailPage* tokenizeResultPage(ProviderContainer& scope, const pa::TokenizeResponse& response, const QString& inputText)
{
    auto* page = new DebugDetailPage(scope, QStringLiteral("analysis_tokenize_detail"),
        t("analysis.debug.tokenize.detail_title", "分词分析详情"), tagKeyedJson(response));
    page->addTab(QStringLiteral("dashboard"), t("analysis.debug.detail.overview", "概览"), overviewTab(response));
    QWidget* tokens = nullptr;
    if (response.tokens_size() == 0)
        tokens = centredHint(t("analysis.debug.tokenize.no_tokens", "无分词结果"), QStringLiteral("analysis_tokens_empty"));
    else
        tokens = new TokenTable(QList<pa::Token>(response.tokens().begin(), response.tokens().end()));
    page->addTab(QStringLiteral("list"), t("analysis.debug.tokenize.token_list", "分词列表"), tokens);
    page->addTab(QStringLiteral("local_offer"), t("analysis.debug.tokenize.entity_recognition", "实体识别"), entitiesTab(response));
    page->addTab(QStringLiteral("key"), t("analysis.debug.tokenize.keywords", "关键词"), keywordsTab(response));
    page->addTab(QStringLiteral("code"), t("analysis.debug.detail.raw_output", "原始输出"), rawOutputTab(response, inputText));
    return page;
}

} // namespace tolvane
