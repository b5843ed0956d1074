/*
 * Turns a hit's match reasons and a search's degradations into label text and small widgets. Two
 * builders read the same section path, related entities and rerank score from a result: the
 * summary packs them into a few capped chips, while the details view spells them out in rows and
 * then adds a tile per reason. Colours travel as functions of the theme rather than as fixed
 * values, whereas texts are settled when a widget is built, so changed data needs a new widget.
 * The builders return parentless widgets that the caller must place, and two of them can return
 * null.
 */
#include "features/search/presentation/results/search_reason_views.h"

#include "features/search/presentation/results/search_result_display.h"
#include "features/search/presentation/results/search_tint.h"

#include "core/i18n/joined_text.h"
#include "core/i18n/tr_literal.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/layout/flow_layout.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/theme/scheme_color_of.h"
#include "core/widgets/text/themed_text.h"
#include "core/widgets/cards/tinted_box.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace tolvane {

namespace {


constexpr int kChipSpacing = 4;
constexpr int kChipMaxWidth = 260;
constexpr int kChipFillAlpha = 22;
constexpr int kChipBorderAlpha = 70;
constexpr double kChipRadius = 6;
constexpr double kChipIcon = 13;
// With 5 related entities the chip names the first 3 and ends in " +2"; with exactly 3 there is no
// suffix.
constexpr int kEntityChipCount = 3;
constexpr int kOtherReasonChips = 2;
constexpr int kEvidenceLabelWidth = 72;
constexpr int kTileAlpha = 55;
constexpr double kTileAccent = 3;

// Captures only the kind and defers the colour choice until a theme is passed in. The groups match
// the chips of buildReasonSummary: entity kinds use success, chapter uses primary and rerank uses
// warning, so a colour means the same on a card and in the details. A kind without its own case
// gets secondary.
ColorFn reasonColor(SearchHitReasonKind kind)
{
    return [kind](const ThemeData& t) -> QColor {
        const ColorScheme& c = t.colorScheme;
        switch (kind) {
        case SearchHitReasonKind::keyword: return c.outline;
        case SearchHitReasonKind::entity:
        case SearchHitReasonKind::alias:
        case SearchHitReasonKind::kgEntity: return statusVisualOf(t).success;
        case SearchHitReasonKind::kgRelation: return tertiaryOrSecondary(t);
        case SearchHitReasonKind::chapter: return c.primary;
        case SearchHitReasonKind::rerank: return statusVisualOf(t).warning;
        default: return c.secondary;
        }
    };
}

// The label is held to one line within kChipMaxWidth, so a caller that shortens its text passes
// the full form as the tooltip. The accessible name is the label as given, before any eliding.
QWidget* reasonChip(const QString& glyph, const QString& label, ColorFn color, const QString& tooltip = {})
{
    // The colour function is captured by copy because the look is stored in the box and outlives
    // this call. Fill and border come from one base colour and differ only in alpha, so both
    // follow it when the theme changes.
    auto* chip = new TintedBox([color](const ThemeData& t) {
        const QColor c = color(t);
        return TintedBox::Look{alpha255(c, kChipFillAlpha), {alpha255(c, kChipBorderAlpha), 0.5}, kChipRadius};
    });
    chip->setMaximumWidth(kChipMaxWidth);
    auto* row = rowLayout(chip, {6, 2, 6, 2}, 4);
    row->addWidget(glyphLabel(glyph, kChipIcon, color));
    ElidedLabel* name = themedElidedLabel(label, 1, styleLook(&TextTheme::labelSmall, color, 1.0, QFont::DemiBold));
    row->addWidget(name, 1);
    if (!tooltip.isEmpty())
        chip->setToolTip(tooltip);
    chip->setAccessibleName(label);
    return chip;
}

QWidget* evidenceRow(const QString& glyph, const QString& label, const QString& value)
{
    auto* row = new QWidget;
    auto* layout = rowLayout(row, {0, 2, 0, 2}, 6);
    layout->addWidget(glyphLabel(glyph, 14, schemeColorOf(&ColorScheme::outline)), 0, Qt::AlignTop);
    QLabel* name = themedLabel(label, styleLook(&TextTheme::bodySmall, schemeColorOf(&ColorScheme::outline)));
    // The same fixed width in every row makes the values start at one left edge, whatever the
    // length of the translated label.
    name->setFixedWidth(kEvidenceLabelWidth);
    layout->addWidget(name, 0, Qt::AlignTop);
    QLabel* shown = themedLabel(value, styleLook(&TextTheme::bodySmall, onSurface()));
    shown->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(shown, 1);
    return row;
}

// Builds one tile from a single reason. Kind and accent bar are unconditional, while score, value
// and evidence each appear only if there is something to show, so a bare reason shrinks to its
// heading line.
QWidget* reasonTile(const SearchHitReason& reason)
{
    const ColorFn color = reasonColor(reason.kind);
    auto* tile = new TintedBox([color](const ThemeData& t) {
        // A colour scheme may leave this role unset, which QColor reports as invalid; the plain
        // surface then stands in for it.
        const QColor surface = t.colorScheme.surfaceContainerHighest.isValid() ? t.colorScheme.surfaceContainerHighest
                                                                               : t.colorScheme.surface;
        return TintedBox::Look{alpha255(surface, kTileAlpha), {}, 0, color(t), kTileAccent};
    });
    tile->setObjectName(QStringLiteral("search_reason_tile"));
    auto* column = columnLayout(tile, {10, 6, 8, 6}, 2);
    auto* head = rowLayout(8);
    head->addWidget(themedLabel(searchReasonLabel(reason.kind), styleLook(&TextTheme::bodySmall, color, 1.0, QFont::Bold)));
    // A score of zero or below counts as "no score" here and is left out rather than printed.
    if (reason.score > 0)
        head->addWidget(
            themedLabel(formatReasonScore(reason.score), styleLook(&TextTheme::labelSmall, schemeColorOf(&ColorScheme::outline))));
    head->addStretch();
    column->addLayout(head);
    // Trimming serves only the emptiness test, so a value made of spaces adds no blank line; a
    // real value is shown with its own whitespace intact.
    if (!reason.value.trimmed().isEmpty()) {
        QLabel* value = themedLabel(reason.value, styleLook(&TextTheme::bodySmall, onSurface()));
        value->setTextInteractionFlags(Qt::TextSelectableByMouse);
        column->addWidget(value);
    }
    if (!reason.evidence.trimmed().isEmpty()) {
        QLabel* evidence = themedLabel(reason.evidence, styleLook(&TextTheme::bodySmall, onSurfaceVariant()));
        evidence->setTextInteractionFlags(Qt::TextSelectableByMouse);
        column->addWidget(evidence);
    }
    return tile;
}

} // namespace

// Besides being shown, this text is the key by which buildReasonSummary drops repeats. Kinds that
// share a label, such as several unknown ones falling to the default, therefore merge into one
// chip.
QString searchReasonLabel(SearchHitReasonKind kind)
{
    switch (kind) {
    case SearchHitReasonKind::keyword: return t("search.reason.keyword", "关键词");
    case SearchHitReasonKind::entity: return t("search.reason.entity", "实体");
    case SearchHitReasonKind::alias: return t("search.reason.alias", "别名");
    case SearchHitReasonKind::kgEntity: return t("search.reason.kg_entity", "KG 实体");
    case SearchHitReasonKind::kgRelation: return t("search.reason.kg_relation", "KG 关系");
    case SearchHitReasonKind::chapter: return t("search.reason.chapter", "章节");
    case SearchHitReasonKind::rerank: return t("search.reason.rerank_short", "重排");
    default: return t("search.reason.unknown", "其他");
    }
}

QString degradationMessage(const SearchDegradation& degradation)
{
    const QString provider = degradation.providerId.isEmpty()
        ? t("search.degradation.provider_default", "当前模型")
        : degradation.providerId;
    // The arguments go to every sentence that follows, though only the first two built-in texts
    // contain the {provider} placeholder.
    const TrArgs args{{QStringLiteral("provider"), provider}};
    switch (degradation.code) {
    case SearchDegradationCode::queryEmbeddingUnavailable:
        return t("search.degradation.embedding", "{provider} 的向量检索不可用，该部分已改用全文检索。", args);
    case SearchDegradationCode::searchGroupFailed:
        return t("search.degradation.group_failed", "{provider} 的部分结果暂时不可用。", args);
    case SearchDegradationCode::kgSchemaUnavailable:
        return t("search.degradation.kg_schema", "知识图谱规则暂时不可用，已保留基础搜索结果。", args);
    case SearchDegradationCode::kgRecallUnavailable:
        return t("search.degradation.kg_recall", "知识图谱召回暂时不可用，已保留基础搜索结果。", args);
    case SearchDegradationCode::rerankUnavailable:
        return t("search.degradation.rerank", "智能重排暂时不可用，结果按基础相关度排序。", args);
    default:
        return t("search.degradation.unknown", "部分增强搜索能力暂时不可用。", args);
    }
}

QString degradationText(const SearchExecutionInfo& execution)
{
    QStringList messages;
    for (const SearchDegradation& degradation : execution.degradations) {
        const QString message = degradationMessage(degradation);
        // Repeats are judged by the finished sentence, not by code and provider. With the built-in
        // texts, embedding failures of providers A and B give two sentences because each names its
        // provider, but rerank failures of A and B give one.
        if (!messages.contains(message))
            messages.append(message);
    }
    return joinedParts(messages, QStringLiteral(" · "));
}

// Gathers chips in a fixed order: section, entities, rerank score, then other reasons. They stay
// in a plain list first, so that the row widget is created only once at least one chip is known to
// exist.
QWidget* buildReasonSummary(const SearchResult& result)
{
    QList<QWidget*> chips;
    const QString section = sectionPath(result);
    // Only the last segment of the path fits a chip; the whole path goes into the tooltip.
    if (!section.isEmpty())
        chips.append(reasonChip(QStringLiteral("account_tree"), lastPathSegment(section),
            [](const ThemeData& t) { return t.colorScheme.primary; }, section));
    const QStringList entities = relatedEntities(result);
    if (!entities.isEmpty()) {
        QString label = joinedList(entities.mid(0, kEntityChipCount));
        if (entities.size() > kEntityChipCount)
            label += QStringLiteral(" +") + QString::number(entities.size() - kEntityChipCount);
        chips.append(reasonChip(QStringLiteral("hub"), label,
            [](const ThemeData& t) { return statusVisualOf(t).success; }, joinedList(entities)));
    }
    // This tests whether a score is present, not its size, so a present score of 0 still gets a
    // chip.
    if (const std::optional<double> rerank = rerankScore(result))
        chips.append(reasonChip(QStringLiteral("leaderboard"),
            t("search.reason.rerank_score", "重排 {score}", {{QStringLiteral("score"), formatReasonScore(*rerank)}}),
            [](const ThemeData& t) { return statusVisualOf(t).warning; }));
    QStringList others;
    for (const SearchHitReason& reason : result.reasons) {
        const QString label = searchReasonLabel(reason.kind);
        // The cap counts distinct labels, not reasons: labels A, A, B, C yield chips for A and B.
        // Primary kinds are passed over and use up none of the two places.
        if (!isPrimaryReason(reason.kind) && !others.contains(label) && others.size() < kOtherReasonChips)
            others.append(label);
    }
    for (const QString& label : others)
        chips.append(reasonChip(QStringLiteral("ads_click"), label, [](const ThemeData& t) { return t.colorScheme.secondary; }));
    if (chips.isEmpty())
        return nullptr;
    auto* row = new QWidget;
    row->setObjectName(QStringLiteral("search_reason_summary"));
    auto* flow = new FlowLayout(kChipSpacing, kChipSpacing, row);
    for (QWidget* chip : chips)
        flow->addWidget(chip);
    return row;
}

QWidget* buildReasonDetails(const SearchResult& result)
{
    // The reasons alone decide whether the section exists; the section path, entities and rerank
    // score are not consulted before this return.
    if (result.reasons.empty())
        return nullptr;
    auto* section = new QWidget;
    section->setObjectName(QStringLiteral("search_reason_details"));
    auto* column = columnLayout(section, {0, 0, 0, 0}, 6);
    column->addWidget(themedLabel(t("search.reason.title", "命中依据"),
        styleLook(&TextTheme::titleSmall, onSurface(), 1.0, QFont::Bold)));
    // The trailing underscore keeps the path apart from the section widget declared above.
    const QString section_ = sectionPath(result);
    if (!section_.isEmpty())
        column->addWidget(evidenceRow(QStringLiteral("account_tree"), t("search.reason.section", "来源章节"), section_));
    const QStringList entities = relatedEntities(result);
    if (!entities.isEmpty())
        column->addWidget(evidenceRow(QStringLiteral("hub"), t("search.reason.entities", "关联实体"),
            joinedList(entities)));
    if (const std::optional<double> rerank = rerankScore(result))
        column->addWidget(evidenceRow(QStringLiteral("leaderboard"), t("search.reason.rerank", "重排分数"),
            formatReasonScore(*rerank)));
    // Unlike the chip row, this keeps each reason in its original order, with no cap and no
    // merging, so two reasons of the same kind give two tiles.
    for (const SearchHitReason& reason : result.reasons)
        column->addWidget(reasonTile(reason));
    return section;
}

// Never returns null, unlike the two builders above, so the caller decides whether a banner is
// wanted. The message is computed once here and does not follow later changes to the execution
// info.
QWidget* buildDegradationBanner(const SearchExecutionInfo& execution)
{
    auto* banner = new TintedBox([](const ThemeData& t) { return TintedBox::Look{t.colorScheme.tertiaryContainer, {}, 0}; });
    banner->setObjectName(QStringLiteral("search_degradation"));
    auto* row = rowLayout(banner, {16, 8, 16, 8}, 8);
    const ColorFn on = [](const ThemeData& t) { return t.colorScheme.onTertiaryContainer; };
    row->addWidget(glyphLabel(QStringLiteral("info"), 18, on), 0, Qt::AlignTop);
    QLabel* message = themedLabel(degradationText(execution), styleLook(&TextTheme::bodySmall, on));
    message->setObjectName(QStringLiteral("search_degradation_text"));
    row->addWidget(message, 1);
    return banner;
}

} // namespace tolvane
